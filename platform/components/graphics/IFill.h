#pragma once

#include "platform/events/Bindable.h"

#include <QBrush>

namespace platform {

// What paints the inside of a shape. A change of any property announces "propertyChange".
class IFill : public BindableObject {
public:
    virtual QBrush brush(const QRectF& bounds) const = 0;
};

} // namespace platform
