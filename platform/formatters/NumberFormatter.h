#pragma once

#include "platform/core/Class.h"
#include "platform/core/Object.h"
#include "platform/formatters/IFormatter.h"

namespace platform {

// Formats numbers in the "en" locale: "." before the decimals, "," between groups of
// three digits, a leading "-" for negatives, and at most `fractionalDigits` decimals
// (trailing zeros dropped unless `trailingZeros`).
class NumberFormatter : public Object, public IFormatter {
public:
    NumberFormatter() = default;

    static const Class* staticClass();
    QString className() const override { return QStringLiteral("spark.formatters.NumberFormatter"); }
    static const PropertyTable& staticProperties();
    const PropertyTable& propertyTable() const override { return staticProperties(); }

    int fractionalDigits() const { return m_fractionalDigits; }
    void setFractionalDigits(int digits);
    bool trailingZeros() const { return m_trailingZeros; }
    void setTrailingZeros(bool on) { m_trailingZeros = on; }
    bool useGrouping() const { return m_useGrouping; }
    void setUseGrouping(bool on) { m_useGrouping = on; }
    QString locale() const { return QStringLiteral("en"); }

    // The value is taken as a number by the language's rules (a text by the text-to-number
    // rule). NaN gives no text (a null QString).
    QString format(const Value& value) const override;
    QString formatNumber(double number) const;

private:
    int m_fractionalDigits = 3;
    bool m_trailingZeros = false;
    bool m_useGrouping = true;
};

} // namespace platform
