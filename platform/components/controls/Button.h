#pragma once

#include "platform/components/skins/SkinnableComponent.h"

namespace platform {

// A push button: a label on a face drawn in the "chromeColor" style, the text in "color".
// A real mouse click, or Space/Enter while it has the focus, sends "click" (bubbling).
// With a "skinClass" style it is drawn by that skin instead.
class Button : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& label, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    bool isDown() const { return m_down; }
    QString getCurrentSkinState() const override;

    // The face colour as drawn (the chrome colour, darker while pressed).
    QColor faceColor() const;

protected:
    void measure() override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The focus ring shows only once the keyboard has been used, not after a press or
    // the focus a new screen hands out.
    bool m_keyboardFocus = false;
    QFont labelFont() const;
    void setDown(bool d);
    void click();

    QString m_label;
    bool m_down = false;
    bool m_keyDown = false;
};

} // namespace platform
