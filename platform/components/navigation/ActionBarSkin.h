#pragma once

#include "platform/components/skins/Skin.h"

namespace platform {

class ActionBar;
class ActionBarGroup;
class ActionBarTitleDisplay;

// The mobile look of an action bar: a chrome-coloured band with a border graphic, the
// navigation content at the left, the action content at the right and the title between.
class ActionBarSkin : public MobileSkin {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ActionBarSkin(QWidget* parent = nullptr);
    ~ActionBarSkin() override;

    ActionBar* host() const;

    // Skin parts.
    ActionBarGroup* navigationGroup() const { return m_navigationGroup; }
    ActionBarGroup* titleGroup() const { return m_titleGroup; }
    ActionBarGroup* actionGroup() const { return m_actionGroup; }
    ActionBarTitleDisplay* titleDisplay() const { return m_titleDisplay; }
    // The border graphic, when borderClass names one.
    UIComponent* border() const { return m_border; }

    // Space around and between the areas.
    static constexpr double PADDING = 8;
    static constexpr double GAP = 8;
    static constexpr double DEFAULT_HEIGHT = 48;

protected:
    // The class of the border graphic; none when null. Subclasses set it in their
    // constructors, before the children are made.
    const Class* borderClass = nullptr;

    void createChildren() override;
    void measure() override;
    // Places the areas; the title takes the width the two side areas leave.
    void layoutContents(double w, double h) override;
    // Paints the band in the chrome colour.
    void drawBackground(QPainter& p, double unscaledWidth, double unscaledHeight) override;

private:
    ActionBarGroup* m_navigationGroup = nullptr;
    ActionBarGroup* m_titleGroup = nullptr;
    ActionBarGroup* m_actionGroup = nullptr;
    ActionBarTitleDisplay* m_titleDisplay = nullptr;
    UIComponent* m_border = nullptr;
};

// The default border graphic of the mobile action bar: a light line on top, a dark one below.
class ActionBarBorder : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ActionBarBorder(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace platform
