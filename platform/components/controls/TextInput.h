#pragma once

#include "platform/components/skins/Skin.h"
#include "platform/components/skins/SkinnableComponent.h"

class QLineEdit;

namespace platform {

// A one-line text field; a QLineEdit underneath, so editing, focus and accessibility are Qt's.
// Events: "change" after each edit by the user; "textChanged" after any change of the text.
// displayAsPassword masks the text: it never shows, cannot be copied or dragged out, and
// accessibility sees only the mask.
class TextInput : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit TextInput(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QString prompt() const;
    void setPrompt(const QString& prompt);
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool on);
    bool editable() const { return m_editable; }
    void setEditable(bool on);
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int n);
    // The characters the user may type, as a character set ("0-9.", "^a-z"); null: any.
    QString restrict() const { return m_restrict; }
    void setRestrict(const QString& chars);
    QLineEdit* lineEdit() const { return m_edit; }

    void styleChanged(const QString& name) override;

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    double padding(const char* name, double fallback) const;
    void applyTextStyles();

    QLineEdit* m_edit;
    bool m_password = false;
    bool m_editable = true;
    int m_maxChars = 0;
    QString m_restrict;
};

// The mobile text-input skin: the content background and a one-pixel border.
class TextInputSkin : public MobileSkin {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit TextInputSkin(QWidget* parent = nullptr) : MobileSkin(parent) {}

protected:
    void drawBackground(QPainter& p, double w, double h) override;
};

// Paints the text-field frame where no skin does.
void paintTextFieldFrame(QPainter& p, const UIComponent* c, double w, double h);

} // namespace platform
