#pragma once

#include "platform/binding/BindingManager.h"
#include "platform/components/navigation/View.h"

#include <memory>

namespace platform {
class ArrayList;
class BindingList;
class Group;
class TabBar;
class ViewNavigator;
}

namespace views {

// The tab shell of a work area: the group `areaDiLavoro` holding the inner navigator
// `navigatoreAreaDiLavoro` (from 40 units down) and, over it at the top, the tab bar `tabBar`
// (40 high) over the items of `BARRANAVIGAZIONE`, each {label, data: the view class}.
// Choosing a tab pushes a new view of the tab's class with a slide: to the left when the new
// tab lies right of the one chosen before, to the right otherwise.
//
// A work area derives from it, lists its tabs, and declares its own bindings and watchers;
// the shell gives it the content factories, the tab-bar binding and the slide rule.
class AreaDiLavoroShell : public platform::View, public platform::IBindingClient {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    struct Scheda {
        QString label;
        const platform::Class* vista;
    };

    ~AreaDiLavoroShell() override;

    platform::Group* areaDiLavoro() const { return _areaDiLavoro; }
    void setAreaDiLavoro(platform::Group* v);
    platform::ViewNavigator* navigatoreAreaDiLavoro() const { return _navigatoreAreaDiLavoro; }
    void setNavigatoreAreaDiLavoro(platform::ViewNavigator* v);
    platform::TabBar* tabBar() const { return _tabBar; }
    void setTabBar(platform::TabBar* v);
    const std::shared_ptr<platform::ArrayList>& BARRANAVIGAZIONE() const { return _BARRANAVIGAZIONE; }
    void setBARRANAVIGAZIONE(const std::shared_ptr<platform::ArrayList>& v);

    // The index of the tab chosen by the last change.
    int faseInCorso() const { return m_faseInCorso; }

protected:
    // Makes the tab items; faseInCorso starts at 0. The deferred content is registered.
    explicit AreaDiLavoroShell(const QList<Scheda>& schede, QWidget* parent = nullptr);

    // Declares tabBar.dataProvider <- BARRANAVIGAZIONE.
    void bindBarraNavigazione(platform::BindingList& bindings);

    void tabBar_changeHandler(platform::Event& event);
    virtual void tabBar_creationCompleteHandler(platform::Event&) {}
    virtual void navigatoreAreaDiLavoro_creationCompleteHandler(platform::Event&) {}

    // Tabs 1 to the last: enabled or not, in order. Tab 0 is never touched.
    void abilitaSchede(bool enabled);
    // The index of the tab whose view is `vista`, -1 for none.
    int schedaDi(const platform::Class* vista) const;
    // Selects a tab without pushing its view: for the view already shown.
    void mostraScheda(int index);

private:
    QList<platform::UIComponent*> AreaDiLavoroShell_Array1_c();
    platform::Group* areaDiLavoro_i();
    platform::ViewNavigator* navigatoreAreaDiLavoro_i();
    platform::TabBar* tabBar_i();

    platform::Group* _areaDiLavoro = nullptr;
    platform::ViewNavigator* _navigatoreAreaDiLavoro = nullptr;
    platform::TabBar* _tabBar = nullptr;
    std::shared_ptr<platform::ArrayList> _BARRANAVIGAZIONE;
    int m_faseInCorso = 0;
};

} // namespace views
