/*
 * Turns a platform array into plain doubles, compares them with the expected ones month by month,
 * and reports the first difference as text, where an empty text means equal. COMPARE_MESI chains
 * these steps and fails the calling test with that text.
 */
#pragma once

// Helpers for comparing twelve-month lists in tests.

#include "platform/core/Object.h"

#include <QList>
#include <QString>

#include <cmath>

namespace testsupport {

inline QList<double> numeri(const std::shared_ptr<platform::Array>& a)
{
    QList<double> out;
    // A null array gives an empty list, so it fails on length against a non-empty expectation.
    if (a)
        for (const auto& v : a->items)
            out << v.toNumber();
    return out;
}

// Equal within 1e-9, NaN matching NaN and infinities matching by sign.
inline bool stessi(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Subtracting equal infinities gives NaN, so they are compared directly.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    // The tolerance grows with the expected value: 1e-6 for 1000, but 1e-9 for 0.2.
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

inline QString confronta(const QList<double>& got, const QList<double>& want)
{
    if (got.size() != want.size())
        return QStringLiteral("%1 values, expected %2").arg(got.size()).arg(want.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        if (!stessi(got[i], want[i]))
            return QStringLiteral("month %1: %2, expected %3").arg(i).arg(got[i], 0, 'g', 17).arg(want[i], 0, 'g', 17);
    return {};
}

} // namespace testsupport

// Variadic because the commas of a braced list would otherwise split it into several macro
// arguments.
#define COMPARE_MESI(got, ...)                                                                                     \
    do {                                                                                                          \
        const QString why_ = testsupport::confronta(testsupport::numeri(got), QList<double>(__VA_ARGS__));        \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                                                               \
    } while (0)
