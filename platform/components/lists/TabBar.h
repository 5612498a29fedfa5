#pragma once

#include "platform/components/lists/ButtonBarBase.h"

namespace platform {

// A row of tabs over an item list.
class TabBar : public ButtonBarBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit TabBar(QWidget* parent = nullptr);
};

} // namespace platform
