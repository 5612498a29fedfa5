#pragma once

#include "platform/components/skins/SkinnableComponent.h"

namespace platform {

// A button that stays down: a click of the user flips `selected` and sends "change".
// Every change of `selected`, by the user or by code, is announced with "propertyChange"
// (property "selected") and "valueCommit".
class ToggleButtonBase : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ToggleButtonBase(QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    bool selected() const { return m_selected; }
    virtual void setSelected(bool selected);

    QSize sizeHint() const override;

    // The font that a component's text styles describe (fontFamily, fontSize, fontWeight,
    // fontStyle).
    // The 0xRRGGBB text colour of a component's "color" style.
    static QColor textColorFor(const UIComponent& c);

protected:
    // What a click of the user does; the default flips `selected`.
    virtual void buttonReleased();
    // Stores and announces a new state; true when it changed.
    bool changeSelected(bool selected);

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void measure() override;
    void styleChanged(const QString& name) override;

    bool isDown() const { return m_down; }
    // The focus is drawn only when the keyboard brought it, as on a touch screen a press
    // shows none.
    bool showsFocusIndicator() const { return hasFocus() && m_keyboardFocus; }
    void focusInEvent(QFocusEvent* e) override;

private:
    QString m_label;
    bool m_selected = false;
    bool m_down = false;
    bool m_keyboardFocus = false;
};

// The push-and-stay button.
class ToggleButton : public ToggleButtonBase {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ToggleButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    // Fills the button with its chrome colour; darker while down or selected.
    void drawChrome(QPainter& p, const QRectF& r) const;
};

} // namespace platform
