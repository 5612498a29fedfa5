#pragma once

#include "platform/components/lists/ButtonBarBase.h"

namespace platform {

// A row of buttons over an item list.
class ButtonBar : public ButtonBarBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ButtonBar(QWidget* parent = nullptr);
};

} // namespace platform
