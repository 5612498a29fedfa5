/*
 * Paints an outline with a gradient: the entries and rotation give the pen's brush, and the weight
 * inherited from IStroke gives its width.
 */
#include "platform/components/graphics/LinearGradientStroke.h"

#include "platform/components/graphics/FillProperties.h"

namespace platform {

std::shared_ptr<LinearGradientStroke> LinearGradientStroke::make(const GradientEntries& entries, double rotation,
                                                                 double weight)
{
    auto s = std::make_shared<LinearGradientStroke>();
    s->setEntries(entries);
    s->setRotation(rotation);
    s->setWeight(weight);
    return s;
}

const Class& LinearGradientStroke::staticClass()
{
    static const Class c(QStringLiteral("mx.graphics.LinearGradientStroke"), nullptr,
                         [] { return std::make_unique<LinearGradientStroke>(); });
    return c;
}
QString LinearGradientStroke::className() const { return staticClass().name(); }
const PropertyTable& LinearGradientStroke::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        // Gradient properties and weight are added separately because they belong to different
        // bases; the finished table is built once and shared by the instances.
        addGradient<LinearGradientStroke>(t);
        addWeight<LinearGradientStroke>(t);
        return t;
    }();
    return t;
}
QPen LinearGradientStroke::pen(const QRectF& bounds) const
{
    QPen p(QBrush(linearGradientFor(bounds, m_rotation, m_entries)), m_weight);
    // Qt joins lines with a bevel by default, which would cut off the corners of a rectangle's
    // outline.
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

} // namespace platform
