/*
 * Publishes the shadow's settings by name through a property table and turns them into a Qt drop
 * shadow effect. The distance and angle become an x/y offset through offset(), the two blurs
 * become one radius, and alpha times strength becomes the colour's opacity. The effect is built
 * from the values held at the time of the call.
 */
#include "platform/components/graphics/DropShadowFilter.h"

#include "platform/components/core/PropertyHelpers.h"

#include <QGraphicsDropShadowEffect>

#include <cmath>

namespace platform {

const Class& DropShadowFilter::staticClass()
{
    static const Class c(QStringLiteral("spark.filters.DropShadowFilter"), nullptr, [] { return std::make_unique<DropShadowFilter>(); });
    return c;
}

QString DropShadowFilter::className() const { return staticClass().name(); }

const PropertyTable& DropShadowFilter::propertyTable() const
{
    using F = DropShadowFilter;
    static const PropertyTable table = [] {
        PropertyTable t;
        // The getter and setter pointers are captured by value because the table's entries outlive
        // this helper's arguments; the reference to t is used just while building.
        auto num = [&t](const char* name, double (F::*g)() const, void (F::*s)(double)) {
            t.add(propertyOf<F>(name, PropType::Number, [g](const F& f) { return (f.*g)(); },
                                [s](F& f, const Value& v) { (f.*s)(v.toNumber()); }, true));
        };
        auto flag = [&t](const char* name, bool (F::*g)() const, void (F::*s)(bool)) {
            t.add(propertyOf<F>(name, PropType::Boolean, [g](const F& f) { return (f.*g)(); },
                                [s](F& f, const Value& v) { (f.*s)(v.toBoolean()); }, true));
        };
        num("distance", &F::distance, &F::setDistance);
        num("angle", &F::angle, &F::setAngle);
        t.add(propertyOf<F>("color", PropType::Any, [](const F& f) { return f.color(); },
                            [](F& f, const Value& v) { f.setColor(toColor(v)); }, true));
        num("alpha", &F::alpha, &F::setAlpha);
        num("blurX", &F::blurX, &F::setBlurX);
        num("blurY", &F::blurY, &F::setBlurY);
        num("strength", &F::strength, &F::setStrength);
        t.add(propertyOf<F>("quality", PropType::Int, [](const F& f) { return f.quality(); },
                            [](F& f, const Value& v) { f.setQuality(v.toInt32()); }, true));
        flag("inner", &F::inner, &F::setInner);
        flag("knockout", &F::knockout, &F::setKnockout);
        flag("hideObject", &F::hideObject, &F::setHideObject);
        return t;
    }();
    return table;
}

QPointF DropShadowFilter::offset() const
{
    // The trigonometric functions take radians. The defaults, 4 at 45 degrees, give about (2.83,
    // 2.83).
    double rad = m_angle * M_PI / 180.0;
    return {m_distance * std::cos(rad), m_distance * std::sin(rad)};
}

QGraphicsEffect* DropShadowFilter::createEffect() const
{
    auto* e = new QGraphicsDropShadowEffect;
    // Rounding to thousandths below removes trigonometric noise: at 90 degrees the cosine is about
    // 6e-17, which becomes exactly 0.
    QPointF o = offset();
    // Qt rounds nothing here; keep the crisp one-pixel shadows crisp.
    e->setOffset(std::round(o.x() * 1000) / 1000, std::round(o.y() * 1000) / 1000);
    // Qt's effect has one radius for both axes, so 4 and 8 blur as 6.
    e->setBlurRadius((m_blurX + m_blurY) / 2);
    QColor c = QColor::fromRgb(QRgb(m_color));
    // The product can pass 1, as 0.5 times 3 does, while setAlphaF expects 0 to 1.
    c.setAlphaF(float(std::clamp(m_alpha * m_strength, 0.0, 1.0)));
    e->setColor(c);
    return e;
}

} // namespace platform
