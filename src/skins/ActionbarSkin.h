#pragma once

#include "platform/components/navigation/ActionBarSkin.h"

namespace skins {

// The mobile action bar without its border and without a background of its own: the title
// and the buttons stand directly over what lies beneath.
class ActionbarSkin : public platform::ActionBarSkin {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ActionbarSkin(QWidget* parent = nullptr);

protected:
    void drawBackground(QPainter& p, double unscaledWidth, double unscaledHeight) override;
};

} // namespace skins
