#pragma once

#include "platform/events/Bindable.h"

#include <QPen>

namespace platform {

// What paints the outline of a shape; the outline is centred on the shape's edge.
class IStroke : public BindableObject {
public:
    virtual QPen pen(const QRectF& bounds) const = 0;
    double weight() const { return m_weight; }
    void setWeight(double w) { assignProperty(QStringLiteral("weight"), m_weight, w); }

protected:
    double m_weight = 1;
};

} // namespace platform
