#pragma once

#include "platform/events/Bindable.h"

class QGraphicsEffect;

namespace platform {

// A filter set in a component's `filters`: it becomes a Qt graphics effect on the widget.
class BitmapFilter : public BindableObject {
public:
    virtual QGraphicsEffect* createEffect() const = 0;
};

} // namespace platform
