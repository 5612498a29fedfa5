#pragma once

#include "platform/components/layout/GroupBase.h"

class QPainter;

namespace platform {

// A skin is a group that draws a host component; it reads the host's styles as its own.
class Skin : public Group {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Skin(QWidget* parent = nullptr);
    UIComponent* hostComponent() const { return m_host; }
    virtual void setHostComponent(UIComponent* host);
    // An element of the skin by its property name or id.
    UIComponent* elementNamed(const QString& name) const;

private:
    QPointer<UIComponent> m_host;
};

// The chrome colouring: while useChromeColor is on and "chromeColor" differs from 0xCCCCCC
// (or the skin has been coloured before), everything the skin draws is shifted channel by
// channel by chromeColor - 0xCC (clamped to 0..255), except the colorizeExclusions elements,
// which get the negated offsets and so keep their own colours.
class SparkSkin : public Skin {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static constexpr quint32 DEFAULT_COLOR = 0xCCCCCC;
    static constexpr int DEFAULT_COLOR_VALUE = 0xCC;

    explicit SparkSkin(QWidget* parent = nullptr) : Skin(parent) {}
    bool useChromeColor() const { return m_useChromeColor; }
    void setUseChromeColor(bool on);
    virtual QStringList colorizeExclusions() const { return {}; }
    bool isColorized() const { return m_colorized; }
    static ColorOffset chromeOffset(quint32 chromeColor);

protected:
    void updateDisplayList(double w, double h) override;

private:
    bool m_useChromeColor = false;
    bool m_colorized = false;
    QList<QPointer<UIComponent>> m_excluded;
};

// The base of the mobile skins: a plain component that lays out its children in
// layoutContents() and paints its background in drawBackground(); a state change runs
// commitCurrentState().
class MobileSkin : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit MobileSkin(QWidget* parent = nullptr);
    UIComponent* hostComponent() const { return m_host; }
    virtual void setHostComponent(UIComponent* host);
    void addChild(UIComponent* child);

    // Helpers the mobile skins lay out with.
    static double getElementPreferredWidth(const UIComponent* e) { return e ? e->getPreferredBoundsWidth() : 0; }
    static double getElementPreferredHeight(const UIComponent* e) { return e ? e->getPreferredBoundsHeight() : 0; }
    static void setElementSize(UIComponent* e, double w, double h) { if (e) e->setLayoutBoundsSize(w, h); }
    static void setElementPosition(UIComponent* e, double x, double y) { if (e) e->setLayoutBoundsPosition(x, y); }

protected:
    virtual void layoutContents(double w, double h);
    virtual void drawBackground(QPainter& p, double w, double h);
    virtual void commitCurrentState() {}
    void updateDisplayList(double w, double h) override;
    void stateChanged(const QString& oldState, const QString& newState) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<UIComponent> m_host;
};

} // namespace platform
