#pragma once

#include "platform/components/navigation/View.h"

namespace platform {
class Button;
class Panel;
}

namespace second_variant::views {

// The second variant's project menu: the panel "Progetti di TOLV" with its text and
// "NUOVO PROGETTO", which opens nothing, since this variant has no project to make.
class MenuFile : public platform::View {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit MenuFile(QWidget* parent = nullptr);
    ~MenuFile() override;

    platform::Panel* finestraProgetti() const { return _finestraProgetti; }
    void setFinestraProgetti(platform::Panel* v);

    platform::Button* pulsanteNuovoProgetto() const { return m_nuovo; }

private:
    QList<platform::UIComponent*> MenuFile_Array1_c();
    platform::Panel* MenuFile_Panel1_i();

    platform::Panel* _finestraProgetti = nullptr;
    platform::Button* m_nuovo = nullptr;
};

} // namespace second_variant::views
