/*
 * Builds the climate view in code. The constructor sets up the bindings and a content factory, and
 * that factory, when the platform calls it, makes the two monthly grids and the two rows of radio
 * buttons. Each part that a binding names is first stored on the view and then announced under its
 * id with executeBindings, so the bindings that mention it run again. When a grid reports that it
 * is complete, its handler turns the current project's climate record into rows, keyed by the same
 * month names the columns are made with.
 */
#include "views/ParametriClimatici.h"

#include "views/ParametriClimaticiInnerClass0.h"
#include "views/ParametriClimaticiInnerClass1.h"

#include "dati/Dati.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/binding/BindingList.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/RadioButton.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/core/ClassFactory.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/grid/DataGrid.h"
#include "platform/components/grid/GridColumn.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/formatters/NumberFormatter.h"

using namespace platform;

namespace views {

namespace {

// The id a month column is known by from outside: "_ParametriClimatici_GridColumn<n>".
QString idColonna(int numero)
{
    // The property table, the bindings and `griglia` all take the name from here, so they agree.
    // Outdoor months are 2 to 13 and indoor months 15 to 26; 1 and 14 are the places of the
    // caption columns, which get no name.
    return QStringLiteral("_ParametriClimatici_GridColumn%1").arg(numero);
}

// A row of a table: the caption and twelve values, copied as they are.
Value rigaTabella(const QString& etichetta, const std::function<Value(int)>& valore)
{
    auto riga = std::make_shared<DynamicObject>();
    // One caption and twelve months make 13 properties.
    riga->reserve(13);
    riga->setDynamic(QStringLiteral("Etichetta"), Value(etichetta));
    // `valore` gets a position in MESI, not a calendar month: 0 is Ottobre and 3 is Gennaio. The
    // key is the string the matching column was made with, which is how a value finds its column.
    for (int mese = 0; mese < 12; ++mese)
        riga->setDynamic(ParametriClimatici::MESI()[size_t(mese)], valore(mese));
    return Value(std::move(riga));
}

} // namespace

// One for the class, not one per view. It is null until the setup utility's `init` stores an
// instance here.
std::unique_ptr<IWatcherSetupUtil2> ParametriClimatici::watcherSetupUtil;
// This name must stay equal to the one the constructor passes to setupWatchers and the one the
// setup utility's class carries.
static const DeclaredWatcherSetupClass<ParametriClimatici> parametriClimaticiWatcherSetup(
    QStringLiteral("_views_ParametriClimaticiWatcherSetupUtil"));

const std::array<QString, 12>& ParametriClimatici::MESI()
{
    // These strings are both row keys and column fields, so a renamed month changes in both places
    // together. The order is tied to the lists of the climate record, which are read by the same
    // index: at(3) lands under Gennaio.
    static const std::array<QString, 12> mesi = {
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
        QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
    };
    return mesi;
}

const Class& ParametriClimatici::staticClass()
{
    static const Class c(QStringLiteral("views.ParametriClimatici"), &View::staticClass(),
                         [] { return std::make_unique<ParametriClimatici>(); });
    return c;
}

const PropertyTable& ParametriClimatici::staticProperties()
{
    using C = ParametriClimatici;
    static const PropertyTable t = [] {
        PropertyTable p(&View::staticProperties());
        p.prop(QStringLiteral("parametriEsterni"), PropType::Object, &C::parametriEsterni, &C::setParametriEsterni,
               true);
        p.prop(QStringLiteral("parametriInterni"), PropType::Object, &C::parametriInterni, &C::setParametriInterni,
               true);
        p.prop(QStringLiteral("numberFormatter"), PropType::Object, &C::numberFormatter, &C::setNumberFormatter, true);
        p.prop(QStringLiteral("Ucont"), PropType::Object, &C::Ucont, &C::setUcont, true);
        p.prop(QStringLiteral("Vmecc"), PropType::Object, &C::Vmecc, &C::setVmecc, true);
        // With i = 0 this registers columns 2 and 15, with i = 11 columns 13 and 26. The getters
        // outlive the loop, so they capture i by value.
        for (int i = 0; i < 12; ++i) {
            p.add(propertyOf<C>(idColonna(2 + i), PropType::Object, [i](const C& c) {
                // Null until `griglia` has stored the column. The array holds a plain pointer;
                // shared_from_this gives the Value a share in the ownership the column list
                // already has.
                return c.ParametriClimatici_GridColumnEst[size_t(i)]
                           ? Value(c.ParametriClimatici_GridColumnEst[size_t(i)]->shared_from_this())
                           : Value::null();
            }));
            p.add(propertyOf<C>(idColonna(15 + i), PropType::Object, [i](const C& c) {
                return c.ParametriClimatici_GridColumnInt[size_t(i)]
                           ? Value(c.ParametriClimatici_GridColumnInt[size_t(i)]->shared_from_this())
                           : Value::null();
            }));
        }
        // The two fields, like the columns, are registered with a getter alone. Their members are
        // assigned directly, so whoever assigns one must also call executeBindings for its name.
        p.add(propertyOf<C>("_ParametriClimatici_TextInput1", PropType::Object,
                            [](const C& c) { return Value(c.ParametriClimatici_TextInput1); }));
        p.add(propertyOf<C>("_ParametriClimatici_TextInput2", PropType::Object,
                            [](const C& c) { return Value(c.ParametriClimatici_TextInput2); }));
        return p;
    }();
    return t;
}

ParametriClimatici::ParametriClimatici(QWidget* parent) : View(parent)
{
    // Only descriptions of the bindings are made here, by name; the columns and fields they point
    // to come later, with the content.
    const std::vector<BindingPtr> bindings = ParametriClimatici_bindingsSetup();
    setupWatchers(*this, this, watcherSetupUtil, QStringLiteral("_views_ParametriClimaticiWatcherSetupUtil"), bindings,
                  propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));
    setTitle(QStringLiteral("DettagliProgetto"));
    setActionBarVisible(false);
    setStyle(QStringLiteral("backgroundAlpha"), 1);
    // The grids, buttons and fields stay null until this factory runs, so code that uses them has
    // to wait for the content.
    setMxmlContentFactory([this] { return ParametriClimatici_Array1_c(); });

    // One formatter with two decimals serves all 24 month columns. It is set before the loop
    // below, so the first run of the bindings already finds it.
    auto formatter = std::make_shared<NumberFormatter>();
    formatter->setFractionalDigits(2);
    setNumberFormatter(formatter);

    // First run of each binding. A column, button or field created after this gets its turn from
    // the executeBindings call made where it is created.
    for (const BindingPtr& b : _bindings)
        b->execute();
}

ParametriClimatici::~ParametriClimatici() = default;

std::vector<BindingPtr> ParametriClimatici::ParametriClimatici_bindingsSetup()
{
    // Gives 26 bindings in all: twelve columns for each grid and one for each of the two number
    // fields.
    BindingList l(this);
    // The month columns of the two grids take the view's formatter.
    for (int numero = 2; numero <= 13; ++numero)
        l.bind(idColonna(numero) + QStringLiteral(".formatter"), "numberFormatter");
    // Starts at 15 because 14 is the indoor caption column, which shows text and takes no number
    // format.
    for (int numero = 15; numero <= 26; ++numero)
        l.bind(idColonna(numero) + QStringLiteral(".formatter"), "numberFormatter");
    // Each input is enabled while the radio button beside it is selected.
    l.bind("_ParametriClimatici_TextInput1.enabled", "Ucont.selected");
    // At first "Naturale" is selected and not Vmecc, so this field starts disabled, while Ucont
    // starts selected and its field enabled.
    l.bind("_ParametriClimatici_TextInput2.enabled", "Vmecc.selected");
    return l.bindings();
}

// The setters go through assignProperty with the property's registered name; writing the member
// directly would bypass that, and bindings on the name could miss the change.
void ParametriClimatici::setParametriEsterni(DataGrid* v)
{
    assignProperty(QStringLiteral("parametriEsterni"), _parametriEsterni, v);
}
void ParametriClimatici::setParametriInterni(DataGrid* v)
{
    assignProperty(QStringLiteral("parametriInterni"), _parametriInterni, v);
}
// Replacing the formatter is enough to change the number format of both tables, since the columns'
// bindings read this property.
void ParametriClimatici::setNumberFormatter(const std::shared_ptr<NumberFormatter>& v)
{
    assignProperty(QStringLiteral("numberFormatter"), _numberFormatter, v);
}
void ParametriClimatici::setUcont(RadioButton* v) { assignProperty(QStringLiteral("Ucont"), _Ucont, v); }
void ParametriClimatici::setVmecc(RadioButton* v) { assignProperty(QStringLiteral("Vmecc"), _Vmecc, v); }

// ---- content ----

QList<UIComponent*> ParametriClimatici::ParametriClimatici_Array1_c()
{
    auto spazio = [](double altezza) {
        auto* s = new Spacer;
        s->setHeight(altezza);
        return s;
    };
    auto etichetta = [](const QString& testo) { return new Label(testo); };

    auto* colonna = new VGroup;
    colonna->setStyle(QStringLiteral("top"), 20);
    colonna->setStyle(QStringLiteral("bottom"), 20);
    colonna->setStyle(QStringLiteral("left"), 20);
    colonna->setStyle(QStringLiteral("right"), 20);
    // The elements of a braced list are evaluated from left to right, so the helpers run in
    // display order. That matters because they have side effects: `sceltaUmidita` must add its
    // buttons to m_pulsanti before `sceltaVentilazione` does. The grids' 4 and 3 are the row
    // counts their handlers fill, and 1 and 14 the numbers of their caption columns.
    colonna->setMxmlContent({
        titolo(QStringLiteral("Parametri climatici dell'ambiente esterno")),
        spazio(5),
        griglia(QStringLiteral("parametriEsterni"), 4, &ParametriClimaticiInnerClass0::staticClass(),
                ParametriClimatici_GridColumnEst, 1),
        spazio(10),
        titolo(QStringLiteral("Parametri climatici dell'ambiente interno")),
        spazio(5),
        griglia(QStringLiteral("parametriInterni"), 3, &ParametriClimaticiInnerClass1::staticClass(),
                ParametriClimatici_GridColumnInt, 14),
        spazio(10),
        etichetta(QStringLiteral("Classe di produzione di umidità:")),
        sceltaUmidita(),
        spazio(10),
        etichetta(QStringLiteral("Ventilazione:")),
        sceltaVentilazione(),
    });
    return {colonna};
}

UIComponent* ParametriClimatici::titolo(const QString& testo)
{
    auto* l = new Label(testo);
    l->setStyleName(QStringLiteral("titoloFondoRosso"));
    // The label gets its look from a style name, but the red band behind it is set here, on a
    // container as wide as the column.
    auto* banda = new SkinnableContainer;
    banda->setPercentWidth(100);
    banda->setStyle(QStringLiteral("backgroundColor"), 0xE00023);
    banda->setMxmlContent({l});
    return banda;
}

// Builds one table and makes it known to the view. `primoNumero` is the number of the caption
// column, so month i becomes column primoNumero + 1 + i: with 14, Ottobre is 15 and Settembre 26.
// `colonne` is the view's own array for this table, filled on the way.
DataGrid* ParametriClimatici::griglia(const QString& id, int righe, const Class* renderer,
                                      std::array<GridColumn*, 12>& colonne, int primoNumero)
{
    auto didascalie = GridColumn::make(QStringLiteral("Etichetta"));
    didascalie->setWidth(120);
    didascalie->setMaxWidth(200);
    didascalie->setHeaderText(QString(""));
    // The renderer class is passed on to the factory, which gives the renderers it makes this view
    // as `outerDocument`. The key has to match the property that captionProperties registers.
    auto factory = ClassFactory::make(renderer);
    factory->setProperties(
        Value(DynamicObject::make({{QStringLiteral("outerDocument"), Value(this)}})));
    didascalie->setItemRenderer(Value(factory));

    ValueList elenco;
    // The caption column goes in first, so the months take positions 1 to 12 of the list.
    elenco.append(Value(didascalie));
    for (int i = 0; i < 12; ++i) {
        auto c = GridColumn::make(MESI()[size_t(i)]);
        c->setWidth(65);
        // Stored before the bindings run, because the column's registered getter reads this array.
        // Until the grid receives its columns, `elenco` is what keeps the object behind this plain
        // pointer alive.
        colonne[size_t(i)] = c.get();
        elenco.append(Value(c));
        // The column object lives in the grid's column list, which the grid keeps.
        BindingManager::executeBindings(this, idColonna(primoNumero + 1 + i), Value(c));
    }

    auto* grid = new DataGrid;
    grid->setPercentWidth(100);
    grid->setMaxWidth(980);
    grid->setRequestedMaxRowCount(righe);
    grid->setRowHeight(40);
    grid->setSortableColumns(false);
    grid->setResizableColumns(false);
    grid->setStyle(QStringLiteral("fontSize"), 12);
    grid->setStyle(QStringLiteral("fontWeight"), QStringLiteral("normal"));
    grid->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    // Moves the list into the grid, so `elenco` must not be used after this.
    grid->setColumns(Value(ArrayList::make(Array::make(std::move(elenco)))));
    // The id decides both which handler fills the table and which property holds it. Any id other
    // than "parametriEsterni" counts as the indoor table.
    const bool esterni = id == QLatin1String("parametriEsterni");
    grid->addEventListener(FlexEvent::CREATION_COMPLETE, makeListener([this, esterni](Event& e) {
                               if (esterni)
                                   parametriEsterni_creationCompleteHandler(e);
                               else
                                   parametriInterni_creationCompleteHandler(e);
                           }));
    grid->setId(id);
    if (!grid->document())
        grid->setDocument(this);
    // Must be done before the grid reports its creation complete, because the handlers reach the
    // grid through this property and not through the event.
    if (esterni)
        setParametriEsterni(grid);
    else
        setParametriInterni(grid);
    // Announced last, when the grid has its columns, id and document.
    BindingManager::executeBindings(this, id, Value(grid));
    return grid;
}

// Makes one choice of a group; buttons with the same group name exclude each other, so at most one
// call per group should ask for `selezionato`.
RadioButton* ParametriClimatici::pulsante(const QString& etichetta, const QString& gruppo, bool selezionato)
{
    auto* r = new RadioButton;
    r->setLabel(etichetta);
    r->setGroupName(gruppo);
    if (selezionato)
        r->setSelected(true);
    if (!r->document())
        r->setDocument(this);
    // Records creation order, which equals display order only while callers create the buttons in
    // the order they show them.
    m_pulsanti.append(r);
    return r;
}

UIComponent* ParametriClimatici::sceltaUmidita()
{
    const QString gruppo = QStringLiteral("produzioneumidita");
    QList<UIComponent*> contenuto;
    // These five get no id and no property of their own; they are reachable through
    // `pulsantiScelta`.
    for (const char* classe : {"1 (molto bassa)", "2 (bassa)", "3 (media)", "4 (alta)", "Speciale"})
        contenuto.append(pulsante(QString::fromUtf8(classe), gruppo));

    // Created before its field, so that when the field is announced below, its `enabled` binding
    // can already read Ucont.selected.
    RadioButton* controllata = pulsante(QStringLiteral("Controllata: [%]"), gruppo, true);
    controllata->setId(QStringLiteral("Ucont"));
    setUcont(controllata);
    BindingManager::executeBindings(this, QStringLiteral("Ucont"), Value(controllata));
    contenuto.append(controllata);

    auto* campo = new TextInput;
    campo->setWidth(40);
    campo->setText(QStringLiteral("65"));
    campo->setId(QStringLiteral("_ParametriClimatici_TextInput1"));
    if (!campo->document())
        campo->setDocument(this);
    // Assigned directly, as the property has no setter; the call after it is what makes the
    // `enabled` binding run for the new field.
    ParametriClimatici_TextInput1 = campo;
    BindingManager::executeBindings(this, QStringLiteral("_ParametriClimatici_TextInput1"),
                                    Value(campo));
    contenuto.append(campo);

    auto* riga = new HGroup;
    riga->setMxmlContent(contenuto);
    return riga;
}

UIComponent* ParametriClimatici::sceltaVentilazione()
{
    const QString gruppo = QStringLiteral("ventilazione");
    // The initial choice. It needs no id, because the binding watches only the other button:
    // selecting this one clears Vmecc, which disables the field.
    RadioButton* naturale = pulsante(QStringLiteral("Naturale"), gruppo, true);
    RadioButton* meccanica = pulsante(QStringLiteral("Meccanica: numero di ricambi orari"), gruppo);
    meccanica->setId(QStringLiteral("Vmecc"));
    // Stored and announced before the field exists, in the same order as Ucont, so the field's
    // binding finds its source.
    setVmecc(meccanica);
    BindingManager::executeBindings(this, QStringLiteral("Vmecc"), Value(meccanica));

    auto* campo = new TextInput;
    campo->setWidth(40);
    campo->setText(QStringLiteral("1.00"));
    campo->setId(QStringLiteral("_ParametriClimatici_TextInput2"));
    if (!campo->document())
        campo->setDocument(this);
    ParametriClimatici_TextInput2 = campo;
    BindingManager::executeBindings(this, QStringLiteral("_ParametriClimatici_TextInput2"),
                                    Value(campo));

    auto* riga = new HGroup;
    riga->setMxmlContent({naturale, meccanica, campo});
    return riga;
}

// ---- the tables ----

void ParametriClimatici::parametriEsterni_creationCompleteHandler(Event&)
{
    const auto& progetto = dati::Dati::progettoInCorso();
    // Without a current project the record is null, and the handler ends just as it does for a
    // record whose lists are missing.
    const auto clima = progetto ? progetto->datiGeoClimatici() : nullptr;
    // Lists not computed: the table keeps its header row only.
    if (!clima || !clima->TemperatureMedie || !clima->TemperatureMinime || !clima->Pve || !clima->URe)
        return;
    auto sorgenteTabellaEst = ArrayList::make();
    // The order here is the order of the rows, and the four entries match the row count given to
    // `griglia`.
    const std::pair<QString, tipi::Type_CLIMA::ArrayPtr> righe[] = {
        {QStringLiteral("Temperatura esterna media"), clima->TemperatureMedie},
        {QStringLiteral("Temperatura esterna minima"), clima->TemperatureMinime},
        {QStringLiteral("Pressione di vapore esterna media"), clima->Pve},
        {QStringLiteral("Umidità relativa esterna media"), clima->URe},
    };
    // Each list is read at positions 0 to 11: in the first row, the value under "Dicembre" is
    // TemperatureMedie->at(2). The lambda holds `elenco` by reference, which is enough because
    // rigaTabella calls it before returning.
    for (const auto& [etichetta, elenco] : righe)
        sorgenteTabellaEst->addItem(rigaTabella(etichetta, [&elenco](int mese) { return elenco->at(mese); }));
    parametriEsterni()->setDataProvider(Value(sorgenteTabellaEst));
}

void ParametriClimatici::parametriInterni_creationCompleteHandler(Event&)
{
    const auto& progetto = dati::Dati::progettoInCorso();
    const auto clima = progetto ? progetto->datiGeoClimatici() : nullptr;
    // Only two lists are checked, since the indoor humidity is a single number and not a list.
    if (!clima || !clima->Tint || !clima->n)
        return;
    auto sorgenteTabellaInt = ArrayList::make();
    // One value for the whole year: if it is 65, all twelve months of the humidity row show 65.
    const double urInterna = clima->UR_interna;
    sorgenteTabellaInt->addItem(
        rigaTabella(QStringLiteral("Temperatura interna media"), [&](int mese) { return clima->Tint->at(mese); }));
    sorgenteTabellaInt->addItem(
        rigaTabella(QStringLiteral("Umidità relativa interna media"), [&](int) { return Value(urInterna); }));
    sorgenteTabellaInt->addItem(
        rigaTabella(QStringLiteral("Numero di ricambi orari"), [&](int mese) { return clima->n->at(mese); }));
    parametriInterni()->setDataProvider(Value(sorgenteTabellaInt));
}

} // namespace views
