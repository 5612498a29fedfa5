/*
 * Gives a shape one uniform colour, combining the stored RGB value and alpha into a brush.
 */
#include "platform/components/graphics/SolidColor.h"

#include "platform/components/graphics/FillProperties.h"

namespace platform {

const Class& SolidColor::staticClass()
{
    static const Class c(QStringLiteral("mx.graphics.SolidColor"), nullptr, [] { return std::make_unique<SolidColor>(); });
    return c;
}
QString SolidColor::className() const { return staticClass().name(); }
const PropertyTable& SolidColor::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        addColorAlpha<SolidColor>(t);
        return t;
    }();
    return t;
}
// The bounds play no part, since a flat colour looks the same whatever the size of the shape.
QBrush SolidColor::brush(const QRectF&) const { return QBrush(colorOf(color(), m_alpha)); }

} // namespace platform
