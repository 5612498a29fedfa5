/*
 * Shows the current project's build-ups in a list and lets the user add one or open the work area.
 * The constructor declares the list's binding and hands over a factory; when the factory runs, it
 * creates the button and the list and feeds the list from the project's collection. Adding opens a
 * name window whose closing event appends a record to that same collection, so the list needs no
 * update of its own. An ELABORA event reaching the list pushes GestioneStratigrafie on the outer
 * navigator.
 */
#include "views/ElencoStratigrafie.h"

#include "views/GestioneStratigrafie.h"
#include "views/Applicazione.h"

#include "finestre/FinestraInput.h"

#include "dati/Dati.h"
#include "tipi/Type_PROGETTO.h"
#include "tipi/Type_Stratigrafia.h"

#include "platform/binding/BindingList.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/containers/TitleWindow.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/core/ClassFactory.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/List.h"
#include "platform/components/navigation/ViewNavigator.h"
#include "platform/components/popups/PopUpManager.h"
#include "platform/core/Trace.h"

using namespace platform;
using dati::Dati;

namespace views {

namespace {

// A navigator as the trace shows it: its class and, when it has one, its id.
QString descrizione(const ViewNavigator* nav)
{
    if (!nav)
        return QStringLiteral("null");
    // Keeps the part after the last dot: "views.ElencoStratigrafie" gives "ElencoStratigrafie",
    // and with the id "a" the trace shows "ElencoStratigrafie#a".
    const QString nome = nav->className().section(QLatin1Char('.'), -1);
    return nav->id().isEmpty() ? nome : nome + QLatin1Char('#') + nav->id();
}

} // namespace

std::unique_ptr<IWatcherSetupUtil2> ElencoStratigrafie::watcherSetupUtil;
// The watcher setup is found by this name, so it has to stay the same here, in setupWatchers below
// and in the watcher class's staticClass.
static const DeclaredWatcherSetupClass<ElencoStratigrafie> elencoStratigrafieWatcherSetup(
    QStringLiteral("_views_ElencoStratigrafieWatcherSetupUtil"));

const Class& ElencoStratigrafie::staticClass()
{
    static const Class c(QStringLiteral("views.ElencoStratigrafie"), &View::staticClass(),
                         [] { return std::make_unique<ElencoStratigrafie>(); });
    return c;
}

const PropertyTable& ElencoStratigrafie::staticProperties()
{
    using C = ElencoStratigrafie;
    // Built once, on the first call, on top of View's own table. The list must be listed here
    // because the binding reaches it by the string "listaStratigrafie".
    static const PropertyTable t = [] {
        PropertyTable p(&View::staticProperties());
        p.prop(QStringLiteral("listaStratigrafie"), PropType::Object, &C::listaStratigrafie, &C::setListaStratigrafie,
               true);
        return p;
    }();
    return t;
}

ElencoStratigrafie::ElencoStratigrafie(QWidget* parent) : View(parent)
{
    BindingList l(this);
    l.bind("listaStratigrafie.dataProvider", staticPath(Dati::classe(), QStringLiteral("progettoInCorso.stratigrafie")));
    setupWatchers(*this, this, watcherSetupUtil, QStringLiteral("_views_ElencoStratigrafieWatcherSetupUtil"),
                  l.bindings(), propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));
    setTitle(QStringLiteral("DettagliProgetto"));
    setActionBarVisible(false);
    setStyle(QStringLiteral("backgroundAlpha"), 1);
    // The factory, not the finished children, is handed over here. listaStratigrafie_i runs the
    // list's bindings itself, so the data reaches the list whenever the factory is called.
    setMxmlContentFactory([this] { return ElencoStratigrafie_Array1_c(); });
    for (const BindingPtr& b : _bindings)
        b->execute();
}

ElencoStratigrafie::~ElencoStratigrafie() = default;

void ElencoStratigrafie::setListaStratigrafie(List* v)
{
    assignProperty(QStringLiteral("listaStratigrafie"), _listaStratigrafie, v);
}

// ---- content ----

QList<UIComponent*> ElencoStratigrafie::ElencoStratigrafie_Array1_c()
{
    m_aggiungi = new Button;
    m_aggiungi->setLabel(QStringLiteral("Aggiungi nuova stratigrafia"));
    m_aggiungi->addEventListener(MouseEvent::CLICK, makeListener([this](Event& e) { button1_clickHandler(e); }));

    auto* colonna = new VGroup;
    colonna->setStyle(QStringLiteral("top"), 20);
    colonna->setStyle(QStringLiteral("bottom"), 20);
    colonna->setStyle(QStringLiteral("left"), 20);
    colonna->setStyle(QStringLiteral("right"), 20);
    colonna->setMxmlContent({m_aggiungi, listaStratigrafie_i()});
    return {colonna};
}

// The order at the end matters: the list is stored through its setter before executeBindings runs,
// because the binding's target path starts at the listaStratigrafie property and would otherwise
// find no list to fill.
List* ElencoStratigrafie::listaStratigrafie_i()
{
    auto* lista = new List;
    lista->setPercentWidth(100);
    lista->setPercentHeight(100);
    // The row renderer lives beside the application class, so it is found by name.
    lista->setItemRenderer(
        ClassFactory::make(classeDellApplicazione(*this, QStringLiteral("RendererStratigrafiaInElenco"))));
    lista->setStyle(QStringLiteral("borderVisible"), true);
    lista->setStyle(QStringLiteral("borderColor"), 0xDDDDDD);
    lista->addEventListener(FlexEvent::CREATION_COMPLETE,
                            makeListener([this](Event& e) { list1_creationCompleteHandler(e); }));
    lista->setId(QStringLiteral("listaStratigrafie"));
    if (!lista->document())
        lista->setDocument(this);
    setListaStratigrafie(lista);
    BindingManager::executeBindings(this, QStringLiteral("listaStratigrafie"), Value(lista));
    return lista;
}

// ---- adding ----

void ElencoStratigrafie::button1_clickHandler(Event&)
{
    // The window opened before is off the screen and nothing else refers to it.
    if (m_finestraNome)
        m_finestraNome->deleteLater();
    // The cast gives null when the window created is no TitleWindow, and the handler then stops.
    // The pointer names the new window from here on; the previous one, marked by deleteLater, is
    // destroyed once control is back in the event loop.
    m_finestraNome = dynamic_cast<TitleWindow*>(
        PopUpManager::createPopUp(this, &finestre::FinestraInput::staticClass(), true));
    if (!m_finestraNome)
        return;
    m_finestraNome->setTitle(QStringLiteral("Nuova stratigrafia"));
    // The pointer is typed as the general TitleWindow, so the message goes in by property name.
    m_finestraNome->set(QStringLiteral("messaggio"), Value(QStringLiteral("Inserire un nome per la stratigrafia")));
    m_finestraNome->addEventListener(finestre::FinestraInput::CHIUDI,
                                     makeListener([this](Event& e) { chiudiFinestraNome(e); }));
    PopUpManager::centerPopUp(m_finestraNome);
}

// Reads the typed name, then takes the window off the screen without destroying it: m_finestraNome
// goes on pointing to it until the next click on the button. A blank name also closes the window,
// and the user is not asked again.
void ElencoStratigrafie::chiudiFinestraNome(Event&)
{
    const auto* campo = m_finestraNome->get(QStringLiteral("campoInput")).as<TextInput>();
    const QString nomeProposto = campo ? campo->text() : QString();
    PopUpManager::removePopUp(m_finestraNome);
    // Blanks alone name nothing; any other name is kept as typed.
    if (nomeProposto.trimmed().isEmpty())
        return;
    auto nuovaStratigrafia = tipi::Type_Stratigrafia::make();
    nuovaStratigrafia->setNomeStratigrafia(nomeProposto);
    // Without a project, or with a project that has no collection, nothing is added and the new
    // record ends with this method.
    if (const auto& progetto = Dati::progettoInCorso(); progetto && progetto->stratigrafie())
        progetto->stratigrafie()->addItem(Value(nuovaStratigrafia));
}

// ---- opening ----

void ElencoStratigrafie::list1_creationCompleteHandler(Event&)
{
    listaStratigrafie()->addEventListener(QStringLiteral("ELABORA"),
                                          makeListener([this](Event& e) { elaboraStratigrafia(e); }));
}

// Reads nothing from the event and passes no data to the pushed view, so the choice of build-up
// does not travel through here. The two traces tell the outer navigator from the one that holds
// this view; without an outer one nothing opens.
void ElencoStratigrafie::elaboraStratigrafia(Event&)
{
    ViewNavigator* generale = navigatoreGenerale(*this);
    trace("Intercettato");
    trace(descrizione(generale));
    trace(descrizione(navigator()));
    if (generale)
        generale->pushView(&GestioneStratigrafie::staticClass());
}

} // namespace views
