#pragma once

#include "platform/binding/BindingManager.h"
#include "platform/binding/IWatcherSetupUtil2.h"
#include "platform/components/navigation/View.h"

#include "platform/components/containers/TitleWindow.h"

#include <QPointer>

namespace platform {
class Button;
class List;
}

namespace views {

// The build-ups of the current project, one row each: "Aggiungi nuova stratigrafia" asks
// for a name in a pop-up and appends a new build-up; a row's "Elabora" opens the build-up's
// work area on the application's outer navigator. The list shows the project's own item
// list, so it follows every addition and a replaced project or list.
class ElencoStratigrafie : public platform::View, public platform::IBindingClient {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ElencoStratigrafie(QWidget* parent = nullptr);
    ~ElencoStratigrafie() override;

    static std::unique_ptr<platform::IWatcherSetupUtil2> watcherSetupUtil;

    platform::List* listaStratigrafie() const { return _listaStratigrafie; }
    void setListaStratigrafie(platform::List* v);

    platform::Button* pulsanteAggiungi() const { return m_aggiungi; }
    // The name pop-up opened last (removed or not), null before the first.
    platform::TitleWindow* finestraNome() const { return m_finestraNome; }

protected:
    void list1_creationCompleteHandler(platform::Event& event);
    void elaboraStratigrafia(platform::Event& event);
    void button1_clickHandler(platform::Event& event);
    void chiudiFinestraNome(platform::Event& event);

private:
    QList<platform::UIComponent*> ElencoStratigrafie_Array1_c();
    platform::List* listaStratigrafie_i();

    platform::List* _listaStratigrafie = nullptr;
    platform::Button* m_aggiungi = nullptr;
    QPointer<platform::TitleWindow> m_finestraNome;
};

} // namespace views
