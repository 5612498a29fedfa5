#pragma once

#include "platform/components/navigation/View.h"

namespace platform {
class TextInput;
}

namespace views {

// The report form: five labelled inputs that stand alone. Nothing fills them from the
// project and nothing reads them; each visit of the tab shows a new, empty form.
class Report : public platform::View {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Report(QWidget* parent = nullptr);
    ~Report() override;

    platform::TextInput* ProgettoNome() const { return _ProgettoNome; }
    void setProgettoNome(platform::TextInput* v);
    platform::TextInput* ProgettoDescrizione() const { return _ProgettoDescrizione; }
    void setProgettoDescrizione(platform::TextInput* v);
    platform::TextInput* ProgettoProgettista() const { return _ProgettoProgettista; }
    void setProgettoProgettista(platform::TextInput* v);
    platform::TextInput* ProgettoProvincia() const { return _ProgettoProvincia; }
    void setProgettoProvincia(platform::TextInput* v);
    platform::TextInput* ProgettoComune() const { return _ProgettoComune; }
    void setProgettoComune(platform::TextInput* v);

private:
    QList<platform::UIComponent*> Report_Array1_c();
    platform::TextInput* campo(const QString& id, bool fullWidth, void (Report::*setter)(platform::TextInput*));

    platform::TextInput* _ProgettoNome = nullptr;
    platform::TextInput* _ProgettoDescrizione = nullptr;
    platform::TextInput* _ProgettoProgettista = nullptr;
    platform::TextInput* _ProgettoProvincia = nullptr;
    platform::TextInput* _ProgettoComune = nullptr;
};

} // namespace views
