/*
 * Compares colours channel by channel for tests that sample pixels of an image. The macro takes
 * both its verdict and its failure text from the two functions, which leave alpha out.
 */
#pragma once

// How far apart two colours are: the largest difference of their channels; a colour's text;
// a test's check of one pixel against a colour.

#include <QColor>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

inline int distanza(QRgb a, QRgb b)
{
    // 0x102030 against 0x14202A differs by 4, 0 and 6, so the distance is 6.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

inline QString hex(QRgb c)
{
    // The mask drops alpha so that six digits remain: 0xFF0A0B0C gives 0X0A0B0C.
    return QStringLiteral("0x%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace testsupport

// The tolerance is inclusive. As a macro it lets QVERIFY2 report the caller's line and return from
// the test function itself.
#define QCOMPARE_COLORE(image, point, expected, tolerance)                                                    \
    do {                                                                                                      \
        const QPoint p_ = (point);                                                                            \
        const QRgb got_ = (image).pixel(p_);                                                                  \
        QVERIFY2(testsupport::distanza(got_, (expected)) <= (tolerance),                                      \
                 qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")                                    \
                                .arg(p_.x())                                                                  \
                                .arg(p_.y())                                                                  \
                                .arg(testsupport::hex(got_), testsupport::hex(expected))));                   \
    } while (0)
