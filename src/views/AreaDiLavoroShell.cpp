/*
 * Creates the group, inner navigator and tab bar of a work area and keeps the chosen tab in step
 * with the view shown. The constructor turns the tab list into items; the components come later,
 * from the content factory, and each is stored through its setter before the bindings for its name
 * run. From then on a tab change pushes the class kept in the item's data, and m_faseInCorso
 * remembers the tab for the next slide direction. Code that uses the bar or the navigator must
 * wait until they are created.
 */
#include "views/AreaDiLavoroShell.h"

#include "platform/binding/BindingList.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/TabBar.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/navigation/ViewNavigator.h"

using namespace platform;

namespace views {

const Class& AreaDiLavoroShell::staticClass()
{
    // No maker function is passed, unlike in AreaDiLavoro: the constructor is protected, so the
    // shell exists just as the base of another view.
    static const Class c(QStringLiteral("views.AreaDiLavoroShell"), &View::staticClass());
    return c;
}

const PropertyTable& AreaDiLavoroShell::staticProperties()
{
    using C = AreaDiLavoroShell;
    static const PropertyTable t = [] {
        // Starts from View's table, so inherited properties stay reachable. The names added here
        // are also the component ids and the first step of binding paths such as
        // "tabBar.dataProvider".
        PropertyTable p(&View::staticProperties());
        p.prop(QStringLiteral("areaDiLavoro"), PropType::Object, &C::areaDiLavoro, &C::setAreaDiLavoro, true);
        p.prop(QStringLiteral("navigatoreAreaDiLavoro"), PropType::Object, &C::navigatoreAreaDiLavoro,
               &C::setNavigatoreAreaDiLavoro, true);
        p.prop(QStringLiteral("tabBar"), PropType::Object, &C::tabBar, &C::setTabBar, true);
        p.prop(QStringLiteral("BARRANAVIGAZIONE"), PropType::Object, &C::BARRANAVIGAZIONE, &C::setBARRANAVIGAZIONE,
               true);
        return p;
    }();
    return t;
}

AreaDiLavoroShell::AreaDiLavoroShell(const QList<Scheda>& schede, QWidget* parent) : View(parent)
{
    // Each tab becomes a dynamic object, for example {label: "Parametri climatici", data: the
    // ParametriClimatici class}; tabBar_changeHandler and schedaDi read "data" back by that name.
    ValueList items;
    items.reserve(schede.size());
    for (const Scheda& s : schede)
        items.append(Value(DynamicObject::make({{QStringLiteral("label"), Value(s.label)},
                                                {QStringLiteral("data"), Value(s.vista)}})));
    // Written straight to the member, so it is in place before the derived constructor binds it to
    // the tab bar.
    _BARRANAVIGAZIONE = ArrayList::make(Array::make(std::move(items)));
    m_faseInCorso = 0;
    // Stores the factory without running it. By the time it is called the derived object exists,
    // so the virtual creation-complete handlers reach the derived versions.
    setMxmlContentFactory([this] { return AreaDiLavoroShell_Array1_c(); });
}

AreaDiLavoroShell::~AreaDiLavoroShell() = default;

void AreaDiLavoroShell::setAreaDiLavoro(Group* v)
{
    assignProperty(QStringLiteral("areaDiLavoro"), _areaDiLavoro, v);
}

void AreaDiLavoroShell::setNavigatoreAreaDiLavoro(ViewNavigator* v)
{
    assignProperty(QStringLiteral("navigatoreAreaDiLavoro"), _navigatoreAreaDiLavoro, v);
}

void AreaDiLavoroShell::setTabBar(TabBar* v)
{
    assignProperty(QStringLiteral("tabBar"), _tabBar, v);
}

void AreaDiLavoroShell::setBARRANAVIGAZIONE(const std::shared_ptr<ArrayList>& v)
{
    assignProperty(QStringLiteral("BARRANAVIGAZIONE"), _BARRANAVIGAZIONE, v);
}

// The derived constructor owns the BindingList and must call this before it passes the collected
// bindings to setupWatchers.
void AreaDiLavoroShell::bindBarraNavigazione(BindingList& bindings)
{
    bindings.bind("tabBar.dataProvider", "BARRANAVIGAZIONE");
}

QList<UIComponent*> AreaDiLavoroShell::AreaDiLavoroShell_Array1_c()
{
    return {areaDiLavoro_i()};
}

Group* AreaDiLavoroShell::areaDiLavoro_i()
{
    // Items in braces are evaluated left to right: the navigator is created and published first,
    // then the tab bar, and areaDiLavoro itself last.
    auto* group = new Group;
    // The tab bar comes second so that it is drawn over the navigator's top edge.
    group->setMxmlContent({navigatoreAreaDiLavoro_i(), tabBar_i()});
    group->setId(QStringLiteral("areaDiLavoro"));
    if (!group->document())
        group->setDocument(this);
    setAreaDiLavoro(group);
    BindingManager::executeBindings(this, QStringLiteral("areaDiLavoro"), Value(group));
    return group;
}

ViewNavigator* AreaDiLavoroShell::navigatoreAreaDiLavoro_i()
{
    auto* nav = new ViewNavigator;
    nav->setPercentWidth(100);
    // Equal to the height given to the tab bar, so the navigator starts where the bar ends; change
    // the two together.
    nav->setStyle(QStringLiteral("top"), 40);
    nav->setStyle(QStringLiteral("bottom"), 0);
    nav->addEventListener(FlexEvent::CREATION_COMPLETE,
                          makeListener([this](Event& e) { navigatoreAreaDiLavoro_creationCompleteHandler(e); }));
    nav->setId(QStringLiteral("navigatoreAreaDiLavoro"));
    if (!nav->document())
        nav->setDocument(this);
    // Store first, then run the bindings: they reach the component through this property, which
    // would otherwise still be null.
    setNavigatoreAreaDiLavoro(nav);
    BindingManager::executeBindings(this, QStringLiteral("navigatoreAreaDiLavoro"), Value(nav));
    return nav;
}

TabBar* AreaDiLavoroShell::tabBar_i()
{
    auto* bar = new TabBar;
    bar->setHeight(40);
    bar->setPercentWidth(100);
    bar->addEventListener(IndexChangeEvent::CHANGE, makeListener([this](Event& e) { tabBar_changeHandler(e); }));
    bar->addEventListener(FlexEvent::CREATION_COMPLETE,
                          makeListener([this](Event& e) { tabBar_creationCompleteHandler(e); }));
    bar->setId(QStringLiteral("tabBar"));
    if (!bar->document())
        bar->setDocument(this);
    setTabBar(bar);
    BindingManager::executeBindings(this, QStringLiteral("tabBar"), Value(bar));
    return bar;
}

void AreaDiLavoroShell::tabBar_changeHandler(Event&)
{
    // The old index has to be read before it is overwritten. Going from tab 0 to 2 slides left,
    // going from 2 to 1 slides right, and an equal index counts as right.
    const int fasePrecedente = m_faseInCorso;
    m_faseInCorso = tabBar()->selectedIndex();
    auto transizione = std::make_shared<SlideViewTransition>();
    transizione->setDirection(fasePrecedente < m_faseInCorso ? ViewTransitionDirection::LEFT
                                                             : ViewTransitionDirection::RIGHT);
    const Value item = tabBar()->selectedItem();
    const Class* vista = item.isObject() ? item.get(QStringLiteral("data")).asClass() : nullptr;
    navigatoreAreaDiLavoro()->pushView(vista, Value::null(), Value::null(), transizione);
}

void AreaDiLavoroShell::abilitaSchede(bool enabled)
{
    // Works on the elements the bar has created, not on the items of BARRANAVIGAZIONE, so it has
    // to run after the bar's creation. With four tabs it touches elements 1, 2 and 3; a null
    // element is skipped.
    Group* gruppo = tabBar()->dataGroup();
    for (int i = 1; i < gruppo->numElements(); ++i) {
        if (UIComponent* scheda = gruppo->getElementAt(i))
            scheda->setEnabled(enabled);
    }
}

int AreaDiLavoroShell::schedaDi(const Class* vista) const
{
    // A null class ends the loop before its first pass and gives -1. Classes are compared by
    // address, which works because each view class has a single static Class object; with
    // duplicates the first tab wins.
    for (int i = 0; vista && i < _BARRANAVIGAZIONE->length(); ++i) {
        if (_BARRANAVIGAZIONE->getItemAt(i).get(QStringLiteral("data")).asClass() == vista)
            return i;
    }
    return -1;
}

void AreaDiLavoroShell::mostraScheda(int index)
{
    tabBar()->setSelectedIndex(index);
    // Kept in step by hand, so the next slide starts from the tab really shown: after
    // mostraScheda(2), choosing tab 1 slides right.
    m_faseInCorso = index;
}

} // namespace views
