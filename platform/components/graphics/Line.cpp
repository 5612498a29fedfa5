#include "platform/components/graphics/Line.h"

#include "platform/components/core/PropertyHelpers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

const Class& Line::staticClass()
{
    static const Class c(QStringLiteral("spark.primitives.Line"), &GraphicElement::staticClass(), [] { return std::make_unique<Line>(); });
    return c;
}

const PropertyTable& Line::staticProperties()
{
    using L = Line;
    static const PropertyTable table = [] {
        PropertyTable t(&GraphicElement::staticProperties());
        auto num = [&t](const char* name, double (L::*g)() const, void (L::*s)(double)) {
            t.add(propertyOf<L>(name, PropType::Number, [g](const L& l) { return (l.*g)(); },
                                [s](L& l, const Value& v) { (l.*s)(v.toNumber()); }));
        };
        num("xFrom", &L::xFrom, &L::setXFrom);
        num("yFrom", &L::yFrom, &L::setYFrom);
        num("xTo", &L::xTo, &L::setXTo);
        num("yTo", &L::yTo, &L::setYTo);
        t.add(propertyOf<L>("stroke", PropType::Object, [](const L& l) { return Value(ObjectPtr(l.stroke())); },
                            [](L& l, const Value& v) { l.setStroke(v.asSharedOf<IStroke>()); }));
        return t;
    }();
    return table;
}

Line::Line(QWidget* parent) : GraphicElement(parent) {}

void Line::setEnd(double& field, double v)
{
    if (field == v)
        return;
    field = v;
    reshape();
}

void Line::reshape()
{
    invalidateSize();
    invalidateParentSizeAndDisplayList();
    update();
}

void Line::setStroke(std::shared_ptr<IStroke> s)
{
    unwatch(m_stroke);
    m_stroke = std::move(s);
    watch(m_stroke);
    reshape();
}

void Line::measure()
{
    const double e = strokeExtent();
    setMeasuredWidth(std::abs(m_x2 - m_x1) + e);
    setMeasuredHeight(std::abs(m_y2 - m_y1) + e);
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(0);
}

void Line::draw(QPainter& p) const
{
    if (!m_stroke)
        return;
    // The line runs corner to corner over the bounds less the stroke's extent, so that the
    // stroke stays inside them; the end points give only its direction. A rule with no end
    // points and a percent width so runs across the whole width.
    const double e = strokeExtent();
    const QRectF box(e / 2, e / 2, std::max(0.0, getWidth() - e), std::max(0.0, getHeight() - e));
    const bool falling = (m_x1 <= m_x2) == (m_y1 <= m_y2);
    const QPointF a = falling ? box.topLeft() : box.bottomLeft();
    const QPointF b = falling ? box.bottomRight() : box.topRight();
    QPen pen = m_stroke->pen(box);
    // The ends reach the bounds, as the stroke's extent counts there too.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(a, b);
}

} // namespace platform
