/*
 * Sets up the work area of one build-up on top of the shared shell. The constructor gives the
 * shell its four tabs, adds the back button and runs the bindings; once the inner navigator is
 * created, the handler below gives it its first view. The back button works on the outer navigator
 * instead and replaces the whole work area on screen.
 */
#include "views/GestioneStratigrafie.h"

#include "views/AreaDiLavoro.h"
#include "views/ElaboraStratigrafia.h"
#include "views/ElencoStratigrafie.h"
#include "views/Applicazione.h"
#include "views/ParametriClimatici.h"
#include "views/Report.h"

#include "platform/binding/BindingList.h"
#include "platform/components/controls/Button.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/navigation/ViewNavigator.h"

using namespace platform;

namespace views {

std::unique_ptr<IWatcherSetupUtil2> GestioneStratigrafie::watcherSetupUtil;
static const DeclaredWatcherSetupClass<GestioneStratigrafie> gestioneStratigrafieWatcherSetup(
    QStringLiteral("_views_GestioneStratigrafieWatcherSetupUtil"));

const Class& GestioneStratigrafie::staticClass()
{
    static const Class c(QStringLiteral("views.GestioneStratigrafie"), &AreaDiLavoroShell::staticClass(),
                         [] { return std::make_unique<GestioneStratigrafie>(); });
    return c;
}

const PropertyTable& GestioneStratigrafie::staticProperties()
{
    static const PropertyTable t(&AreaDiLavoroShell::staticProperties());
    return t;
}

GestioneStratigrafie::GestioneStratigrafie(QWidget* parent)
    : AreaDiLavoroShell({{QStringLiteral("Definizione stratigrafia"), &ElaboraStratigrafia::staticClass()},
                         {QStringLiteral("Grafici di glaser"), &ParametriClimatici::staticClass()},
                         {QStringLiteral("Grafici condensa"), &ElencoStratigrafie::staticClass()},
                         {QStringLiteral("Dettagli di analisi"), &Report::staticClass()}},
                        parent)
{
    BindingList l(this);
    // The shell adds the tab bar's binding to the list. This has to come before setupWatchers,
    // which takes the list's bindings as they stand at that moment.
    bindBarraNavigazione(l);
    setupWatchers(*this, this, watcherSetupUtil, QStringLiteral("_views_GestioneStratigrafieWatcherSetupUtil"),
                  l.bindings(), propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));

    setTitle(QStringLiteral("Stratigrafia"));
    m_torna = new Button;
    m_torna->setLabel(QStringLiteral("Torna all'elenco stratigrafie"));
    m_torna->addEventListener(MouseEvent::CLICK, makeListener([this](Event& e) { button1_clickHandler(e); }));
    setActionContent({m_torna});
    setStyle(QStringLiteral("backgroundAlpha"), 1);

    for (const BindingPtr& b : _bindings)
        b->execute();
}

GestioneStratigrafie::~GestioneStratigrafie() = default;

void GestioneStratigrafie::navigatoreAreaDiLavoro_creationCompleteHandler(Event&)
{
    // The same class as the first tab's, so the view shown at the start agrees with the first
    // entry of the bar.
    navigatoreAreaDiLavoro()->setFirstView(&ElaboraStratigrafia::staticClass());
}

// Goes back by pushing a new AreaDiLavoro rather than popping this view; the slide to the right
// makes it look like a return. Without an outer navigator the click does nothing.
void GestioneStratigrafie::button1_clickHandler(Event&)
{
    auto transizione = std::make_shared<SlideViewTransition>();
    transizione->setDirection(ViewTransitionDirection::RIGHT);
    ViewNavigator* generale = navigatoreGenerale(*this);
    if (!generale)
        return;
    // The new work area receives the class of its starting view under the key "vistaIniziale",
    // here the list of build-ups.
    const Value ingresso(
        DynamicObject::make({{QStringLiteral("vistaIniziale"), Value(&ElencoStratigrafie::staticClass())}}));
    generale->pushView(&AreaDiLavoro::staticClass(), ingresso, Value::null(), transizione);
}

} // namespace views
