/*
 * Shows the build-up held in Dati's stratigrafiaInCorso: the layer table in the upper half, the
 * result figures in the lower one. Two constant tables, TITOLI and RISULTATI, feed the property
 * table, the bindings and the labels, so one entry ties together a text, an id and the member that
 * receives the label. The constructor declares the bindings before a label exists; the content
 * factories create the labels later, and etichetta stores each one and runs the bindings for its
 * id. The bindings run one way, from the build-up to the labels and the list.
 */
#include "views/ElaboraStratigrafia.h"

#include "views/ElenchiFissi.h"

#include "dati/Dati.h"

#include "platform/binding/BindingList.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/Line.h"
#include "platform/components/graphics/SolidColorStroke.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/List.h"

#include <cmath>

using namespace platform;
using dati::Dati;

namespace views {

namespace {

// The plain text of a number.
QString numero(const Value& v)
{
    // Converts to a number before printing, so a value held as text is shown in number form too.
    // No rounding and no unit are added here.
    return Value(v.toNumber()).toString();
}

// What the first layer faces: the name at `indice` in Dati.AMBIENTICIRCOSTANTI, none for an
// index that names no entry.
QString ambiente(const Value& indice)
{
    // The index is checked before the list is read: at() runs just when voceDellElenco returned an
    // entry. Otherwise the name is empty and the caption goes on with the number.
    const auto& nomi = Dati::AMBIENTICIRCOSTANTI();
    const std::optional<int> voce = voceDellElenco(indice, *nomi);
    return voce ? nomi->at(*voce).toString() : QString();
}

// Inner value first, as in the table's field order: 2 and 5 give "2 - 5".
Value coppia(const Value& interno, const Value& esterno)
{
    return Value(numero(interno) + QStringLiteral(" - ") + numero(esterno));
}

// The result rows, in order: caption, the value label with the fields it shows (one, or the
// inner and the outer one), unit, and whether the row is grey.
struct Risultato {
    // Captions and units hold characters such as à and ², so they are read with fromUtf8; ids and
    // field names are plain ASCII and go through fromLatin1.
    const char* didascalia;
    // Has to match the name in the property table, because the binding target is built as this id
    // plus ".text".
    const char* id;
    // A pointer to member, not to a label: the table is constant and shared, while each view has
    // labels of its own. The view applies it as this->*campo.
    Label* ElaboraStratigrafia::*campo;
    const char* interno;
    // Null marks a row with one value; otherwise the row shows interno and esterno as a pair.
    const char* esterno;
    const char* unita;
    bool grigio;
};

// The order here is the order on screen and in valoriRisultati. colonnaRisultati_i puts its gap
// before index 5, "TT Periodica", so a row added or removed above that entry means changing the
// index there.
const Risultato RISULTATI[] = {
    {"Trasmittanza termica", "_ElaboraStratigrafia_Label12", &ElaboraStratigrafia::ElaboraStratigrafia_Label12,
     "trasmittanzaTermica", nullptr, "W/m²K", false},
    {"Spessore totale", "_ElaboraStratigrafia_Label15", &ElaboraStratigrafia::ElaboraStratigrafia_Label15,
     "spessore", nullptr, "m", true},
    {"Spessore equivalente totale", "_ElaboraStratigrafia_Label18", &ElaboraStratigrafia::ElaboraStratigrafia_Label18,
     "spessoreEq", nullptr, "", false},
    {"Resistenza termica totale", "_ElaboraStratigrafia_Label21", &ElaboraStratigrafia::ElaboraStratigrafia_Label21,
     "resistenzaTermica", nullptr, "m²K/W", true},
    {"Massa superficiale", "_ElaboraStratigrafia_Label24", &ElaboraStratigrafia::ElaboraStratigrafia_Label24,
     "massaSuperficiale", nullptr, "Kg/m²", false},
    {"TT Periodica", "_ElaboraStratigrafia_Label27", &ElaboraStratigrafia::ElaboraStratigrafia_Label27,
     "TrasmittanzaTermicaPeriodica", nullptr, "W/m²K", false},
    {"Fattore di decremento", "_ElaboraStratigrafia_Label30", &ElaboraStratigrafia::ElaboraStratigrafia_Label30,
     "FattDecremento", nullptr, "", true},
    {"sfasamento temporale", "_ElaboraStratigrafia_Label33", &ElaboraStratigrafia::ElaboraStratigrafia_Label33,
     "SfasamentoTemporale", nullptr, "h", false},
    {"Ammettenza termica", "_ElaboraStratigrafia_Label36", &ElaboraStratigrafia::ElaboraStratigrafia_Label36,
     "AmmettenzaTerm_Interna", "AmmettenzaTerm_Esterna", "W/(m²K)", true},
    {"Variaz. temporale ammettenza", "_ElaboraStratigrafia_Label39", &ElaboraStratigrafia::ElaboraStratigrafia_Label39,
     "VarTemp_Interna", "VarTemp_Esterna", "h", false},
    {"Capacità termica areica", "_ElaboraStratigrafia_Label42", &ElaboraStratigrafia::ElaboraStratigrafia_Label42,
     "CapAreica_Interna", "CapAreica_Esterna", "kJ/(m²K)", false},
};

// Column titles 3 to 7: the quantity, then its unit on a second line.
struct Titolo {
    // Works like Risultato: the id is the binding target and campo the member that receives the
    // label.
    const char* id;
    Label* ElaboraStratigrafia::*campo;
    const char* testo;
};

// One entry per bound column. rigaIntestazione adds the blank, "Materiale" and μ columns itself,
// without an id or a binding.
const Titolo TITOLI[] = {
    {"_ElaboraStratigrafia_Label3", &ElaboraStratigrafia::ElaboraStratigrafia_Label3, "Spessore\n[m]"},
    {"_ElaboraStratigrafia_Label4", &ElaboraStratigrafia::ElaboraStratigrafia_Label4, "Conduttività\n[W/mK]"},
    {"_ElaboraStratigrafia_Label5", &ElaboraStratigrafia::ElaboraStratigrafia_Label5, "Res. termica\n[m²K/W]"},
    {"_ElaboraStratigrafia_Label6", &ElaboraStratigrafia::ElaboraStratigrafia_Label6, "Densità\n[kg/m³]"},
    {"_ElaboraStratigrafia_Label7", &ElaboraStratigrafia::ElaboraStratigrafia_Label7, "Calore spec.\n[J/kgK]"},
};

} // namespace

std::unique_ptr<IWatcherSetupUtil2> ElaboraStratigrafia::watcherSetupUtil;
static const DeclaredWatcherSetupClass<ElaboraStratigrafia> elaboraStratigrafiaWatcherSetup(
    QStringLiteral("_views_ElaboraStratigrafiaWatcherSetupUtil"));

const Class& ElaboraStratigrafia::staticClass()
{
    static const Class c(QStringLiteral("views.ElaboraStratigrafia"), &View::staticClass(),
                         [] { return std::make_unique<ElaboraStratigrafia>(); });
    return c;
}

const PropertyTable& ElaboraStratigrafia::staticProperties()
{
    using C = ElaboraStratigrafia;
    static const PropertyTable t = [] {
        PropertyTable p(&View::staticProperties());
        p.prop(QStringLiteral("listaStrati"), PropType::Object, &C::listaStrati, &C::setListaStrati, true);
        // Publishes a label under its id with a getter alone. The getter follows the member
        // pointer at the time of the call, so it finds labels created long after this table was
        // built.
        auto etichetta = [&p](const char* nome, Label* C::*campo) {
            p.add(propertyOf<C>(QString::fromLatin1(nome), PropType::Object,
                                [campo](const C& c) { return Value(c.*campo); }));
        };
        for (const Titolo& t : TITOLI)
            etichetta(t.id, t.campo);
        etichetta("_ElaboraStratigrafia_Label9", &C::ElaboraStratigrafia_Label9);
        etichetta("_ElaboraStratigrafia_Label10", &C::ElaboraStratigrafia_Label10);
        for (const Risultato& r : RISULTATI)
            etichetta(r.id, r.campo);
        return p;
    }();
    return t;
}

ElaboraStratigrafia::ElaboraStratigrafia(QWidget* parent) : View(parent)
{
    // The paths start at a static property of Dati, not at this view, so the view keeps no pointer
    // of its own to the build-up.
    const BindingPath s = staticPath(Dati::classe(), QStringLiteral("stratigrafiaInCorso"));
    BindingList l(this);
    for (const Titolo& t : TITOLI) {
        const QString testo = QString::fromUtf8(t.testo);
        // A binding without a source: the title is fixed, but it reaches the label by the same
        // route as the other texts, when etichetta runs the bindings for its id. The text is
        // copied into the lambda because the lambda outlives this pass of the loop.
        l.bind(QString::fromLatin1(t.id) + QStringLiteral(".text"), from().map([testo] { return Value(testo); }));
    }
    // Joins two sources into one caption: the name found for the index, a space, then the number,
    // for instance 0.04 for a new record.
    l.bind("_ElaboraStratigrafia_Label9.text",
           from(s / QStringLiteral("ambienteCircostante"), s / QStringLiteral("liminareEsterno"))
               .map([](const Value& indice, const Value& liminare) {
                   return Value(QStringLiteral("Primo strato esposto verso: ") + ambiente(indice) +
                                QLatin1Char(' ') + numero(liminare));
               }));
    l.bind("listaStrati.dataProvider", s / QStringLiteral("elencoStrati"));
    l.bind("_ElaboraStratigrafia_Label10.text", from(s / QStringLiteral("liminareInterno")).map([](const Value& v) {
        return Value(QStringLiteral("Ultimo strato esposto verso: INTERNO ") + numero(v));
    }));
    for (const Risultato& r : RISULTATI) {
        const QString destinazione = QString::fromLatin1(r.id) + QStringLiteral(".text");
        // Rows with an outer field bind two sources through coppia; the others bind one and print
        // it alone.
        if (r.esterno)
            l.bind(destinazione, from(s / QString::fromLatin1(r.interno), s / QString::fromLatin1(r.esterno)).map(coppia));
        else
            l.bind(destinazione,
                   from(s / QString::fromLatin1(r.interno)).map([](const Value& v) { return Value(numero(v)); }));
    }
    // Comes after the last bind call, since it takes the bindings collected up to this point.
    setupWatchers(*this, this, watcherSetupUtil, QStringLiteral("_views_ElaboraStratigrafiaWatcherSetupUtil"),
                  l.bindings(), propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));

    setTitle(QStringLiteral("DettagliProgetto"));
    setActionBarVisible(false);
    setMxmlContentFactory([this] { return ElaboraStratigrafia_Array1_c(); });
    // A first run for the whole view. The labels are not there yet, so etichetta and tabellaStrati
    // run the bindings again for each component they create.
    for (const BindingPtr& b : _bindings)
        b->execute();
}

ElaboraStratigrafia::~ElaboraStratigrafia() = default;

void ElaboraStratigrafia::setListaStrati(List* v)
{
    assignProperty(QStringLiteral("listaStrati"), _listaStrati, v);
}

QList<Label*> ElaboraStratigrafia::valoriRisultati() const
{
    // Follows the order of RISULTATI, eleven labels in all. Each member is filled when its row's
    // content factory runs, so ask for this list after the content has been created.
    QList<Label*> out;
    for (const Risultato& r : RISULTATI)
        out << this->*r.campo;
    return out;
}

// ---- content ----

QList<UIComponent*> ElaboraStratigrafia::ElaboraStratigrafia_Array1_c()
{
    // Wraps one part in a full-width group of half the height; the layer table and the results
    // each get one, and together they fill the root.
    auto meta = [](UIComponent* figlio) {
        auto* g = new HGroup;
        g->setPercentWidth(100);
        g->setPercentHeight(50);
        g->setMxmlContent({figlio});
        return g;
    };
    auto* radice = new VGroup;
    radice->setStyle(QStringLiteral("left"), 10);
    radice->setStyle(QStringLiteral("right"), 10);
    radice->setStyle(QStringLiteral("top"), 10);
    radice->setStyle(QStringLiteral("bottom"), 10);
    radice->setMxmlContent({meta(tabellaStrati()), meta(colonnaRisultati_i())});
    return {radice};
}

// The member is passed by reference, so the assignment below reaches the view itself. It has to
// come before executeBindings, because the bindings find the label through that member by its id.
// A document that is already set is kept.
Label* ElaboraStratigrafia::etichetta(const QString& id, Label*& campo)
{
    auto* l = new Label;
    l->setId(id);
    if (!l->document())
        l->setDocument(this);
    campo = l;
    BindingManager::executeBindings(this, id, Value(l));
    return l;
}

UIComponent* ElaboraStratigrafia::tabellaStrati()
{
    // Shared look of the two captions that enclose the list. The height is left to the caller: the
    // outer one fills its row, the inner one is fixed at 30.
    auto liminare = [this](const QString& id, Label*& campo) {
        Label* l = etichetta(id, campo);
        l->setStyleName(QStringLiteral("intestazioneLiminari"));
        l->setPercentWidth(100);
        l->setStyle(QStringLiteral("top"), 10);
        l->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
        l->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
        return l;
    };

    m_piu = new Button;
    m_piu->setLabel(QStringLiteral("+"));
    // 30 wide, like the blank first column in rigaIntestazione, and 30 high, like the row that
    // holds it.
    m_piu->setWidth(30);
    m_piu->setHeight(30);
    Label* esterno = liminare(QStringLiteral("_ElaboraStratigrafia_Label9"), ElaboraStratigrafia_Label9);
    esterno->setPercentHeight(100);
    auto* rigaEsterna = new HGroup;
    rigaEsterna->setPercentWidth(100);
    rigaEsterna->setHeight(30);
    rigaEsterna->setGap(0);
    rigaEsterna->setMxmlContent({m_piu, esterno});

    auto* lista = new List;
    lista->setPercentWidth(100);
    lista->setPercentHeight(100);
    lista->setId(QStringLiteral("listaStrati"));
    if (!lista->document())
        lista->setDocument(this);
    // The same order as in etichetta: store the list, then run its bindings, which give it
    // elencoStrati as data provider.
    setListaStrati(lista);
    BindingManager::executeBindings(this, QStringLiteral("listaStrati"), Value(lista));

    Label* interno = liminare(QStringLiteral("_ElaboraStratigrafia_Label10"), ElaboraStratigrafia_Label10);
    interno->setHeight(30);
    auto* rigaInterna = new HGroup;
    rigaInterna->setPercentWidth(100);
    rigaInterna->setHeight(30);
    rigaInterna->setGap(0);
    rigaInterna->setMxmlContent({interno});

    auto* tabella = new VGroup;
    tabella->setPercentWidth(100);
    tabella->setPercentHeight(100);
    tabella->setGap(0);
    // Top to bottom this follows the build-up: the caption for the side the first layer faces, the
    // layers, then the caption for the inner side.
    tabella->setMxmlContent({rigaIntestazione(), rigaEsterna, lista, rigaInterna});
    return tabella;
}

UIComponent* ElaboraStratigrafia::rigaIntestazione()
{
    // Applies the common header style and returns the same label, so the caller can wrap a
    // creation and go on setting widths.
    auto titolo = [](Label* l) {
        l->setStyleName(QStringLiteral("intestazioneStrati"));
        l->setPercentHeight(100);
        return l;
    };
    // An empty cell that keeps the titles clear of the column taken by the plus button.
    Label* vuota = titolo(new Label);
    vuota->setWidth(30);
    Label* materiale = titolo(new Label(QStringLiteral("Materiale")));
    materiale->setPercentWidth(40);
    materiale->setStyle(QStringLiteral("top"), 10);
    materiale->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    materiale->setStyle(QStringLiteral("verticalAlign"), QStringLiteral("middle"));
    QList<UIComponent*> colonne{vuota, materiale};
    // Beside the fixed blank cell the widths add up to 100 percent: 40 for the material, five
    // titles of 10 and 10 for μ.
    for (const Titolo& t : TITOLI) {
        Label* l = titolo(etichetta(QString::fromLatin1(t.id), this->*t.campo));
        l->setPercentWidth(10);
        colonne << l;
    }
    Label* mu = titolo(new Label(QStringLiteral("μ")));
    mu->setPercentWidth(10);
    colonne << mu;

    auto* riga = new HGroup;
    riga->setPercentWidth(100);
    riga->setGap(1);
    riga->setMxmlContent(colonne);
    m_intestazione = riga;
    return riga;
}

VGroup* ElaboraStratigrafia::colonnaRisultati_i()
{
    // Makes a new line at each call, because a component can sit in just one place of the tree.
    auto regola = [] {
        auto* l = new Line;
        l->setPercentWidth(100);
        l->setStroke(SolidColorStroke::make(0x000000));
        return l;
    };
    QList<UIComponent*> figli;
    figli << regola();
    for (const Risultato& r : RISULTATI) {
        // The dynamic quantities stand apart, below a gap.
        if (&r == &RISULTATI[5]) {
            // The address test works because the loop goes over the table by reference; with a
            // copy it would not match. The rules on both sides of the spacer close the first block
            // and open the second.
            auto* spazio = new Spacer;
            spazio->setHeight(30);
            figli << regola() << spazio << regola();
        }
        // this->*r.campo names the member itself, so the row can fill it later, when its content
        // is made.
        figli << rigaRisultato(QString::fromUtf8(r.didascalia), QString::fromLatin1(r.id), this->*r.campo,
                               QString::fromUtf8(r.unita), r.grigio);
    }
    figli << regola();

    auto* colonna = new VGroup;
    colonna->setPercentWidth(50);
    colonna->setPercentHeight(100);
    colonna->setGap(0);
    colonna->setMxmlContent(figli);
    // Kept besides being returned, so that the view can reach the column after it has been built.
    m_risultati = colonna;
    return colonna;
}

// Returns the container at once, while its labels are made later by the factory it registers.
// Until then the row's value label does not exist and the member behind valore is not written.
SkinnableContainer* ElaboraStratigrafia::rigaRisultato(const QString& didascalia, const QString& id, Label*& valore,
                                                       const QString& unita, bool grigio)
{
    auto* riga = new SkinnableContainer;
    riga->setPercentWidth(100);
    if (grigio)
        riga->setStyleName(QStringLiteral("grigio"));
    // The texts are copied into the lambda, since the parameters end with this call. &valore
    // refers to the view's member, not to the parameter, so it stays valid as long as the view
    // lives.
    riga->setMxmlContentFactory([this, didascalia, id, &valore, unita] {
        auto* testo = new Label(didascalia);
        testo->setPercentWidth(60);
        // Creating the label through etichetta also runs its bindings, so the row shows its value
        // as soon as its content exists. The three widths, 60, 20 and 20, fill the row.
        Label* v = etichetta(id, valore);
        v->setPercentWidth(20);
        v->setStyle(QStringLiteral("textAlign"), QStringLiteral("right"));
        auto* unitaLabel = new Label(unita);
        unitaLabel->setPercentWidth(20);
        auto* g = new HGroup;
        g->setPercentWidth(100);
        g->setStyle(QStringLiteral("top"), 5);
        g->setStyle(QStringLiteral("bottom"), 5);
        g->setMxmlContent({testo, v, unitaLabel});
        return QList<UIComponent*>{g};
    });
    return riga;
}

} // namespace views
