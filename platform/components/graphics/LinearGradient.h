/*
 * A fill whose entries and rotation live in GradientBase, a template over the interface it
 * extends, so that fills and strokes can share the gradient state.
 */
#pragma once

#include "platform/components/graphics/GradientBase.h"
#include "platform/components/graphics/IFill.h"
#include "platform/core/Class.h"

namespace platform {

class LinearGradient : public GradientBase<IFill> {
public:
    LinearGradient() = default;
    static std::shared_ptr<LinearGradient> make(const GradientEntries& entries = {}, double rotation = 0);
    static const Class& staticClass();   // "mx.graphics.LinearGradient"
    QString className() const override;
    const PropertyTable& propertyTable() const override;
    QBrush brush(const QRectF& bounds) const override;
};

} // namespace platform
