#pragma once

#include "platform/components/containers/Panel.h"
#include "platform/components/containers/PanelSkin.h"

namespace platform {

class Button;

// A panel that is a window: its close button sends "close" (a CloseEvent) and dragging its
// title bar (the moveArea part) moves it while it is a pop-up.
class TitleWindow : public Panel {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit TitleWindow(QWidget* parent = nullptr);
    ~TitleWindow() override;

    UIComponent* closeButton() const { return skinPart(QStringLiteral("closeButton")); }
    UIComponent* moveArea() const { return skinPart(QStringLiteral("moveArea")); }

protected:
    QList<SkinPart> skinParts() const override;
    void partAdded(const QString& name, UIComponent* instance) override;
    void partRemoved(const QString& name, UIComponent* instance) override;
    const Class* defaultSkinClass() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Listener m_closeListener;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

// The platform's title-window skin: the panel skin with a close button at the right of the
// title bar, which is also the area that moves the window.
class TitleWindowSkin : public PanelSkin {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit TitleWindowSkin(QWidget* parent = nullptr);
    Button* closeButton() const { return m_closeButton; }
    Group* moveArea() const { return m_topGroup; }

private:
    Button* m_closeButton;
};

} // namespace platform
