/*
 * Edits the current project's name, designer, description, province and municipality, and shows
 * the climate figures of the place chosen. Two-way bindings tie the five inputs to
 * Dati.progettoInCorso, while the choosers' lists and the climate summary flow one way, from data
 * to screen. A chosen province asks the service for its municipalities, and a chosen municipality
 * asks for its figures. Edits of the name and updates of the zone line lead to the completeness
 * check, which dispatches DATIOK or DATIKO.
 */
#include "views/ImpostazioniProgetto.h"

#include "dati/Dati.h"
#include "dati/IO.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/binding/BindingList.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/controls/Image.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/SolidColorStroke.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ComboBox.h"
#include "platform/core/Trace.h"

using namespace platform;
using dati::Dati;

namespace views {

namespace {

// A caption followed by the plain text of a value: the mapping of a summary line.
std::function<Value(const Value&)> riga(const char* didascalia)
{
    // The caption is decoded once and copied into the mapping, which outlives this call. With the
    // caption "Gradi giorno: " and the value 2400 the line reads "Gradi giorno: 2400".
    const QString testo = QString::fromUtf8(didascalia);
    return [testo](const Value& v) { return Value(testo + v.toString()); };
}

} // namespace

std::unique_ptr<IWatcherSetupUtil2> ImpostazioniProgetto::watcherSetupUtil;
// The watcher setup is found by this name, so it has to stay the same here, in setupWatchers below
// and in the watcher class.
static const DeclaredWatcherSetupClass<ImpostazioniProgetto> impostazioniProgettoWatcherSetup(
    QStringLiteral("_views_ImpostazioniProgettoWatcherSetupUtil"));

const Class& ImpostazioniProgetto::staticClass()
{
    static const Class c(QStringLiteral("views.ImpostazioniProgetto"), &View::staticClass(),
                         [] { return std::make_unique<ImpostazioniProgetto>(); });
    return c;
}

const PropertyTable& ImpostazioniProgetto::staticProperties()
{
    using C = ImpostazioniProgetto;
    static const PropertyTable t = [] {
        PropertyTable p(&View::staticProperties());
        p.prop(QStringLiteral("ProgettoNome"), PropType::Object, &C::ProgettoNome, &C::setProgettoNome, true);
        p.prop(QStringLiteral("ProgettoProgettista"), PropType::Object, &C::ProgettoProgettista,
               &C::setProgettoProgettista, true);
        p.prop(QStringLiteral("ProgettoDescrizione"), PropType::Object, &C::ProgettoDescrizione,
               &C::setProgettoDescrizione, true);
        p.prop(QStringLiteral("ProgettoProvincia"), PropType::Object, &C::ProgettoProvincia, &C::setProgettoProvincia,
               true);
        p.prop(QStringLiteral("ProgettoComune"), PropType::Object, &C::ProgettoComune, &C::setProgettoComune, true);
        // The group and the six labels get a getter and no setter. Their property names carry a
        // leading underscore that the members lack, and the binding targets below use the
        // underscored form.
        p.add(propertyOf<C>("_ImpostazioniProgetto_Group1", PropType::Object,
                            [](const C& c) { return Value(c.ImpostazioniProgetto_Group1); }));
        const std::pair<const char*, Label* C::*> righe[] = {
            {"_ImpostazioniProgetto_Label6", &C::ImpostazioniProgetto_Label6},
            {"_ImpostazioniProgetto_Label7", &C::ImpostazioniProgetto_Label7},
            {"_ImpostazioniProgetto_Label8", &C::ImpostazioniProgetto_Label8},
            {"_ImpostazioniProgetto_Label9", &C::ImpostazioniProgetto_Label9},
            {"_ImpostazioniProgetto_Label10", &C::ImpostazioniProgetto_Label10},
            {"_ImpostazioniProgetto_Label11", &C::ImpostazioniProgetto_Label11},
        };
        for (const auto& [nome, campo] : righe) {
            // The member pointer is captured, not a label: it is applied to the instance at each
            // read, so the table can be built before the labels exist.
            p.add(propertyOf<C>(QString::fromLatin1(nome), PropType::Object,
                                [campo](const C& c) { return Value(c.*campo); }));
        }
        return p;
    }();
    return t;
}

ImpostazioniProgetto::ImpostazioniProgetto(QWidget* parent) : View(parent)
{
    // The bindings are declared before the content exists. The methods that create the controls
    // run the bindings of their own id again, so each control gets its values when it is built.
    const std::vector<BindingPtr> bindings = ImpostazioniProgetto_bindingsSetup();
    setupWatchers(*this, this, watcherSetupUtil, QStringLiteral("_views_ImpostazioniProgettoWatcherSetupUtil"),
                  bindings, propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));
    setTitle(QStringLiteral("DettagliProgetto"));
    setActionBarVisible(false);
    setStyle(QStringLiteral("backgroundAlpha"), 1);
    setMxmlContentFactory([this] { return ImpostazioniProgetto_Array1_c(); });
    for (const BindingPtr& b : _bindings)
        b->execute();
}

ImpostazioniProgetto::~ImpostazioniProgetto() = default;

// Declares the forward bindings first and keeps the five that belong to inputs, because reverse
// needs the forward binding it is to mirror. A new editable field needs both steps; with the
// forward one alone, what the user types would not reach the project.
std::vector<BindingPtr> ImpostazioniProgetto::ImpostazioniProgetto_bindingsSetup()
{
    const BindingPath progetto = staticPath(Dati::classe(), QStringLiteral("progettoInCorso"));
    const BindingPath clima = progetto / QStringLiteral("datiGeoClimatici");
    BindingList l(this);
    // The three texts, project to input.
    const BindingPtr nome = l.bind("ProgettoNome.text", progetto / QStringLiteral("nomeProgetto"));
    const BindingPtr progettista = l.bind("ProgettoProgettista.text", progetto / QStringLiteral("nomeProgettista"));
    const BindingPtr descrizione =
        l.bind("ProgettoDescrizione.text", progetto / QStringLiteral("descrizioneProgetto"));
    // The choosers' lists and selections.
    l.bind("ProgettoProvincia.dataProvider", staticPath(Dati::classe(), QStringLiteral("elencoProvince")));
    // The selection names an item of the list bound just above it, so the list is declared first;
    // the municipality below follows the same order.
    const BindingPtr provincia = l.bind("ProgettoProvincia.selectedItem", progetto / QStringLiteral("provincia"));
    l.bind("ProgettoComune.dataProvider", staticPath(Dati::classe(), QStringLiteral("elencoComuni")));
    const BindingPtr comune = l.bind("ProgettoComune.selectedItem", progetto / QStringLiteral("comune"));
    // The climate summary.
    l.bind("_ImpostazioniProgetto_Group1.visible", from(clima / QStringLiteral("zona")).map([](const Value& zona) {
        // The zone "-" marks a climate record without figures: the summary box is hidden for it
        // and shown for a zone such as "E". progettoCompleto tests the same mark, so the two have
        // to change together.
        return Value(zona.toString() != QLatin1String("-"));
    }));
    l.bind("_ImpostazioniProgetto_Label6.text", from(clima / QStringLiteral("zona")).map(riga("Zona climatica: ")));
    l.bind("_ImpostazioniProgetto_Label7.text", from(clima / QStringLiteral("gradi")).map(riga("Gradi giorno: ")));
    l.bind("_ImpostazioniProgetto_Label8.text", from(clima / QStringLiteral("gradiente")).map(riga("Gradiente: ")));
    l.bind("_ImpostazioniProgetto_Label9.text",
           from(clima / QStringLiteral("latitudine")).map(riga("Latitudine provincia: ")));
    l.bind("_ImpostazioniProgetto_Label10.text",
           from(clima / QStringLiteral("altitudineprovincia")).map(riga("Altitudine provincia: ")));
    l.bind("_ImpostazioniProgetto_Label11.text",
           from(clima / QStringLiteral("altitudinecomune")).map(riga("Altitudine comune: ")));
    // The back directions, control to project; the project side of each pair is primary.
    l.reverse(nome);
    l.reverse(progettista);
    l.reverse(descrizione);
    l.reverse(provincia);
    l.reverse(comune);
    return l.bindings();
}

// These setters are also passed as member pointers to campoTesto and sceltaLuogo, which store each
// new control through them.
void ImpostazioniProgetto::setProgettoNome(TextInput* v) { assignProperty(QStringLiteral("ProgettoNome"), _ProgettoNome, v); }
void ImpostazioniProgetto::setProgettoProgettista(TextInput* v)
{
    assignProperty(QStringLiteral("ProgettoProgettista"), _ProgettoProgettista, v);
}
void ImpostazioniProgetto::setProgettoDescrizione(TextInput* v)
{
    assignProperty(QStringLiteral("ProgettoDescrizione"), _ProgettoDescrizione, v);
}
void ImpostazioniProgetto::setProgettoProvincia(ComboBox* v)
{
    assignProperty(QStringLiteral("ProgettoProvincia"), _ProgettoProvincia, v);
}
void ImpostazioniProgetto::setProgettoComune(ComboBox* v)
{
    assignProperty(QStringLiteral("ProgettoComune"), _ProgettoComune, v);
}

// ---- content ----

QList<UIComponent*> ImpostazioniProgetto::ImpostazioniProgetto_Array1_c()
{
    auto* spazio = new Spacer;
    spazio->setWidth(20);

    m_immagine = new Image;
    m_immagine->setSource(Value(QStringLiteral("assets/regioni climatiche.jpg")));
    // "zoom" fills the whole area and keeps the picture's proportions, so its edges may be cut
    // off.
    m_immagine->setScaleMode(QStringLiteral("zoom"));
    m_immagine->setPercentWidth(100);
    m_immagine->setPercentHeight(100);

    auto* riga = new HGroup;
    riga->setStyle(QStringLiteral("top"), 20);
    riga->setStyle(QStringLiteral("bottom"), 20);
    riga->setStyle(QStringLiteral("left"), 20);
    riga->setStyle(QStringLiteral("right"), 20);
    // The row keeps to the margins whatever the form column needs: a taller column (the
    // service's line shown) runs on below, and the picture beside it does not follow.
    riga->setMinHeight(0);
    riga->setMxmlContent({colonnaModulo(), spazio, m_immagine});
    return {riga};
}

// Creates the five inputs with their listeners, then stacks them under their captions, with the
// notice and the climate box last.
UIComponent* ImpostazioniProgetto::colonnaModulo()
{
    // Puts a caption over a field, and a note under it when one is given. `limitata` caps the
    // width at 300, which the column's own width already equals.
    auto voce = [](const QString& titolo, UIComponent* campo, bool limitata, UIComponent* nota = nullptr) {
        auto* g = new VGroup;
        g->setPercentWidth(100);
        if (limitata)
            g->setMaxWidth(300);
        QList<UIComponent*> figli{new Label(titolo), campo};
        if (nota)
            figli.append(nota);
        g->setMxmlContent(figli);
        return g;
    };

    TextInput* nome = campoTesto(QStringLiteral("ProgettoNome"), &ImpostazioniProgetto::setProgettoNome);
    nome->addEventListener(Event::CHANGE, makeListener([this](Event& e) { ProgettoNome_changeHandler(e); }));
    TextInput* progettista =
        campoTesto(QStringLiteral("ProgettoProgettista"), &ImpostazioniProgetto::setProgettoProgettista);
    TextInput* descrizione =
        campoTesto(QStringLiteral("ProgettoDescrizione"), &ImpostazioniProgetto::setProgettoDescrizione);

    ComboBox* provincia = sceltaLuogo(QStringLiteral("ProgettoProvincia"), &ImpostazioniProgetto::setProgettoProvincia,
                                      [](ComboBox* c) {
                                          // The closed field and the rows show name and code
                                          // together, as NomeETarga joins them; the municipalities
                                          // need a single field and use setLabelField instead.
                                          c->setLabelFunction(Value::function([](const Value&, const ValueList& args) {
                                              return Value(NomeETarga(args.value(0)));
                                          }));
                                      });
    provincia->addEventListener(IndexChangeEvent::CHANGE,
                                makeListener([this](Event& e) { ProgettoProvincia_changeHandler(e); }));
    // The same item chosen again after a failure asks again at once.
    provincia->addEventListener(ComboBox::RESELECT, makeListener([this](Event& e) {
                                    // Choosing the same item raises no index change, so after a
                                    // failed request this is the way to try again. When the last
                                    // request for the municipalities did not fail, reselecting
                                    // asks nothing.
                                    if (dati::IO::fallita(dati::IO::Richiesta::ElencoComuni))
                                        ProgettoProvincia_changeHandler(e);
                                }));
    ComboBox* comune = sceltaLuogo(QStringLiteral("ProgettoComune"), &ImpostazioniProgetto::setProgettoComune,
                                   [](ComboBox* c) { c->setLabelField(QStringLiteral("comune")); });
    comune->addEventListener(IndexChangeEvent::CHANGE,
                             makeListener([this](Event& e) { ProgettoComune_changeHandler(e); }));
    comune->addEventListener(ComboBox::RESELECT, makeListener([this](Event& e) {
                                 // The same retry for the municipality, tied to the request for
                                 // its figures.
                                 if (dati::IO::fallita(dati::IO::Richiesta::DatiComune))
                                     ProgettoComune_changeHandler(e);
                             }));

    auto* colonna = new VGroup;
    colonna->setWidth(300);
    colonna->setGap(20);
    colonna->setMxmlContent({
        voce(QStringLiteral("Nome del progetto"), nome, true),
        voce(QStringLiteral("Nome del progettista"), progettista, true),
        voce(QStringLiteral("Descrizione del progetto"), descrizione, false),
        voce(QStringLiteral("Provincia"), provincia, true),
        // The service's line stands under the last choice it concerns, within that field's
        // own gap.
        voce(QStringLiteral("Comune"), comune, true, rigaAvviso()),
        ImpostazioniProgetto_Group1_i(),
    });
    return colonna;
}

// Creates a text input and registers it with the view. It has to be stored through the setter
// before executeBindings runs, since the bindings for this id reach the input through the property
// of that name.
TextInput* ImpostazioniProgetto::campoTesto(const QString& id, void (ImpostazioniProgetto::*setter)(TextInput*))
{
    auto* input = new TextInput;
    input->setPercentWidth(100);
    input->setId(id);
    if (!input->document())
        input->setDocument(this);
    (this->*setter)(input);
    BindingManager::executeBindings(this, id, Value(input));
    return input;
}

// Works as campoTesto does for a chooser, with one step more: `imposta` sets how items are
// labelled before the bindings bring in the list and the selection.
ComboBox* ImpostazioniProgetto::sceltaLuogo(const QString& id, void (ImpostazioniProgetto::*setter)(ComboBox*),
                                            const std::function<void(ComboBox*)>& imposta)
{
    auto* combo = new ComboBox;
    combo->setPercentWidth(100);
    imposta(combo);
    combo->setId(id);
    if (!combo->document())
        combo->setDocument(this);
    (this->*setter)(combo);
    BindingManager::executeBindings(this, id, Value(combo));
    return combo;
}

// Creates one line of the climate summary. `field` is the view's own member, passed by reference:
// it must be filled before executeBindings, because the property getter reads that member to find
// the binding's target.
Label* ImpostazioniProgetto::rigaRiepilogo(const QString& id, Label*& field)
{
    auto* l = new Label;
    l->setId(id);
    if (!l->document())
        l->setDocument(this);
    field = l;
    BindingManager::executeBindings(this, id, Value(l));
    return l;
}

Group* ImpostazioniProgetto::ImpostazioniProgetto_Group1_i()
{
    auto* cornice = new Rect;
    cornice->setPercentWidth(100);
    cornice->setPercentHeight(100);
    cornice->setStroke(SolidColorStroke::make(0xDDDDDD));

    Label* zona = rigaRiepilogo(QStringLiteral("_ImpostazioniProgetto_Label6"), ImpostazioniProgetto_Label6);
    // The zone line is updated when a climate record arrives, so listening here repeats the
    // completeness check without any action by the user. Other updates of the label trigger it
    // too, which does no harm to the result because the check only reads the project.
    zona->addEventListener(FlexEvent::UPDATE_COMPLETE,
                           makeListener([this](Event& e) { label1_valueCommitHandler(e); }));
    auto* righe = new VGroup;
    righe->setStyle(QStringLiteral("top"), 15);
    righe->setStyle(QStringLiteral("bottom"), 15);
    righe->setStyle(QStringLiteral("left"), 15);
    righe->setStyle(QStringLiteral("right"), 15);
    righe->setGap(15);
    righe->setMxmlContent({
        zona,
        rigaRiepilogo(QStringLiteral("_ImpostazioniProgetto_Label7"), ImpostazioniProgetto_Label7),
        rigaRiepilogo(QStringLiteral("_ImpostazioniProgetto_Label8"), ImpostazioniProgetto_Label8),
        rigaRiepilogo(QStringLiteral("_ImpostazioniProgetto_Label9"), ImpostazioniProgetto_Label9),
        rigaRiepilogo(QStringLiteral("_ImpostazioniProgetto_Label10"), ImpostazioniProgetto_Label10),
        rigaRiepilogo(QStringLiteral("_ImpostazioniProgetto_Label11"), ImpostazioniProgetto_Label11),
    });

    auto* box = new Group;
    box->setPercentWidth(100);
    box->setPercentHeight(100);
    // The frame comes first so that it is drawn behind the rows; it fills the box while the rows
    // keep 15 from its edges.
    box->setMxmlContent({cornice, righe});
    box->setId(QStringLiteral("_ImpostazioniProgetto_Group1"));
    if (!box->document())
        box->setDocument(this);
    // Stored before the bindings run, as in rigaRiepilogo, so that the visibility binding finds
    // the box.
    ImpostazioniProgetto_Group1 = box;
    BindingManager::executeBindings(this, QStringLiteral("_ImpostazioniProgetto_Group1"),
                                    Value(box));
    return box;
}

Label* ImpostazioniProgetto::rigaAvviso()
{
    m_avviso = new Label;
    m_avviso->setPercentWidth(100);
    m_avviso->setStyle(QStringLiteral("color"), 0xE00023);
    m_avviso->setStyle(QStringLiteral("fontWeight"), QStringLiteral("bold"));
    // Weak: the view's end ends the listener.
    m_avvisoCambiato = makeListener([this](Event& e) {
        // The dispatcher reports changes of Dati's static properties in general, so those with
        // another name are skipped. The cast relies on PROPERTY_CHANGE events being
        // PropertyChangeEvent objects.
        if (static_cast<PropertyChangeEvent&>(e).property() == QLatin1String("avvisoServizio"))
            mostraAvviso();
    });
    // The last argument makes the registration weak, so m_avvisoCambiato is what keeps the
    // listener alive; held in a local variable alone, it would be gone when this method returns.
    Dati::staticEventDispatcher()->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, m_avvisoCambiato, false, 0,
                                                    true);
    // A notice set before this view was built raises no further event, so the current text is
    // shown at once.
    mostraAvviso();
    return m_avviso;
}

// Takes the text from Dati rather than from the event, so it serves both the listener and the
// first showing. An empty text means there is no notice.
void ImpostazioniProgetto::mostraAvviso()
{
    const QString& testo = Dati::avvisoServizio();
    m_avviso->setText(testo);
    // Out of the layout while hidden: the form does not move.
    m_avviso->setVisible(!testo.isEmpty());
    m_avviso->setIncludeInLayout(!testo.isEmpty());
}

// ---- handlers ----

QString ImpostazioniProgetto::NomeETarga(const Value& item)
{
    // An item with provincia "Torino" and targa "TO" gives "Torino (TO)".
    return item.get(QStringLiteral("provincia")).toString() + QStringLiteral(" (") +
           item.get(QStringLiteral("targa")).toString() + QStringLiteral(")");
}

// Starts the first of two requests: it loads the municipalities of the chosen province. Without a
// list or a chooser it does nothing, and the figures already shown stay.
void ImpostazioniProgetto::ProgettoProvincia_changeHandler(Event&)
{
    const auto& elenco = Dati::elencoProvince();
    if (!elenco || !ProgettoProvincia())
        return;
    // A typed text that matches no item selects nothing: no request.
    const Value item = elenco->getItemAt(ProgettoProvincia()->selectedIndex());
    if (!item.isObject())
        return;
    // The figures belong to the municipality of the previous province: they go at once.
    dati::IO::nessunDatoComune();
    // The request goes by the province's code, "TO" for instance, and not by the text shown in the
    // field.
    dati::IO::ottieniElencoComuni(item.get(QStringLiteral("targa")).toString());
}

// Starts the second request, for the figures of the chosen municipality. Unlike the province
// handler, it clears the figures when the choice matches no item, so the summary cannot describe a
// place that is no longer selected.
void ImpostazioniProgetto::ProgettoComune_changeHandler(Event&)
{
    const auto& elenco = Dati::elencoComuni();
    if (!elenco || !ProgettoComune())
        return;
    const Value item = elenco->getItemAt(ProgettoComune()->selectedIndex());
    if (!item.isObject()) {
        // No such municipality: no figures either, rather than the previous one's.
        dati::IO::nessunDatoComune();
        return;
    }
    // The list's own province: names repeat across provinces.
    dati::IO::ottieniDatiComune(item.get(QStringLiteral("comune")).toString(), dati::IO::targaElencoComuni());
}

// Attached to the zone line's UPDATE_COMPLETE, so it runs after the label has been updated and not
// only when its value changes.
void ImpostazioniProgetto::label1_valueCommitHandler(Event&)
{
    verificaDatiNecessari();
}

// The check reads the name from the project and not from the input, so it counts on the back
// binding having copied the typed text by then.
void ImpostazioniProgetto::ProgettoNome_changeHandler(Event&)
{
    verificaDatiNecessari();
}

// The pointer is tested first, so null simply gives false. A project named "Casa" with zone "E" is
// complete; with zone "-" or an empty name it is not.
bool ImpostazioniProgetto::progettoCompleto(const tipi::Type_PROGETTO* p)
{
    // Without a project or a climate record the project cannot be complete.
    return p && !p->nomeProgetto().isEmpty() && p->datiGeoClimatici() &&
           p->datiGeoClimatici()->zona() != QLatin1String("-");
}

// Each call dispatches exactly one of the two events and keeps no memory of the last answer, so
// listeners must accept the same event several times in a row.
void ImpostazioniProgetto::verificaDatiNecessari()
{
    const auto& p = Dati::progettoInCorso();
    // Without a project an empty text is traced, and the check below then takes the DATIKO branch.
    trace(p ? p->nomeProgetto() : QString());
    if (progettoCompleto(p.get())) {
        trace("Ok, vado a sbloccare");
        // The two flags make the event bubble and leave it not cancelable: containers above this
        // view can listen for it without knowing the view, but cannot veto it. DATIKO is built the
        // same way.
        Event ok(QStringLiteral("DATIOK"), true, false);
        dispatchEvent(ok);
    } else {
        Event ko(QStringLiteral("DATIKO"), true, false);
        dispatchEvent(ko);
    }
}

} // namespace views
