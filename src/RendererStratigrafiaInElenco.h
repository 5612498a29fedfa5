#pragma once

#include "platform/binding/BindingManager.h"
#include "platform/binding/IWatcherSetupUtil2.h"
#include "platform/components/lists/ItemRenderer.h"

namespace platform {
class Button;
class ComboBox;
class Label;
class SkinnableContainer;
class VGroup;
}

// One row of the list of build-ups: the name and transmittance of its record, the wall type
// and surroundings choosers (a pick is written straight into the record), and "Elabora",
// which makes the record the current one and announces it with the bubbling "ELABORA".
// The row keeps no copy of the record's values; the list may hand it another record at any
// time.
class RendererStratigrafiaInElenco : public platform::ItemRenderer, public platform::IBindingClient {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString ELABORA = QStringLiteral("ELABORA");

    explicit RendererStratigrafiaInElenco(QWidget* parent = nullptr);
    ~RendererStratigrafiaInElenco() override;

    static std::unique_ptr<platform::IWatcherSetupUtil2> _watcherSetupUtil;
    static void setWatcherSetupUtil(std::unique_ptr<platform::IWatcherSetupUtil2> util);

    // A row the list puts aside (no position) lets go of its record: its watchers leave it.
    void setItemIndex(int index) override;

    platform::ComboBox* RendererStratigrafiaInElenco_ComboBox1() const { return _ComboBox1; }
    void setRendererStratigrafiaInElenco_ComboBox1(platform::ComboBox* v);
    platform::ComboBox* RendererStratigrafiaInElenco_ComboBox2() const { return _ComboBox2; }
    void setRendererStratigrafiaInElenco_ComboBox2(platform::ComboBox* v);

    // The name and the transmittance lines.
    platform::Label* RendererStratigrafiaInElenco_Label1 = nullptr;
    platform::Label* RendererStratigrafiaInElenco_Label2 = nullptr;

    platform::SkinnableContainer* contenitore() const { return m_contenitore; }
    // The column of the name and transmittance lines.
    platform::VGroup* colonnaTesti() const { return m_testi; }
    platform::Button* pulsanteElabora() const { return m_elabora; }
    platform::Button* pulsanteStampa() const { return m_stampa; }
    platform::Button* pulsanteElimina() const { return m_elimina; }

protected:
    void button1_clickHandler(platform::Event& event);

private:
    platform::SkinnableContainer* RendererStratigrafiaInElenco_SkinnableContainer1_i();
    QList<platform::UIComponent*> RendererStratigrafiaInElenco_Array2_c();
    platform::Label* etichetta(const QString& id, platform::Label*& campo);
    platform::ComboBox* scelta(const QString& id, double larghezza,
                               void (RendererStratigrafiaInElenco::*setter)(platform::ComboBox*));
    void RendererStratigrafiaInElenco_bindingsSetup();
    // A typed text that matches no entry leaves the chooser without a selection: it shows
    // the record's index again, which the record kept.
    void ripristina(platform::ComboBox* scelta, const platform::BindingPtr& daRecord);

    platform::ComboBox* _ComboBox1 = nullptr;
    platform::ComboBox* _ComboBox2 = nullptr;
    platform::SkinnableContainer* m_contenitore = nullptr;
    platform::VGroup* m_testi = nullptr;
    platform::Button* m_elabora = nullptr;
    platform::Button* m_stampa = nullptr;
    platform::Button* m_elimina = nullptr;
    // Record to chooser, wall type and surroundings.
    platform::BindingPtr m_tipoAScelta;
    platform::BindingPtr m_ambienteAScelta;
};
