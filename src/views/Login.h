#pragma once

#include "platform/components/navigation/View.h"

namespace platform {
class Button;
class SkinnableContainer;
class TextInput;
}

namespace views {

// The first screen: a red box with a heading, a user-name field, a password field and
// "LOGIN". The system has no accounts: neither field is read, and "LOGIN" always opens the
// project menu of the running variant.
class Login : public platform::View {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Login(QWidget* parent = nullptr);
    ~Login() override;

    platform::SkinnableContainer* finestraLogin() const { return _finestraLogin; }
    void setFinestraLogin(platform::SkinnableContainer* v);

    // The two fields and the button, for whoever drives the screen.
    platform::TextInput* nomeUtente() const { return m_nomeUtente; }
    platform::TextInput* password() const { return m_password; }
    platform::Button* pulsanteLogin() const { return m_login; }

protected:
    void button1_clickHandler(platform::Event& event);

private:
    QList<platform::UIComponent*> Login_Array1_c();
    platform::SkinnableContainer* Login_SkinnableContainer1_i();

    platform::SkinnableContainer* _finestraLogin = nullptr;
    platform::TextInput* m_nomeUtente = nullptr;
    platform::TextInput* m_password = nullptr;
    platform::Button* m_login = nullptr;
    platform::Listener m_click;
};

} // namespace views
