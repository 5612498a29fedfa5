#pragma once

#include "platform/components/skins/Skin.h"

namespace platform {
class ButtonBarBase;
class Group;
}

namespace skins {

// A tabbed navigator's skin with the tab bar along the top and the content below it; in
// the overlay states the bar turns translucent and the content keeps the full height.
class MenuProgettiTabSkin : public platform::MobileSkin {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit MenuProgettiTabSkin(QWidget* parent = nullptr);
    ~MenuProgettiTabSkin() override;

    platform::Group* contentGroup = nullptr;
    platform::ButtonBarBase* tabBar = nullptr;

    bool isOverlay() const { return _isOverlay; }

protected:
    void createChildren() override;
    void measure() override;
    void commitCurrentState() override;
    void layoutContents(double unscaledWidth, double unscaledHeight) override;

private:
    bool _isOverlay = false;
};

} // namespace skins
