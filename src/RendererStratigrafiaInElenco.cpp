/*
 * Shows one Type_Stratigrafia record as a list row: its name and transmittance, a chooser for the
 * wall type, one for the surroundings, and buttons. The constructor declares the bindings before
 * it sets the content, because each label and chooser runs the bindings of its id as it is
 * created. Values flow from `data` to the parts, and the choosers' indexes flow back into the
 * record through a check against the lists in Dati. A chooser left without a selection is filled
 * again from the record. "Elabora" hands the record over through Dati and then dispatches an
 * event.
 */
#include "RendererStratigrafiaInElenco.h"

#include "views/ElenchiFissi.h"

#include "dati/Dati.h"
#include "tipi/Type_Stratigrafia.h"

#include "platform/binding/BindingList.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/Line.h"
#include "platform/components/graphics/SolidColorStroke.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ComboBox.h"
#include "platform/core/Trace.h"

using namespace platform;
using dati::Dati;

namespace {

// Writes a chooser's index into the row's record, only when it names an entry of `elenco`.
Binding::Writer scriviIndice(RendererStratigrafiaInElenco* riga, void (tipi::Type_Stratigrafia::*setter)(int),
                             const std::shared_ptr<Array>& (*elenco)())
{
    // The record is looked up at each write rather than captured, so a row that has been given
    // another record writes to the current one. The shared pointer keeps it alive during the
    // setter. False means that nothing was written: the row has no record, or the index names no
    // entry.
    return [riga, setter, elenco](const Value& v) {
        auto record = riga->data().asSharedOf<tipi::Type_Stratigrafia>();
        const std::optional<int> voce = views::voceDellElenco(v, *elenco());
        if (!record || !voce)
            return false;
        ((*record).*setter)(*voce);
        return true;
    };
}

} // namespace

std::unique_ptr<IWatcherSetupUtil2> RendererStratigrafiaInElenco::_watcherSetupUtil;
// The same name is passed to setupWatchers in the bindings setup; change the two together.
static const DeclaredWatcherSetupClass<RendererStratigrafiaInElenco> rendererStratigrafiaInElencoWatcherSetup(
    QStringLiteral("_RendererStratigrafiaInElencoWatcherSetupUtil"));

const Class& RendererStratigrafiaInElenco::staticClass()
{
    // Built on the first call, so it does not depend on the order in which the static objects of
    // different sources are initialised.
    static const Class c(QStringLiteral("RendererStratigrafiaInElenco"), &ItemRenderer::staticClass(),
                         [] { return std::make_unique<RendererStratigrafiaInElenco>(); });
    return c;
}

const PropertyTable& RendererStratigrafiaInElenco::staticProperties()
{
    using C = RendererStratigrafiaInElenco;
    static const PropertyTable t = [] {
        // Starts from the base renderer's table and adds the names that the binding paths use,
        // leading underscore included: a part renamed here must be renamed in its id and its paths
        // too. The labels have a getter only, while the choosers can also be set.
        PropertyTable p(&ItemRenderer::staticProperties());
        p.prop(QStringLiteral("_RendererStratigrafiaInElenco_ComboBox1"), PropType::Object,
               &C::RendererStratigrafiaInElenco_ComboBox1, &C::setRendererStratigrafiaInElenco_ComboBox1, true);
        p.prop(QStringLiteral("_RendererStratigrafiaInElenco_ComboBox2"), PropType::Object,
               &C::RendererStratigrafiaInElenco_ComboBox2, &C::setRendererStratigrafiaInElenco_ComboBox2, true);
        p.add(propertyOf<C>("_RendererStratigrafiaInElenco_Label1", PropType::Object, [](const C& c) {
            return Value(c.RendererStratigrafiaInElenco_Label1);
        }));
        p.add(propertyOf<C>("_RendererStratigrafiaInElenco_Label2", PropType::Object, [](const C& c) {
            return Value(c.RendererStratigrafiaInElenco_Label2);
        }));
        // The name binding can deliver null, which the setter turns into an empty tool tip.
        p.add(propertyOf<C>(
            "toolTip", PropType::String, [](const C& c) { return Value(c.toolTip()); },
            [](C& c, const Value& v) { c.setToolTip(v.isNullish() ? QString() : v.toString()); }));
        return p;
    }();
    return t;
}

// Shared by all rows. The constructor passes it to setupWatchers, so it has to be set before the
// rows that are to use it are built.
void RendererStratigrafiaInElenco::setWatcherSetupUtil(std::unique_ptr<IWatcherSetupUtil2> util)
{
    _watcherSetupUtil = std::move(util);
}

RendererStratigrafiaInElenco::RendererStratigrafiaInElenco(QWidget* parent) : ItemRenderer(parent)
{
    RendererStratigrafiaInElenco_bindingsSetup();
    setMxmlContent({RendererStratigrafiaInElenco_SkinnableContainer1_i()});
    // Runs every binding once more on the finished row. This also reaches the tool tip, which
    // belongs to the row itself and so is not covered by the per-id runs in etichetta and scelta.
    for (const BindingPtr& b : _bindings)
        b->execute();
}

RendererStratigrafiaInElenco::~RendererStratigrafiaInElenco() = default;

void RendererStratigrafiaInElenco::RendererStratigrafiaInElenco_bindingsSetup()
{
    const BindingPath pareti = staticPath(Dati::classe(), QStringLiteral("TIPIPARETI")).unwatched();
    const BindingPath ambienti = staticPath(Dati::classe(), QStringLiteral("AMBIENTICIRCOSTANTI")).unwatched();
    auto elenco = [](const Value& testi) { return Value(ArrayList::make(testi.asSharedOf<Array>())); };

    // Keeps a missing name null instead of turning it into text.
    auto nome = [](const Value& n) { return Value(n.toStringOrNull()); };

    BindingList l(this);
    l.bind("_RendererStratigrafiaInElenco_Label1.text", from("data.nomeStratigrafia").map(nome));
    // The name shows on one line; the row's tool tip holds it whole.
    l.bind("toolTip", from("data.nomeStratigrafia").map(nome));
    l.bind("_RendererStratigrafiaInElenco_Label2.text", from("data.trasmittanzaTermica").map([](const Value& u) {
        return Value(QStringLiteral("Trasmittanza: ") + Value(u.toNumber()).toString());
    }));
    // Kept in a member for two uses: bindBack below pairs it with the opposite direction, and
    // ripristina runs it again when the chooser has lost its selection.
    m_tipoAScelta = l.bind("_RendererStratigrafiaInElenco_ComboBox1.selectedIndex",
                           from("data.tipoDiParete").map([](const Value& i) { return Value(i.toInt32()); }));
    l.bind("_RendererStratigrafiaInElenco_ComboBox1.dataProvider", from(pareti).map(elenco));
    m_ambienteAScelta = l.bind("_RendererStratigrafiaInElenco_ComboBox2.selectedIndex",
                               from("data.ambienteCircostante").map([](const Value& i) { return Value(i.toInt32()); }));
    l.bind("_RendererStratigrafiaInElenco_ComboBox2.dataProvider", from(ambienti).map(elenco));
    // The way back goes through scriviIndice instead of a plain property write, so a chooser
    // without a selection cannot overwrite the index stored in the record.
    l.bindBack(to(QStringLiteral("data.tipoDiParete"),
                  scriviIndice(this, &tipi::Type_Stratigrafia::setTipoDiParete, &Dati::TIPIPARETI)),
               "_RendererStratigrafiaInElenco_ComboBox1.selectedIndex", m_tipoAScelta);
    l.bindBack(to(QStringLiteral("data.ambienteCircostante"),
                  scriviIndice(this, &tipi::Type_Stratigrafia::setAmbienteCircostante, &Dati::AMBIENTICIRCOSTANTI)),
               "_RendererStratigrafiaInElenco_ComboBox2.selectedIndex", m_ambienteAScelta);

    // Comes last, since it takes the list of all the bindings declared above.
    setupWatchers(*this, this, _watcherSetupUtil, QStringLiteral("_RendererStratigrafiaInElencoWatcherSetupUtil"),
                  l.bindings(), propertyGetterOf(this));
}

void RendererStratigrafiaInElenco::setItemIndex(int index)
{
    // A negative index means that the row stands for no item, so its record is let go. With null
    // data scriviIndice refuses to write and ripristina returns early, so an unused row cannot
    // alter the record it showed before.
    ItemRenderer::setItemIndex(index);
    if (index < 0 && !data().isNullish())
        setData(Value::null());
}

void RendererStratigrafiaInElenco::setRendererStratigrafiaInElenco_ComboBox1(ComboBox* v)
{
    assignProperty(QStringLiteral("_RendererStratigrafiaInElenco_ComboBox1"), _ComboBox1, v);
}

void RendererStratigrafiaInElenco::setRendererStratigrafiaInElenco_ComboBox2(ComboBox* v)
{
    assignProperty(QStringLiteral("_RendererStratigrafiaInElenco_ComboBox2"), _ComboBox2, v);
}

// ---- content ----

SkinnableContainer* RendererStratigrafiaInElenco::RendererStratigrafiaInElenco_SkinnableContainer1_i()
{
    auto* c = new SkinnableContainer;
    c->setPercentWidth(100);
    auto layout = VerticalLayout::make();
    layout->setGap(0);
    c->setLayout(layout);
    // The content comes from a factory, so the labels and choosers exist only once it has been
    // called; until then their members are not filled by this code.
    c->setMxmlContentFactory([this] { return RendererStratigrafiaInElenco_Array2_c(); });
    m_contenitore = c;
    return c;
}

QList<UIComponent*> RendererStratigrafiaInElenco::RendererStratigrafiaInElenco_Array2_c()
{
    // The name label is made ahead of its group because its line limit has to be set on it.
    Label* nome = etichetta(QStringLiteral("_RendererStratigrafiaInElenco_Label1"), RendererStratigrafiaInElenco_Label1);
    // A long name is cut short with "…" rather than wrapped: the row keeps its height.
    nome->setMaxDisplayedLines(1);
    m_testi = new VGroup;
    m_testi->setPercentWidth(100);
    m_testi->setMxmlContent(
        {nome, etichetta(QStringLiteral("_RendererStratigrafiaInElenco_Label2"), RendererStratigrafiaInElenco_Label2)});

    auto* parete = new VGroup;
    parete->setMxmlContent({new Label(QStringLiteral("Tipo di parete:")),
                            scelta(QStringLiteral("_RendererStratigrafiaInElenco_ComboBox1"), 240,
                                   &RendererStratigrafiaInElenco::setRendererStratigrafiaInElenco_ComboBox1)});
    // Has to follow the scelta call above, which fills _ComboBox1 through the setter. The listener
    // reads both members when it fires, not when it is added.
    _ComboBox1->addEventListener(FlexEvent::VALUE_COMMIT,
                                 makeListener([this](Event&) { ripristina(_ComboBox1, m_tipoAScelta); }));

    auto* ambiente = new VGroup;
    ambiente->setMxmlContent({new Label(QStringLiteral("Ambiente circostante:")),
                              scelta(QStringLiteral("_RendererStratigrafiaInElenco_ComboBox2"), 160,
                                     &RendererStratigrafiaInElenco::setRendererStratigrafiaInElenco_ComboBox2)});
    _ComboBox2->addEventListener(FlexEvent::VALUE_COMMIT,
                                 makeListener([this](Event&) { ripristina(_ComboBox2, m_ambienteAScelta); }));

    // Full height makes the buttons as tall as the row, whose height comes from the texts and
    // choosers.
    auto pulsante = [](const QString& testo) {
        auto* b = new Button;
        b->setPercentHeight(100);
        b->setLabel(testo);
        return b;
    };
    m_elabora = pulsante(QStringLiteral("Elabora"));
    m_elabora->addEventListener(MouseEvent::CLICK, makeListener([this](Event& e) { button1_clickHandler(e); }));
    m_stampa = pulsante(QStringLiteral("Stampa"));
    m_elimina = pulsante(QStringLiteral("Elimina"));

    auto* riga = new HGroup;
    riga->setPercentWidth(100);
    riga->setPaddingTop(10);
    riga->setPaddingBottom(10);
    riga->setPaddingLeft(10);
    riga->setPaddingRight(10);
    riga->setMxmlContent({m_testi, parete, ambiente, m_elabora, m_stampa, m_elimina});

    auto* linea = new Line;
    linea->setPercentWidth(100);
    linea->setStroke(SolidColorStroke::make(0x000000));
    // The order is top to bottom: the row's parts, then the black line that separates it from the
    // next row. The container's gap of 0 keeps the two together.
    return {riga, linea};
}

Label* RendererStratigrafiaInElenco::etichetta(const QString& id, Label*& campo)
{
    auto* l = new Label;
    l->setPercentWidth(100);
    l->setId(id);
    if (!l->document())
        l->setDocument(this);
    // The field is filled before the bindings run: their paths reach the label by its id through
    // the property table, whose getter returns this field.
    campo = l;
    BindingManager::executeBindings(this, id, Value(l));
    return l;
}

// Does for a chooser what etichetta does for a label, but stores it through the property setter.
// The setter must run before executeBindings, so that the paths starting with this id find the new
// chooser.
ComboBox* RendererStratigrafiaInElenco::scelta(const QString& id, double larghezza,
                                               void (RendererStratigrafiaInElenco::*setter)(ComboBox*))
{
    auto* c = new ComboBox;
    c->setWidth(larghezza);
    c->setId(id);
    if (!c->document())
        c->setDocument(this);
    (this->*setter)(c);
    BindingManager::executeBindings(this, id, Value(c));
    return c;
}

void RendererStratigrafiaInElenco::ripristina(ComboBox* scelta, const BindingPtr& daRecord)
{
    // Acts only when a row with a record has a chooser with no selection. Say the record holds 2
    // and the chooser drops to NO_SELECTION: scriviIndice has left the 2 in place, so running the
    // binding selects entry 2 again. A commit that arrives with an entry selected stops here, so
    // the restored index does not start another round.
    if (!scelta || scelta->selectedIndex() != ComboBox::NO_SELECTION || !data().asSharedOf<tipi::Type_Stratigrafia>())
        return;
    daRecord->execute(true);
}

// ---- "Elabora" ----

void RendererStratigrafiaInElenco::button1_clickHandler(Event&)
{
    trace("Dispaccio");
    // Set before the event goes out, so that a listener already finds this row's record in Dati.
    Dati::setStratigrafiaInCorso(data().asSharedOf<tipi::Type_Stratigrafia>());
    // In Flex's argument order the event bubbles and cannot be cancelled, so a listener on a
    // container of the row can receive it.
    Event elabora(ELABORA, true, false);
    dispatchEvent(elabora);
}
