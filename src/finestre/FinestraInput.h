#pragma once

#include "platform/binding/BindingManager.h"
#include "platform/binding/IWatcherSetupUtil2.h"
#include "platform/components/containers/TitleWindow.h"

namespace platform {
class Button;
class Label;
class TextInput;
}

namespace finestre {

// A small window that asks for one line of text: a message, a text input and "OK". "OK"
// only announces itself with "CHIUDI"; reading the text and removing the window is the
// opener's business. The title-bar close button removes the window and announces nothing.
class FinestraInput : public platform::TitleWindow, public platform::IBindingClient {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString CHIUDI = QStringLiteral("CHIUDI");

    explicit FinestraInput(QWidget* parent = nullptr);
    ~FinestraInput() override;

    static std::unique_ptr<platform::IWatcherSetupUtil2> watcherSetupUtil;

    platform::TextInput* campoInput() const { return _campoInput; }
    void setCampoInput(platform::TextInput* v);
    const QString& messaggio() const { return _messaggio; }
    void setMessaggio(const QString& v);

    // The label that shows messaggio, and "OK".
    platform::Label* FinestraInput_Label1 = nullptr;
    platform::Button* pulsanteOk() const { return m_ok; }

protected:
    void button1_clickHandler(platform::Event& event);
    void titlewindow1_closeHandler(platform::Event& event);

private:
    QList<platform::UIComponent*> FinestraInput_Array1_c();

    platform::TextInput* _campoInput = nullptr;
    QString _messaggio;
    platform::Button* m_ok = nullptr;
};

} // namespace finestre
