/*
 * Draws an outline in one colour, with a pen made from the colour, the alpha and the weight held
 * by IStroke.
 */
#include "platform/components/graphics/SolidColorStroke.h"

#include "platform/components/graphics/FillProperties.h"

namespace platform {

const Class& SolidColorStroke::staticClass()
{
    static const Class c(QStringLiteral("mx.graphics.SolidColorStroke"), nullptr, [] { return std::make_unique<SolidColorStroke>(); });
    return c;
}
QString SolidColorStroke::className() const { return staticClass().name(); }
const PropertyTable& SolidColorStroke::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        addColorAlpha<SolidColorStroke>(t);
        addWeight<SolidColorStroke>(t);
        return t;
    }();
    return t;
}
QPen SolidColorStroke::pen(const QRectF&) const
{
    QPen p(colorOf(color(), m_alpha), m_weight);
    // Without this Qt would bevel the joins, and the corners of a thick rectangular outline would
    // look clipped.
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

} // namespace platform
