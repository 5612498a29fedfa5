#pragma once

#include "platform/components/navigation/View.h"

namespace platform {
class ArrayCollection;
class Button;
class List;
class Panel;
}

namespace views {

// The project menu: "NUOVO PROGETTO" makes a new, empty project the current one and opens
// its work area; the list of saved projects holds fixed texts, since nothing is ever saved;
// "Logout" goes back to a new login screen.
class MenuFile : public platform::View {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit MenuFile(QWidget* parent = nullptr);
    ~MenuFile() override;

    platform::Panel* finestraProgetti() const { return _finestraProgetti; }
    void setFinestraProgetti(platform::Panel* v);

    platform::Button* pulsanteNuovoProgetto() const { return m_nuovo; }
    platform::Button* pulsanteLogout() const { return m_logout; }
    platform::List* elencoProgetti() const { return m_list; }

protected:
    void button1_clickHandler(platform::Event& event);
    void button2_clickHandler(platform::Event& event);
    void list1_changeHandler(platform::Event& event);

private:
    void vaiProgetto();
    QList<platform::UIComponent*> MenuFile_Array1_c();
    platform::Panel* MenuFile_Panel1_i();

    platform::Panel* _finestraProgetti = nullptr;
    platform::Button* m_nuovo = nullptr;
    platform::Button* m_logout = nullptr;
    platform::List* m_list = nullptr;
    platform::Listener m_nuovoClick;
    platform::Listener m_logoutClick;
    platform::Listener m_listChange;
};

} // namespace views
