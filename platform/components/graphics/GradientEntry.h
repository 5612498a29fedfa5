#pragma once

#include "platform/core/Class.h"
#include "platform/events/Bindable.h"

#include <QGradientStops>
#include <QLinearGradient>
#include <QList>

#include <memory>

namespace platform {

class GradientEntry : public BindableObject {
public:
    GradientEntry() = default;
    explicit GradientEntry(quint32 color, double ratio = qQNaN(), double alpha = 1)
        : m_color(int(color & 0xFFFFFF)), m_alpha(alpha), m_ratio(ratio)
    {
    }
    static std::shared_ptr<GradientEntry> make(quint32 color = 0, double ratio = qQNaN(), double alpha = 1)
    {
        return std::make_shared<GradientEntry>(color, ratio, alpha);
    }
    static const Class& staticClass();   // "mx.graphics.GradientEntry"
    QString className() const override;
    const PropertyTable& propertyTable() const override;

    quint32 color() const { return quint32(m_color); }
    void setColor(quint32 c) { assignProperty(QStringLiteral("color"), m_color, int(c & 0xFFFFFF)); }
    double alpha() const { return m_alpha; }
    void setAlpha(double a) { assignProperty(QStringLiteral("alpha"), m_alpha, a); }
    // 0..1 along the gradient; NaN: placed evenly between its neighbours.
    double ratio() const { return m_ratio; }
    void setRatio(double r) { assignProperty(QStringLiteral("ratio"), m_ratio, r); }

private:
    int m_color = 0;
    double m_alpha = 1;
    double m_ratio = qQNaN();
};

using GradientEntries = QList<std::shared_ptr<GradientEntry>>;

// The ratios of a list of entries: unset first and last ratios are 0 and 1, unset ones
// between are spread evenly between the set ratios around them.
QList<double> gradientRatios(const GradientEntries& entries);
QGradientStops gradientStops(const GradientEntries& entries);
// A linear gradient across `bounds` at `rotation` degrees (0: left to right, 90: top to bottom).
QLinearGradient linearGradientFor(const QRectF& bounds, double rotation, const GradientEntries& entries);

} // namespace platform
