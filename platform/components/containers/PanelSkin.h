#pragma once

#include "platform/components/skins/Skin.h"

namespace platform {

class Label;
class PanelSkinChrome;

// The platform's panel skin: a border, a background, a chrome-coloured title bar with the
// title, the content, and in the "withControls" states a control bar under the content.
// Disabled states draw at half opacity.
class PanelSkin : public SparkSkin {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit PanelSkin(QWidget* parent = nullptr);
    ~PanelSkin() override;

    static constexpr double TITLE_MIN_HEIGHT = 30;

    Label* titleDisplay() const { return m_titleDisplay; }
    Group* contentGroup() const { return m_contentGroup; }
    Group* controlBarGroup() const { return m_controlBarGroup; }
    Group* topGroup() const { return m_topGroup; }
    Group* bottomGroup() const { return m_bottomGroup; }
    QStringList colorizeExclusions() const override;

protected:
    void updateDisplayList(double w, double h) override;
    void initializationComplete() override;

    PanelSkinChrome* m_chrome;
    Group* m_contents;
    Group* m_topGroup;
    Label* m_titleDisplay;
    Group* m_contentGroup;
    Group* m_bottomGroup;
    Group* m_controlBarGroup;
};

// The drawn layers of a panel skin: border, background, title bar and control-bar face.
class PanelSkinChrome : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit PanelSkinChrome(PanelSkin* skin);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    PanelSkin* m_skin;
};

} // namespace platform
