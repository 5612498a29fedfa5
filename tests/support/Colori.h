#pragma once

// How far apart two colours are: the largest difference of their channels.

#include <QColor>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

inline int distanza(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace testsupport
