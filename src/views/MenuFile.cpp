/*
 * Builds the project menu and handles its three actions: new project, logout and a selection in
 * the list. The constructor makes the logout button at once and leaves the rest to a content
 * factory, which reaches MenuFile_Panel1_i through MenuFile_Array1_c. A new project is first
 * stored as the current one in dati::Dati, then prepared by dati::IO, and only then is the work
 * area pushed, so the views opened there find it through that shared state rather than through an
 * argument.
 */
#include "views/MenuFile.h"

#include "views/AreaDiLavoro.h"
#include "views/FinestraProgetti.h"
#include "views/Login.h"

#include "dati/Dati.h"
#include "dati/IO.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/binding/BindingManager.h"
#include "platform/collections/ArrayCollection.h"
#include "platform/components/containers/Panel.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/List.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/navigation/ViewNavigator.h"
#include "platform/core/Trace.h"

using namespace platform;

namespace views {

const Class& MenuFile::staticClass()
{
    static const Class c(QStringLiteral("views.MenuFile"), &View::staticClass(),
                         [] { return std::make_unique<MenuFile>(); });
    return c;
}

const PropertyTable& MenuFile::staticProperties()
{
    // Copies the entries of View before adding its own, so a lookup here also finds the inherited
    // properties.
    static const PropertyTable t = [] {
        PropertyTable p(&View::staticProperties());
        p.prop(QStringLiteral("finestraProgetti"), PropType::Object, &MenuFile::finestraProgetti,
               &MenuFile::setFinestraProgetti, true);
        return p;
    }();
    return t;
}

MenuFile::MenuFile(QWidget* parent) : View(parent)
{
    setTitle(QStringLiteral("Seleziona il progetto di lavoro"));
    // Made here and not in the factory because it goes into the action content, apart from the
    // panel. So pulsanteLogout is valid right after construction, while pulsanteNuovoProgetto and
    // elencoProgetti return null until the factory has run.
    m_logout = new Button;
    m_logout->setLabel(QStringLiteral("Logout"));
    m_logoutClick = makeListener([this](Event& e) { button2_clickHandler(e); });
    m_logout->addEventListener(MouseEvent::CLICK, m_logoutClick);
    setActionContent({m_logout});
    setStyle(QStringLiteral("backgroundAlpha"), 0);
    setStyle(QStringLiteral("contentBackgroundAlpha"), 0);
    setMxmlContentFactory([this] { return MenuFile_Array1_c(); });
}

MenuFile::~MenuFile() = default;

void MenuFile::setFinestraProgetti(Panel* v)
{
    assignProperty(QStringLiteral("finestraProgetti"), _finestraProgetti, v);
}

QList<UIComponent*> MenuFile::MenuFile_Array1_c()
{
    return {MenuFile_Panel1_i()};
}

Panel* MenuFile::MenuFile_Panel1_i()
{
    auto label = [](const QString& text) {
        auto* l = new Label;
        l->setText(text);
        return l;
    };

    m_nuovo = new Button;
    m_nuovo->setLabel(QStringLiteral("NUOVO PROGETTO"));
    m_nuovoClick = makeListener([this](Event& e) { button1_clickHandler(e); });
    m_nuovo->addEventListener(MouseEvent::CLICK, m_nuovoClick);

    // Nothing is saved anywhere: the entries are fixed texts.
    ValueList entries;
    // Three passes over four names give 12 entries, each name appearing three times: index 0, 4
    // and 8 are all "Flash". An entry's text therefore doesn't identify its row.
    for (int i = 0; i < 3; ++i) {
        for (const char* name : {"Flash", "Director", "Dreamweaver", "ColdFusion"})
            entries.append(Value(name));
    }
    auto collection = std::make_shared<ArrayCollection>();
    collection->setSource(Array::make(entries));

    m_list = new List;
    m_list->setPercentWidth(100);
    m_list->setPercentHeight(100);
    m_list->setStyle(QStringLiteral("borderVisible"), true);
    m_list->setStyle(QStringLiteral("borderColor"), 0xDDDDDD);
    m_list->setDataProvider(collection);
    // Connected after the data provider is set, so a change event sent during that call would not
    // reach the handler.
    m_listChange = makeListener([this](Event& e) { list1_changeHandler(e); });
    m_list->addEventListener(IndexChangeEvent::CHANGE, m_listChange);

    auto* group = new VGroup;
    group->setStyle(QStringLiteral("top"), 20);
    group->setStyle(QStringLiteral("bottom"), 20);
    group->setStyle(QStringLiteral("left"), 20);
    group->setStyle(QStringLiteral("right"), 20);
    group->setMxmlContent({label(QStringLiteral("Seleziona un progetto salvato oppure crea un nuovo progetto")),
                           new Spacer, m_nuovo, new Spacer, new Spacer,
                           label(QStringLiteral("Elenco dei progetti salvati:")), new Spacer, m_list});

    auto* panel = makeFinestraProgetti(group, 0.3, 10);
    panel->setId(QStringLiteral("finestraProgetti"));
    if (!panel->document())
        panel->setDocument(this);
    // Stored before the bindings run, so that they see the new panel when they read
    // finestraProgetti.
    setFinestraProgetti(panel);
    BindingManager::executeBindings(this, QStringLiteral("finestraProgetti"), Value(panel));
    return panel;
}

void MenuFile::button1_clickHandler(Event&)
{
    trace("Nuovo progetto");
    // Replaces the current project before anything else uses it. The work area's controls are
    // bound to the current project, so pushing the view first would show them the previous one.
    dati::Dati::setProgettoInCorso(tipi::Type_PROGETTO::make());
    // No municipality without its province.
    dati::IO::nuovoProgetto();
    vaiProgetto();
}

void MenuFile::vaiProgetto()
{
    // With no navigator the view stays as it is, but the project set by button1_clickHandler
    // remains the current one.
    if (ViewNavigator* nav = navigator())
        nav->pushView(&AreaDiLavoro::staticClass(), Value::null(), Value::null(), nullptr);
}

// Logout pushes a fresh Login instead of popping back to an earlier one, so its fields start
// empty. The current project in dati::Dati is not touched here.
void MenuFile::button2_clickHandler(Event&)
{
    auto transition = std::make_shared<SlideViewTransition>();
    // Given only for this move; the step to the work area passes a null transition.
    transition->setDirection(ViewTransitionDirection::RIGHT);
    if (ViewNavigator* nav = navigator())
        nav->pushView(&Login::staticClass(), Value::null(), Value::null(), transition);
}

// A selection writes a trace line and changes neither the current project nor the view.
void MenuFile::list1_changeHandler(Event&)
{
    trace("Selezionato progetto esistente");
}

} // namespace views
