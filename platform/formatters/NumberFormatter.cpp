/*
 * Turns numbers into display text through fixed decimal notation followed by plain string work.
 * format() converts the value to a double and hands it to formatNumber(), which splits the digits
 * at the point, trims the fraction, groups the integer part and puts the sign on last. The
 * settings are read anew at each call, so a changed one shows in the next text.
 */
#include "platform/formatters/NumberFormatter.h"

#include <algorithm>
#include <cmath>

namespace platform {

const Class* NumberFormatter::staticClass()
{
    static const Class c(QStringLiteral("spark.formatters.NumberFormatter"), nullptr,
                         [] { return std::make_unique<NumberFormatter>(); });
    return &c;
}

const PropertyTable& NumberFormatter::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t;
        t.prop("fractionalDigits", PropType::Int, &NumberFormatter::fractionalDigits,
               &NumberFormatter::setFractionalDigits);
        t.prop("trailingZeros", PropType::Boolean, &NumberFormatter::trailingZeros,
               &NumberFormatter::setTrailingZeros);
        t.prop("useGrouping", PropType::Boolean, &NumberFormatter::useGrouping, &NumberFormatter::setUseGrouping);
        t.readOnly("locale", PropType::String, &NumberFormatter::locale);
        return t;
    }();
    return table;
}

void NumberFormatter::setFractionalDigits(int digits)
{
    // 'f' formatting beyond 20 decimals only shows binary noise.
    m_fractionalDigits = std::clamp(digits, 0, 20);
}

QString NumberFormatter::format(const Value& value) const
{
    return formatNumber(value.toNumber());
}

QString NumberFormatter::formatNumber(double number) const
{
    if (std::isnan(number))
        return QString();
    if (std::isinf(number))
        return number < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");

    // Correctly rounded decimal digits of the double itself.
    QString digits = QString::number(std::fabs(number), 'f', m_fractionalDigits);
    // With the defaults, -1234.5 gives the digits "1234.500", split into "1234" and "500"; the
    // fraction is cut to "5", the integer part becomes "1,234" and the result is "-1,234.5".
    QString intPart = digits;
    QString fracPart;
    int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        intPart = digits.left(point);
        fracPart = digits.mid(point + 1);
    }
    if (!m_trailingZeros) {
        int end = fracPart.size();
        while (end > 0 && fracPart.at(end - 1) == QLatin1Char('0'))
            --end;
        fracPart.truncate(end);
    }

    QString grouped;
    if (m_useGrouping) {
        const int n = intPart.size();
        grouped.reserve(n + n / 3);
        for (int i = 0; i < n; ++i) {
            // A comma goes in when the digits still to come, this one included, are a multiple of
            // three: in "1234567" at i = 1 and i = 4. The test i > 0 keeps "123" from starting
            // with one.
            if (i > 0 && (n - i) % 3 == 0)
                grouped += QLatin1Char(',');
            grouped += intPart.at(i);
        }
    } else {
        grouped = intPart;
    }

    QString text = fracPart.isEmpty() ? grouped : grouped + QLatin1Char('.') + fracPart;
    // A value that rounds to zero shows no sign.
    const bool allZero = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('.') || c == QLatin1Char(',');
    });
    // At three decimals -0.0004 has become "0" here and stays unsigned.
    if (number < 0 && !allZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace platform
