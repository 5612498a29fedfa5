/*
 * The stroke counterpart of the gradient fill: GradientBase supplies entries and rotation on top
 * of IStroke, which supplies the weight, so only the pen and the class description are left to
 * define here.
 */
#pragma once

#include "platform/components/graphics/GradientBase.h"
#include "platform/components/graphics/IStroke.h"
#include "platform/core/Class.h"

namespace platform {

class LinearGradientStroke : public GradientBase<IStroke> {
public:
    LinearGradientStroke() = default;
    static std::shared_ptr<LinearGradientStroke> make(const GradientEntries& entries = {}, double rotation = 0,
                                                      double weight = 1);
    static const Class& staticClass();   // "mx.graphics.LinearGradientStroke"
    QString className() const override;
    const PropertyTable& propertyTable() const override;
    QPen pen(const QRectF& bounds) const override;
};

} // namespace platform
