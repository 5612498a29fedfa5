#pragma once

#include "platform/binding/BindingManager.h"
#include "platform/binding/IWatcherSetupUtil2.h"
#include "platform/components/navigation/View.h"

#include <array>

namespace platform {
class ArrayList;
class DataGrid;
class GridColumn;
class NumberFormatter;
class RadioButton;
class TextInput;
}

namespace views {

// The monthly climate parameters of the current project's location: an outdoor and an
// indoor table, October to September, each filled once from the climate record when it is
// created (later changes of the record do not reach them), and below them a moisture and
// ventilation form whose choices only enable its two number fields.
class ParametriClimatici : public platform::View, public platform::IBindingClient {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ParametriClimatici(QWidget* parent = nullptr);
    ~ParametriClimatici() override;

    static std::unique_ptr<platform::IWatcherSetupUtil2> watcherSetupUtil;

    // The month keys of a table row, October first.
    static const std::array<QString, 12>& MESI();

    platform::DataGrid* parametriEsterni() const { return _parametriEsterni; }
    void setParametriEsterni(platform::DataGrid* v);
    platform::DataGrid* parametriInterni() const { return _parametriInterni; }
    void setParametriInterni(platform::DataGrid* v);
    const std::shared_ptr<platform::NumberFormatter>& numberFormatter() const { return _numberFormatter; }
    void setNumberFormatter(const std::shared_ptr<platform::NumberFormatter>& v);
    platform::RadioButton* Ucont() const { return _Ucont; }
    void setUcont(platform::RadioButton* v);
    platform::RadioButton* Vmecc() const { return _Vmecc; }
    void setVmecc(platform::RadioButton* v);

    // The month columns of the two tables, October to September.
    std::array<platform::GridColumn*, 12> ParametriClimatici_GridColumnEst{};
    std::array<platform::GridColumn*, 12> ParametriClimatici_GridColumnInt{};
    // The fields beside "Controllata: [%]" and "Meccanica: numero di ricambi orari".
    platform::TextInput* ParametriClimatici_TextInput1 = nullptr;
    platform::TextInput* ParametriClimatici_TextInput2 = nullptr;

    // Every radio button of the form, in the order shown.
    const QList<platform::RadioButton*>& pulsantiScelta() const { return m_pulsanti; }

protected:
    void parametriEsterni_creationCompleteHandler(platform::Event& event);
    void parametriInterni_creationCompleteHandler(platform::Event& event);

private:
    std::vector<platform::BindingPtr> ParametriClimatici_bindingsSetup();
    QList<platform::UIComponent*> ParametriClimatici_Array1_c();
    platform::UIComponent* titolo(const QString& testo);
    platform::DataGrid* griglia(const QString& id, int righe, const platform::Class* renderer,
                                std::array<platform::GridColumn*, 12>& colonne, int primoNumero);
    platform::UIComponent* sceltaUmidita();
    platform::UIComponent* sceltaVentilazione();
    platform::RadioButton* pulsante(const QString& etichetta, const QString& gruppo, bool selezionato = false);

    platform::DataGrid* _parametriEsterni = nullptr;
    platform::DataGrid* _parametriInterni = nullptr;
    std::shared_ptr<platform::NumberFormatter> _numberFormatter;
    platform::RadioButton* _Ucont = nullptr;
    platform::RadioButton* _Vmecc = nullptr;
    QList<platform::RadioButton*> m_pulsanti;
};

} // namespace views
