/*
 * A single-colour fill that keeps RGB and opacity apart, and announces changes to either so that
 * elements watching it can repaint.
 */
#pragma once

#include "platform/components/graphics/IFill.h"
#include "platform/core/Class.h"

namespace platform {

class SolidColor : public IFill {
public:
    SolidColor() = default;
    // Just the low 24 bits are kept: 0xFF336699 is stored as 0x336699, and its top byte does not
    // affect the opacity, which comes from alpha alone.
    explicit SolidColor(quint32 color, double alpha = 1) : m_color(int(color & 0xFFFFFF)), m_alpha(alpha) {}
    static std::shared_ptr<SolidColor> make(quint32 color = 0, double alpha = 1) { return std::make_shared<SolidColor>(color, alpha); }
    static const Class& staticClass();   // "mx.graphics.SolidColor"
    QString className() const override;
    const PropertyTable& propertyTable() const override;

    quint32 color() const { return quint32(m_color); }
    void setColor(quint32 c) { assignProperty(QStringLiteral("color"), m_color, int(c & 0xFFFFFF)); }
    double alpha() const { return m_alpha; }
    void setAlpha(double a) { assignProperty(QStringLiteral("alpha"), m_alpha, a); }
    QBrush brush(const QRectF& bounds) const override;

private:
    int m_color = 0;
    double m_alpha = 1;
};

} // namespace platform
