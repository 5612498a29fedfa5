#pragma once

#include <charconv>
#include <cstdint>
#include <optional>

namespace platform {

// Reads a plain decimal ("-12.5", "1582", "0.65") exactly when that is cheap: at most 15
// significant digits and no exponent, so mantissa and power of ten are both exact doubles
// and one division or product gives the correctly rounded result. Anything else is left
// to a full conversion (nullopt).
template <class Char>
inline std::optional<double> fastDecimal(const Char* p, const Char* end)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    bool any = false;
    bool point = false;
    for (; p < end; ++p) {
        const auto c = *p;
        if (c >= '0' && c <= '9') {
            any = true;
            if (mantissa == 0 && c == '0') {
                if (point)
                    ++fraction;
                continue;   // leading zeros are not significant
            }
            if (++digits > 15)
                return std::nullopt;
            mantissa = mantissa * 10 + uint64_t(c - Char('0'));
            if (point)
                ++fraction;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!any || fraction > 22)
        return std::nullopt;
    double v = double(mantissa) / kPow10[fraction];
    return negative ? -v : v;
}

} // namespace platform
