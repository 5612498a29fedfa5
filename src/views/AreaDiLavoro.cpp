/*
 * Sets up the work area of a project: four tabs handed to the shell, a binding that picks the
 * first inner view, and a button back to the project menu. The shell creates the navigator and the
 * tab bar later, from its content factory, and their creation-complete events lead to the handlers
 * here. After that, DATIOK and DATIKO events on the inner navigator open and shut the tabs after
 * the first.
 */
#include "views/AreaDiLavoro.h"

#include "views/ElencoStratigrafie.h"
#include "views/ImpostazioniProgetto.h"
#include "views/MenuFile.h"
#include "views/ParametriClimatici.h"
#include "views/Report.h"

#include "dati/Dati.h"

#include "platform/binding/BindingList.h"
#include "platform/components/controls/Button.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/navigation/ViewNavigator.h"
#include "platform/core/Trace.h"

using namespace platform;

namespace views {

std::unique_ptr<IWatcherSetupUtil2> AreaDiLavoro::watcherSetupUtil;
// The same name appears here, in the setupWatchers call and in the utility's own Class object; the
// three must agree for the lookup by name.
static const DeclaredWatcherSetupClass<AreaDiLavoro> areaDiLavoroWatcherSetup(
    QStringLiteral("_views_AreaDiLavoroWatcherSetupUtil"));

const Class& AreaDiLavoro::staticClass()
{
    static const Class c(QStringLiteral("views.AreaDiLavoro"), &AreaDiLavoroShell::staticClass(),
                         [] { return std::make_unique<AreaDiLavoro>(); });
    return c;
}

const PropertyTable& AreaDiLavoro::staticProperties()
{
    // Adds no property of its own: names are resolved through the shell's table.
    static const PropertyTable t(&AreaDiLavoroShell::staticProperties());
    return t;
}

// The order of the tabs carries meaning: schedaDi returns positions in this list and abilitaSchede
// leaves index 0 alone, so the settings have to stay first.
AreaDiLavoro::AreaDiLavoro(QWidget* parent)
    : AreaDiLavoroShell({{QStringLiteral("Impostazioni del progetto"), &ImpostazioniProgetto::staticClass()},
                         {QStringLiteral("Parametri climatici"), &ParametriClimatici::staticClass()},
                         {QStringLiteral("Elabora le stratigrafie"), &ElencoStratigrafie::staticClass()},
                         {QStringLiteral("Crea report di progetto"), &Report::staticClass()}},
                        parent)
{
    BindingList bindings(this);
    // The navigator does not exist yet. The shell runs the bindings for its name again once it has
    // created it, and that is when the first view arrives.
    bindings.bind("navigatoreAreaDiLavoro.firstView",
                  from("data").map([](const Value& data) { return Value(vista(data)); }, QStringLiteral("vista(data)")));
    bindBarraNavigazione(bindings);
    setupWatchers(*this, this, watcherSetupUtil, QStringLiteral("_views_AreaDiLavoroWatcherSetupUtil"),
                  bindings.bindings(), propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));

    setTitle(QStringLiteral("Progetto"));
    m_altroProgetto = new Button;
    m_altroProgetto->setLabel(QStringLiteral("Apri un altro progetto"));
    m_altroProgetto->addEventListener(MouseEvent::CLICK, makeListener([this](Event& e) { button1_clickHandler(e); }));
    setActionContent({m_altroProgetto});

    for (const BindingPtr& b : _bindings)
        b->execute();
}

AreaDiLavoro::~AreaDiLavoro() = default;

// Without entry data the area opens on the settings; otherwise the data's vistaIniziale gives the
// view class. With ElencoStratigrafie there, schedaDi later finds tab 2.
const Class* AreaDiLavoro::vista(const Value& oggettoIngresso)
{
    trace(QStringLiteral("INGRESSO ") + oggettoIngresso.toString());
    if (oggettoIngresso.isNullish())
        return &ImpostazioniProgetto::staticClass();
    return oggettoIngresso.get(QStringLiteral("vistaIniziale")).asClass();
}

void AreaDiLavoro::button1_clickHandler(Event&)
{
    auto transizione = std::make_shared<SlideViewTransition>();
    transizione->setDirection(ViewTransitionDirection::RIGHT);
    // This is the outer navigator that holds the work area, not the inner one; without it the
    // click does nothing.
    if (ViewNavigator* nav = navigator())
        nav->pushView(&MenuFile::staticClass(), Value::null(), Value::null(), transizione);
}

void AreaDiLavoro::tabBar_creationCompleteHandler(Event&)
{
    // Entered on another tab's view (back from a build-up): that tab is the selected one, and
    // the others open as far as the project allows, by the settings view's own check, so the
    // way back to the settings stays open. Otherwise they stay shut until the settings view
    // finds the project complete.
    const int iniziale = schedaDi(navigatoreAreaDiLavoro()->firstView());
    // Both 0 (settings) and -1 (a view that has no tab) leave the selection as it is.
    if (iniziale > 0)
        mostraScheda(iniziale);
    // The test on iniziale comes first, so the project is examined just when the area was entered
    // on a later tab.
    abilitaSchede(iniziale > 0 && ImpostazioniProgetto::progettoCompleto(dati::Dati::progettoInCorso().get()));
}

void AreaDiLavoro::navigatoreAreaDiLavoro_creationCompleteHandler(Event&)
{
    // Done here and not in the constructor, where the navigator pointer is still null.
    navigatoreAreaDiLavoro()->addEventListener(QStringLiteral("DATIOK"),
                                               makeListener([this](Event& e) { sblocca(e); }));
    navigatoreAreaDiLavoro()->addEventListener(QStringLiteral("DATIKO"),
                                               makeListener([this](Event& e) { blocca(e); }));
}

void AreaDiLavoro::sblocca(Event&)
{
    trace("sbloccato");
    abilitaSchede(true);
}

void AreaDiLavoro::blocca(Event&)
{
    trace("bloccato");
    abilitaSchede(false);
}

} // namespace views
