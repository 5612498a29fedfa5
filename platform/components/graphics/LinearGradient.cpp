/*
 * Turns gradient entries and a rotation into a brush for the inside of a shape, and registers the
 * fill's class and gradient properties.
 */
#include "platform/components/graphics/LinearGradient.h"

#include "platform/components/graphics/FillProperties.h"

namespace platform {

std::shared_ptr<LinearGradient> LinearGradient::make(const GradientEntries& entries, double rotation)
{
    auto g = std::make_shared<LinearGradient>();
    g->setEntries(entries);
    g->setRotation(rotation);
    return g;
}

const Class& LinearGradient::staticClass()
{
    static const Class c(QStringLiteral("mx.graphics.LinearGradient"), nullptr, [] { return std::make_unique<LinearGradient>(); });
    return c;
}
QString LinearGradient::className() const { return staticClass().name(); }
const PropertyTable& LinearGradient::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        addGradient<LinearGradient>(t);
        return t;
    }();
    return t;
}
// The gradient is computed from the bounds passed in and nothing is cached, so one fill can serve
// shapes of different sizes.
QBrush LinearGradient::brush(const QRectF& bounds) const
{
    return QBrush(linearGradientFor(bounds, m_rotation, m_entries));
}

} // namespace platform
