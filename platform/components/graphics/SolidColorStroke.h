/*
 * A single-colour outline that adds colour and opacity to the weight kept in IStroke.
 */
#pragma once

#include "platform/components/graphics/IStroke.h"
#include "platform/core/Class.h"

namespace platform {

class SolidColorStroke : public IStroke {
public:
    SolidColorStroke() = default;
    // Weight comes before alpha here, while SolidColor takes alpha second: (0, 0.5) means half a
    // pixel of weight, not half opacity.
    explicit SolidColorStroke(quint32 color, double weight = 1, double alpha = 1)
        : m_color(int(color & 0xFFFFFF)), m_alpha(alpha)
    {
        // A base class member cannot go in the initializer list. Plain assignment is enough, as
        // nothing can be listening yet.
        m_weight = weight;
    }
    static std::shared_ptr<SolidColorStroke> make(quint32 color = 0, double weight = 1, double alpha = 1)
    {
        return std::make_shared<SolidColorStroke>(color, weight, alpha);
    }
    static const Class& staticClass();   // "mx.graphics.SolidColorStroke"
    QString className() const override;
    const PropertyTable& propertyTable() const override;

    quint32 color() const { return quint32(m_color); }
    void setColor(quint32 c) { assignProperty(QStringLiteral("color"), m_color, int(c & 0xFFFFFF)); }
    double alpha() const { return m_alpha; }
    void setAlpha(double a) { assignProperty(QStringLiteral("alpha"), m_alpha, a); }
    QPen pen(const QRectF& bounds) const override;

private:
    int m_color = 0;
    double m_alpha = 1;
};

} // namespace platform
