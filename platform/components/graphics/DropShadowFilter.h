/*
 * Holds the settings of a drop shadow and derives its offset and its Qt effect from them. Setters
 * pass the property's name, the stored field and the new value to assignProperty, and the getters
 * read the fields directly. Ranges are not checked on writing; createEffect() limits the opacity
 * when it uses the values.
 */
#pragma once

#include "platform/components/core/BitmapFilter.h"
#include "platform/core/Class.h"

#include <QPointF>

#include <memory>

namespace platform {

// A drop shadow behind the component's drawing.
class DropShadowFilter : public BitmapFilter {
public:
    DropShadowFilter() = default;
    static std::shared_ptr<DropShadowFilter> make() { return std::make_shared<DropShadowFilter>(); }
    static const Class& staticClass();   // "spark.filters.DropShadowFilter"
    QString className() const override;
    const PropertyTable& propertyTable() const override;

    double distance() const { return m_distance; }
    // A negative distance is kept, and offset() then points opposite to the angle.
    void setDistance(double v) { assignProperty(QStringLiteral("distance"), m_distance, v); }
    double angle() const { return m_angle; }                 // degrees, 0 = to the right, 90 = down
    void setAngle(double v) { assignProperty(QStringLiteral("angle"), m_angle, v); }
    quint32 color() const { return quint32(m_color); }
    // Drops bits above the 24 colour bits, so 0xFF336699 is stored as 0x336699. The result fits a
    // signed int and converts back unchanged in color().
    void setColor(quint32 v) { assignProperty(QStringLiteral("color"), m_color, int(v & 0xFFFFFF)); }
    double alpha() const { return m_alpha; }
    void setAlpha(double v) { assignProperty(QStringLiteral("alpha"), m_alpha, v); }
    double blurX() const { return m_blurX; }
    // createEffect() averages this with blurY, so swapping the two gives the same shadow.
    void setBlurX(double v) { assignProperty(QStringLiteral("blurX"), m_blurX, v); }
    double blurY() const { return m_blurY; }
    void setBlurY(double v) { assignProperty(QStringLiteral("blurY"), m_blurY, v); }
    double strength() const { return m_strength; }
    // Multiplies alpha when the effect is made: alpha 0.4 with strength 2 gives opacity 0.8.
    void setStrength(double v) { assignProperty(QStringLiteral("strength"), m_strength, v); }
    int quality() const { return m_quality; }
    void setQuality(int v) { assignProperty(QStringLiteral("quality"), m_quality, v); }
    bool inner() const { return m_inner; }
    void setInner(bool v) { assignProperty(QStringLiteral("inner"), m_inner, v); }
    bool knockout() const { return m_knockout; }
    void setKnockout(bool v) { assignProperty(QStringLiteral("knockout"), m_knockout, v); }
    bool hideObject() const { return m_hideObject; }
    void setHideObject(bool v) { assignProperty(QStringLiteral("hideObject"), m_hideObject, v); }

    // The shadow's offset from the drawing, in pixels.
    QPointF offset() const;
    // Returns a newly allocated effect without a parent on each call, so the caller must take
    // ownership or pass it on.
    QGraphicsEffect* createEffect() const override;

private:
    // Together the defaults describe an opaque black shadow, about 2.83 pixels right and down,
    // with a blur radius of 4.
    double m_distance = 4;
    double m_angle = 45;
    int m_color = 0;
    double m_alpha = 1;
    double m_blurX = 4;
    double m_blurY = 4;
    double m_strength = 1;
    int m_quality = 1;
    bool m_inner = false;
    bool m_knockout = false;
    bool m_hideObject = false;
};

} // namespace platform
