#pragma once

#include "platform/binding/BindingManager.h"
#include "platform/binding/IWatcherSetupUtil2.h"
#include "platform/components/navigation/View.h"

namespace platform {
class ComboBox;
class Group;
class Image;
class Label;
class TextInput;
}

namespace tipi {
class Type_PROGETTO;
}

namespace views {

// The first tab of the work area: the project's name, designer and description, its
// province and municipality, and a summary of the municipality's climate data. It owns no
// data: every control is bound to the current project, and a new instance shows what the
// project holds. It tells the work area whether the project is complete with the bubbling
// events "DATIOK" and "DATIKO".
class ImpostazioniProgetto : public platform::View, public platform::IBindingClient {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ImpostazioniProgetto(QWidget* parent = nullptr);
    ~ImpostazioniProgetto() override;

    static std::unique_ptr<platform::IWatcherSetupUtil2> watcherSetupUtil;

    platform::TextInput* ProgettoNome() const { return _ProgettoNome; }
    void setProgettoNome(platform::TextInput* v);
    platform::TextInput* ProgettoProgettista() const { return _ProgettoProgettista; }
    void setProgettoProgettista(platform::TextInput* v);
    platform::TextInput* ProgettoDescrizione() const { return _ProgettoDescrizione; }
    void setProgettoDescrizione(platform::TextInput* v);
    platform::ComboBox* ProgettoProvincia() const { return _ProgettoProvincia; }
    void setProgettoProvincia(platform::ComboBox* v);
    platform::ComboBox* ProgettoComune() const { return _ProgettoComune; }
    void setProgettoComune(platform::ComboBox* v);

    // The climate summary box and its six lines: zone, degree-days, gradient, latitude,
    // province altitude, municipality altitude.
    platform::Group* ImpostazioniProgetto_Group1 = nullptr;
    platform::Label* ImpostazioniProgetto_Label6 = nullptr;
    platform::Label* ImpostazioniProgetto_Label7 = nullptr;
    platform::Label* ImpostazioniProgetto_Label8 = nullptr;
    platform::Label* ImpostazioniProgetto_Label9 = nullptr;
    platform::Label* ImpostazioniProgetto_Label10 = nullptr;
    platform::Label* ImpostazioniProgetto_Label11 = nullptr;

    // The picture of the climatic zones.
    platform::Image* immagineZone() const { return m_immagine; }
    // The line that tells of a failed request to the climate-data service; shown only
    // while there is something to tell.
    platform::Label* avvisoServizio() const { return m_avviso; }

    // The check behind "DATIOK": the project has a name and its climatic zone is known.
    static bool progettoCompleto(const tipi::Type_PROGETTO* progetto);

    // The province chooser's label: "Milano (MI)".
    static QString NomeETarga(const platform::Value& item);

protected:
    void ProgettoProvincia_changeHandler(platform::Event& event);
    void ProgettoComune_changeHandler(platform::Event& event);
    void label1_valueCommitHandler(platform::Event& event);
    void ProgettoNome_changeHandler(platform::Event& event);

private:
    void verificaDatiNecessari();
    std::vector<platform::BindingPtr> ImpostazioniProgetto_bindingsSetup();

    QList<platform::UIComponent*> ImpostazioniProgetto_Array1_c();
    platform::UIComponent* colonnaModulo();
    platform::TextInput* campoTesto(const QString& id, void (ImpostazioniProgetto::*setter)(platform::TextInput*));
    platform::ComboBox* sceltaLuogo(const QString& id, void (ImpostazioniProgetto::*setter)(platform::ComboBox*),
                                    const std::function<void(platform::ComboBox*)>& imposta);
    platform::Group* ImpostazioniProgetto_Group1_i();
    platform::Label* rigaRiepilogo(const QString& id, platform::Label*& field);
    platform::Label* rigaAvviso();
    void mostraAvviso();

    platform::TextInput* _ProgettoNome = nullptr;
    platform::TextInput* _ProgettoProgettista = nullptr;
    platform::TextInput* _ProgettoDescrizione = nullptr;
    platform::ComboBox* _ProgettoProvincia = nullptr;
    platform::ComboBox* _ProgettoComune = nullptr;
    platform::Image* m_immagine = nullptr;
    platform::Label* m_avviso = nullptr;
    platform::Listener m_avvisoCambiato;
};

} // namespace views
