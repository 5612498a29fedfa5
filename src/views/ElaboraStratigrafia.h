#pragma once

#include "platform/binding/BindingManager.h"
#include "platform/binding/IWatcherSetupUtil2.h"
#include "platform/components/navigation/View.h"

namespace platform {
class Button;
class Label;
class List;
class SkinnableContainer;
class VGroup;
}

namespace views {

// The definition of the current build-up: the layer table (column titles, the outer
// boundary with what the first layer faces, the layers, the inner boundary) and, below, the
// column of its eleven results. It only shows: every text follows Dati.stratigrafiaInCorso
// and its fields, and nothing is written back.
class ElaboraStratigrafia : public platform::View, public platform::IBindingClient {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ElaboraStratigrafia(QWidget* parent = nullptr);
    ~ElaboraStratigrafia() override;

    static std::unique_ptr<platform::IWatcherSetupUtil2> watcherSetupUtil;

    platform::List* listaStrati() const { return _listaStrati; }
    void setListaStrati(platform::List* v);

    // Column titles 3 to 7 of the layer table.
    platform::Label* ElaboraStratigrafia_Label3 = nullptr;
    platform::Label* ElaboraStratigrafia_Label4 = nullptr;
    platform::Label* ElaboraStratigrafia_Label5 = nullptr;
    platform::Label* ElaboraStratigrafia_Label6 = nullptr;
    platform::Label* ElaboraStratigrafia_Label7 = nullptr;
    // The outer and inner boundaries.
    platform::Label* ElaboraStratigrafia_Label9 = nullptr;
    platform::Label* ElaboraStratigrafia_Label10 = nullptr;
    // The values of the eleven result rows.
    platform::Label* ElaboraStratigrafia_Label12 = nullptr;
    platform::Label* ElaboraStratigrafia_Label15 = nullptr;
    platform::Label* ElaboraStratigrafia_Label18 = nullptr;
    platform::Label* ElaboraStratigrafia_Label21 = nullptr;
    platform::Label* ElaboraStratigrafia_Label24 = nullptr;
    platform::Label* ElaboraStratigrafia_Label27 = nullptr;
    platform::Label* ElaboraStratigrafia_Label30 = nullptr;
    platform::Label* ElaboraStratigrafia_Label33 = nullptr;
    platform::Label* ElaboraStratigrafia_Label36 = nullptr;
    platform::Label* ElaboraStratigrafia_Label39 = nullptr;
    platform::Label* ElaboraStratigrafia_Label42 = nullptr;

    // The value labels of result rows 1 to 11, in order.
    QList<platform::Label*> valoriRisultati() const;
    // The results column (sixteen children) and the header row of the layer table.
    platform::VGroup* colonnaRisultati() const { return m_risultati; }
    platform::UIComponent* intestazione() const { return m_intestazione; }
    platform::Button* pulsanteAggiungiStrato() const { return m_piu; }

private:
    QList<platform::UIComponent*> ElaboraStratigrafia_Array1_c();
    platform::UIComponent* tabellaStrati();
    platform::UIComponent* rigaIntestazione();
    platform::VGroup* colonnaRisultati_i();
    platform::SkinnableContainer* rigaRisultato(const QString& didascalia, const QString& id,
                                                platform::Label*& valore, const QString& unita, bool grigio);
    platform::Label* etichetta(const QString& id, platform::Label*& campo);

    platform::List* _listaStrati = nullptr;
    platform::VGroup* m_risultati = nullptr;
    platform::UIComponent* m_intestazione = nullptr;
    platform::Button* m_piu = nullptr;
};

} // namespace views
