#pragma once

#include "platform/components/core/UIComponent.h"

#include <QPointer>

namespace platform {

// The layer above an application window where pop-ups hang. Events from a pop-up flow up
// through the layer, not through the component that opened it.
class PopUpLayer : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit PopUpLayer(QWidget* window);

    // The layer of the window that holds `w`, made on first use.
    static PopUpLayer* forWidget(QWidget* w, bool create = true);

    // Pop-ups take their preferred size, at the place they were given.
    void updateDisplayList(double w, double h) override;
    // Clicks and drawing reach the layer only where its pop-ups and shades stand.
    void updateMask();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The shade behind a modal pop-up: it takes every click meant for what lies below.
class PopUpModalBlocker : public QWidget {
    Q_OBJECT
public:
    explicit PopUpModalBlocker(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

// Opens components as pop-ups over the window of their parent.
class PopUpManager {
public:
    // Makes an instance of `popUpClass` and adds it; null if the class makes no component.
    static UIComponent* createPopUp(QWidget* parent, const Class* popUpClass, bool modal = false);
    // Puts `popUp` on the pop-up layer of `parent`'s window, above everything there; a modal
    // pop-up shades and blocks what lies beneath it.
    static void addPopUp(UIComponent* popUp, QWidget* parent, bool modal = false);
    // Centres the pop-up over the component it was opened for.
    static void centerPopUp(UIComponent* popUp);
    // Takes the pop-up off the screen. It is kept, hidden, by the component it was opened for
    // (so references to it stay valid while that lives) and can be added again.
    static void removePopUp(UIComponent* popUp);
    // Moves the pop-up above the other pop-ups.
    static void bringToFront(UIComponent* popUp);

    static bool isPopUp(const UIComponent* c);
    static bool isModal(const UIComponent* c);
    // The component a pop-up was opened for.
    static QWidget* opener(const UIComponent* popUp);
};

} // namespace platform
