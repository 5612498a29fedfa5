// The climate tables: rows and columns from the current project's climate record, the month
// cell text, the caption renderers, the fixed rows, and the moisture and ventilation form.
#include "Clima.h"
#include "Palco.h"
#include "WorkareaFixture.h"
#include "support/Rotella.h"

#include "views/ParametriClimatici.h"
#include "views/ParametriClimaticiInnerClass0.h"
#include "views/ParametriClimaticiInnerClass1.h"

#include "dati/Dati.h"

#include "platform/components/controls/RadioButton.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/grid/DataGrid.h"
#include "platform/components/grid/GridColumn.h"
#include "platform/components/grid/GridColumnHeaderGroup.h"
#include "platform/components/grid/GridItemRenderer.h"
#include "platform/components/Registry.h"
#include "platform/formatters/NumberFormatter.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace platform;
using namespace workarea;
using views::ParametriClimatici;

// Builds the climate view for real and reads its grids, radio buttons and fields as a user would
// see them. Each test first puts a project with a chosen climate record into the shared slot of
// Dati, then makes a Palco, whose vista takes its table rows from that record. The order matters,
// because a record changed once the view exists does not reach its tables. The last test runs the
// whole application in a small window instead. The declaration below lets a Value travel through a
// QTest data column.
Q_DECLARE_METATYPE(platform::Value)

namespace {

// Replaces the current project with a fresh one. A null clima is allowed and gives a project
// without a climate record. Call it before making the Palco, since the view does not pick up a
// later record.
void progettoCon(const std::shared_ptr<tipi::Type_CLIMA>& clima)
{
    auto p = tipi::Type_PROGETTO::make();
    p->setDatiGeoClimatici(clima);
    dati::Dati::setProgettoInCorso(p);
}

// Matches the whole label exactly and returns the first hit, or null when no button carries it, so
// callers check the result before clicking.
RadioButton* pulsante(ParametriClimatici* v, const QString& label)
{
    for (RadioButton* r : v->pulsantiScelta())
        if (r->label() == label)
            return r;
    return nullptr;
}

} // namespace

class TestParametriClimatici : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    // QTest calls this after each test function and each data row, even a failed one, so no
    // project leaks from one case into the next.
    void cleanup() { dati::Dati::setProgettoInCorso(nullptr); }

    void tabelleDiUnRecordCalcolato();
    void testoCella_data();
    void testoCella();
    void elencoPiuCorto();
    void recordMaiCalcolato_data();
    void recordMaiCalcolato();
    void tabelleNonSeguonoIlRecord();
    void unaNuovaVistaRileggeIlRecord();
    void didascalie();
    void formatoreDelleColonne();
    void moduloUmiditaEVentilazione_data();
    void moduloUmiditaEVentilazione();
    void ultimoMeseConLaRotellaA800x600();
};

void TestParametriClimatici::tabelleDiUnRecordCalcolato()
{
    auto clima = climaCalcolato();
    progettoCon(clima);
    Palco<ParametriClimatici> palco;
    DataGrid* est = palco.vista->parametriEsterni();
    DataGrid* in = palco.vista->parametriInterni();
    QVERIFY(est && in);
    QCOMPARE(est->rowCount(), 4);
    QCOMPARE(in->rowCount(), 3);
    // One caption column and twelve months.
    QCOMPARE(est->columnCount(), 13);
    QCOMPARE(in->columnCount(), 13);

    QStringList intestazioni;
    // The thermal year starts in October, so index 0 of a climate list is October and index 11 is
    // September.
    for (int c = 0; c < 13; ++c)
        intestazioni << est->columnHeaderGroup()->headerTextAt(c);
    QCOMPARE(intestazioni, QStringList({"", "Ottobre", "Novembre", "Dicembre", "Gennaio", "Febbraio", "Marzo", "Aprile",
                                        "Maggio", "Giugno", "Luglio", "Agosto", "Settembre"}));

    const QStringList didascalieEst = {"Temperatura esterna media", "Temperatura esterna minima",
                                       "Pressione di vapore esterna media", "Umidità relativa esterna media"};
    const QStringList didascalieInt = {"Temperatura interna media", "Umidità relativa interna media",
                                       "Numero di ricambi orari"};
    for (int r = 0; r < 4; ++r)
        QCOMPARE(cella(est, r, 0), didascalieEst[r]);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(cella(in, r, 0), didascalieInt[r]);

    // The lists stand in the order of the grid's rows, matching didascalieEst. Column 0 holds the
    // caption, so entry m of a list is read from column m + 1: entry 0, October, is in column 1.
    const std::shared_ptr<Array> esterni[] = {clima->TemperatureMedie, clima->TemperatureMinime, clima->Pve, clima->URe};
    for (int r = 0; r < 4; ++r)
        for (int m = 0; m < 12; ++m)
            QCOMPARE(cella(est, r, m + 1), testoAtteso(esterni[r]->at(m).toNumber()));
    for (int m = 0; m < 12; ++m) {
        QCOMPARE(cella(in, 0, m + 1), testoAtteso(clima->Tint->at(m).toNumber()));
        // The humidity row is compared with a constant, not with a list of the record: it reads
        // 0.65 in all twelve months.
        QCOMPARE(cella(in, 1, m + 1), QStringLiteral("0.65"));
        QCOMPARE(cella(in, 2, m + 1), testoAtteso(clima->n->at(m).toNumber()));
    }
    // The delivered vapour pressure of October, and the indoor temperature of a heating month.
    QCOMPARE(cella(est, 2, 1), QStringLiteral("1,433.1"));
    // Column 2 is November. A whole value shows no decimals, so 20 and not 20.00.
    QCOMPARE(cella(in, 0, 2), QStringLiteral("20"));
}

void TestParametriClimatici::testoCella_data()
{
    // The value goes in as the record would hold it, number, text or nothing, and testo is what
    // the cell must show.
    QTest::addColumn<Value>("valore");
    QTest::addColumn<QString>("testo");
    QTest::newRow("whole number") << Value(20.0) << "20";
    QTest::newRow("one decimal") << Value(18.5) << "18.5";
    QTest::newRow("fraction") << Value(0.65) << "0.65";
    QTest::newRow("rounded to two decimals") << Value(0.654) << "0.65";
    // Rounding comes before trailing zeros are dropped: 19.999 becomes 20.00 at two decimals and
    // is shown as 20.
    QTest::newRow("a thousandth below 20") << Value(19.999) << "20";
    QTest::newRow("negative") << Value(-7.5) << "-7.5";
    QTest::newRow("thousands") << Value(1433.1) << "1,433.1";
    QTest::newRow("millions") << Value(1234567.891) << "1,234,567.89";
    // Text that reads as a number is converted and then formatted like one, thousands separator
    // included.
    QTest::newRow("text") << Value("1433.1") << "1,433.1";
    QTest::newRow("text with blanks") << Value(" 1433.1 ") << "1,433.1";
    QTest::newRow("empty text") << Value("") << "0";
    // Blanks alone count as zero, while null and an absent value further down give the error text.
    // The two kinds of emptiness must not be merged.
    QTest::newRow("blank text") << Value("   ") << "0";
    QTest::newRow("text not a number") << Value("n.d.") << GridColumn::ERROR_TEXT;
    QTest::newRow("NaN") << Value(qQNaN()) << GridColumn::ERROR_TEXT;
    QTest::newRow("null") << Value::null() << GridColumn::ERROR_TEXT;
    QTest::newRow("absent") << Value() << GridColumn::ERROR_TEXT;
}

void TestParametriClimatici::testoCella()
{
    QFETCH(Value, valore);
    QFETCH(QString, testo);
    // The list given to climaCon lands in the outdoor mean temperatures, which are row 0 of the
    // outdoor grid. All twelve months hold the same value.
    progettoCon(climaCon(dodici(valore)));
    Palco<ParametriClimatici> palco;
    DataGrid* est = palco.vista->parametriEsterni();
    // A value that cannot be formatted spoils only its cells; the table keeps its four rows.
    QCOMPARE(est->rowCount(), 4);
    QCOMPARE(cella(est, 0, 1), testo);
    // Column 12 is September, so the first and the last month are both covered.
    QCOMPARE(cella(est, 0, 12), testo);
}

void TestParametriClimatici::elencoPiuCorto()
{
    auto lista = dodici(12.25);
    // Eleven entries remain, indices 0 to 10, which fill columns 1 to 11. Column 12 asks for index
    // 11, past the end, and must show the error text rather than a stale or blank cell.
    lista->items.removeLast();
    progettoCon(climaCon(lista));
    Palco<ParametriClimatici> palco;
    DataGrid* est = palco.vista->parametriEsterni();
    for (int m = 1; m <= 11; ++m)
        QCOMPARE(cella(est, 0, m), QStringLiteral("12.25"));
    QCOMPARE(cella(est, 0, 12), GridColumn::ERROR_TEXT);
    // The other rows are whole.
    QCOMPARE(cella(est, 1, 12), QStringLiteral("1"));
}

void TestParametriClimatici::recordMaiCalcolato_data()
{
    // Selects the state of the project built in the test's switch; the other two columns are the
    // row counts expected in each grid.
    QTest::addColumn<int>("caso");
    QTest::addColumn<int>("righeEsterne");
    QTest::addColumn<int>("righeInterne");
    QTest::newRow("record never computed") << 0 << 0 << 0;
    QTest::newRow("no current project") << 1 << 0 << 0;
    QTest::newRow("no climate record") << 2 << 0 << 0;
    // A table needs all its lists. With URe gone the outdoor grid has no rows, although its other
    // three lists are there, and the indoor grid keeps its three.
    QTest::newRow("outdoor list missing") << 3 << 0 << 3;
    QTest::newRow("indoor list missing") << 4 << 4 << 0;
}

void TestParametriClimatici::recordMaiCalcolato()
{
    QFETCH(int, caso);
    QFETCH(int, righeEsterne);
    QFETCH(int, righeInterne);
    switch (caso) {
    // The record exists, but its lists have not been computed.
    case 0: progettoCon(tipi::Type_CLIMA::make()); break;
    case 1: dati::Dati::setProgettoInCorso(nullptr); break;
    case 2: progettoCon(nullptr); break;
    case 3: {
        auto c = climaCon(dodici(1.0));
        c->URe = nullptr;
        progettoCon(c);
        break;
    }
    case 4: {
        auto c = climaCon(dodici(1.0));
        // The air changes feed only the indoor grid, so the outdoor one stays whole.
        c->n = nullptr;
        progettoCon(c);
        break;
    }
    }
    Palco<ParametriClimatici> palco;
    QCOMPARE(palco.vista->parametriEsterni()->rowCount(), righeEsterne);
    QCOMPARE(palco.vista->parametriInterni()->rowCount(), righeInterne);
    // The header row stands either way.
    QCOMPARE(palco.vista->parametriEsterni()->columnHeaderGroup()->headerTextAt(1), QStringLiteral("Ottobre"));
    // Without rows the header must still take up height, not merely keep its texts.
    QVERIFY(palco.vista->parametriEsterni()->headerHeight() > 0);
}

void TestParametriClimatici::tabelleNonSeguonoIlRecord()
{
    auto clima = climaCon(dodici(10.0));
    progettoCon(clima);
    Palco<ParametriClimatici> palco;
    DataGrid* est = palco.vista->parametriEsterni();
    // Three kinds of change, each with its own number: a write into the old list, a new list in
    // the old record, and a new record in the project. Following the first would show 99 in
    // October alone, the second 42 and the third 7 in both months checked below.
    clima->TemperatureMedie->items[0] = Value(99.0);
    clima->TemperatureMedie = dodici(42.0);
    dati::Dati::progettoInCorso()->setDatiGeoClimatici(climaCon(dodici(7.0)));
    Palco<ParametriClimatici>::aggiorna();
    QCOMPARE(cella(est, 0, 1), QStringLiteral("10"));
    QCOMPARE(cella(est, 0, 12), QStringLiteral("10"));
}

void TestParametriClimatici::unaNuovaVistaRileggeIlRecord()
{
    progettoCon(climaCon(dodici(10.0)));
    {
        // The inner scope destroys the first view before the record is replaced, so the second one
        // starts from scratch.
        Palco<ParametriClimatici> primo;
        QCOMPARE(cella(primo.vista->parametriEsterni(), 0, 1), QStringLiteral("10"));
    }
    dati::Dati::progettoInCorso()->setDatiGeoClimatici(climaCon(dodici(7.126)));
    Palco<ParametriClimatici> secondo;
    // 7.126 rounds up to 7.13 at two decimals.
    QCOMPARE(cella(secondo.vista->parametriEsterni(), 0, 1), QStringLiteral("7.13"));
}

void TestParametriClimatici::didascalie()
{
    progettoCon(climaCalcolato());
    Palco<ParametriClimatici> palco;
    DataGrid* est = palco.vista->parametriEsterni();
    DataGrid* in = palco.vista->parametriInterni();
    // Each grid has its own renderer class for the caption column, and the cast gives null if the
    // wrong one is in use.
    auto* r0 = dynamic_cast<views::ParametriClimaticiInnerClass0*>(est->rendererAt(0, 0));
    auto* r1 = dynamic_cast<views::ParametriClimaticiInnerClass1*>(in->rendererAt(0, 0));
    QVERIFY(r0 && r1);
    // A caption renderer must point back to the view that owns the grid.
    QCOMPARE(r0->outerDocument(), palco.vista);
    QCOMPARE(r1->outerDocument(), palco.vista);
    // The month cells keep the grid's own renderer.
    QVERIFY(!dynamic_cast<views::ParametriClimaticiInnerClass0*>(est->rendererAt(0, 1)));

    // Same styles but the top padding: the indoor caption stands two units lower.
    Label* l0 = r0->labelDisplay();
    Label* l1 = r1->labelDisplay();
    QVERIFY(l0 && l1);
    QCOMPARE(l0->getStyleNumber("paddingTop"), 5.0);
    QCOMPARE(l1->getStyleNumber("paddingTop"), 7.0);
    for (const char* s : {"paddingBottom", "paddingLeft", "paddingRight", "fontSize"})
        QCOMPARE(l0->getStyleNumber(s), l1->getStyleNumber(s));
    QCOMPARE(l0->getStyleNumber("fontSize"), 12.0);
    QCOMPARE(l0->getStyle("textAlign").toString(), QStringLiteral("left"));

    // A renderer given another row shows that row's caption.
    r0->setData(est->rowAt(3));
    // The renderer receives its text separately from its data, so both are set, with the caption
    // worked out by the column from row 3.
    r0->setLabel(est->columnAt(0)->itemToLabel(est->rowAt(3)));
    Palco<ParametriClimatici>::aggiorna();
    QCOMPARE(l0->text(), QStringLiteral("Umidità relativa esterna media"));
}

void TestParametriClimatici::formatoreDelleColonne()
{
    progettoCon(climaCon(dodici(1.005)));
    Palco<ParametriClimatici> palco;
    ParametriClimatici* v = palco.vista;
    QVERIFY(v->numberFormatter());
    QCOMPARE(v->numberFormatter()->fractionalDigits(), 2);
    for (DataGrid* g : {v->parametriEsterni(), v->parametriInterni()}) {
        // Captions stay unformatted. In a month column, text that is not a number would come out
        // as the error text.
        QVERIFY(g->columnAt(0)->formatter().isNullish());
        for (int c = 1; c < 13; ++c)
            QCOMPARE(g->columnAt(c)->formatter().asObject(), static_cast<Object*>(v->numberFormatter().get()));
    }
    // A new formatter reaches all twenty-four month columns.
    auto altro = std::make_shared<NumberFormatter>();
    altro->setFractionalDigits(0);
    // The formatter is compared by identity below, so the columns must hold this very object and
    // not one with equal settings.
    v->setNumberFormatter(altro);
    Palco<ParametriClimatici>::aggiorna();
    for (DataGrid* g : {v->parametriEsterni(), v->parametriInterni()})
        for (int c = 1; c < 13; ++c)
            QCOMPARE(g->columnAt(c)->formatter().asObject(), static_cast<Object*>(altro.get()));
    QCOMPARE(cella(v->parametriInterni(), 0, 1), QStringLiteral("20"));
}

void TestParametriClimatici::moduloUmiditaEVentilazione_data()
{
    // scelte lists the labels to click, in order. percentuale and ricambi say whether the first
    // and the second text field must be enabled after the last click.
    QTest::addColumn<QStringList>("scelte");
    QTest::addColumn<bool>("percentuale");
    QTest::addColumn<bool>("ricambi");
    // Before any click the percentage can be edited and the number of air changes cannot.
    QTest::newRow("at the start") << QStringList() << true << false;
    QTest::newRow("2 (bassa)") << QStringList{"2 (bassa)"} << false << false;
    QTest::newRow("3 (media)") << QStringList{"3 (media)"} << false << false;
    QTest::newRow("back to Controllata") << QStringList{"3 (media)", "Controllata: [%]"} << true << false;
    QTest::newRow("Meccanica") << QStringList{"Meccanica: numero di ricambi orari"} << true << true;
    // Only the ventilation group is touched here, so the percentage field stays enabled
    // throughout.
    QTest::newRow("back to Naturale") << QStringList{"Meccanica: numero di ricambi orari", "Naturale"} << true << false;
    // The two groups are independent: Speciale disables the percentage, and the later click on
    // Meccanica enables the air changes without undoing that.
    QTest::newRow("both groups") << QStringList{"Speciale", "Meccanica: numero di ricambi orari"} << false << true;
}

void TestParametriClimatici::moduloUmiditaEVentilazione()
{
    QFETCH(QStringList, scelte);
    QFETCH(bool, percentuale);
    QFETCH(bool, ricambi);
    progettoCon(climaCon(dodici(3.0)));
    Palco<ParametriClimatici> palco;
    ParametriClimatici* v = palco.vista;
    QCOMPARE(v->Ucont()->label(), QStringLiteral("Controllata: [%]"));
    QCOMPARE(v->Vmecc()->label(), QStringLiteral("Meccanica: numero di ricambi orari"));
    QCOMPARE(v->ParametriClimatici_TextInput1->text(), QStringLiteral("65"));
    QCOMPARE(v->ParametriClimatici_TextInput2->text(), QStringLiteral("1.00"));

    // What the user types stays in the field while it is disabled and enabled again.
    v->ParametriClimatici_TextInput1->lineEdit()->setFocus();
    // End puts the caret after the initial 65, so the typed 5 gives 655. This comes before the
    // clicks, because some choices disable the field and it would then take no keys.
    QTest::keyClick(v->ParametriClimatici_TextInput1->lineEdit(), Qt::Key_End);
    QTest::keyClicks(v->ParametriClimatici_TextInput1->lineEdit(), "5");
    for (const QString& s : scelte) {
        RadioButton* r = pulsante(v, s);
        // A misspelt label in the data stops the test here and is named, instead of a null button
        // being clicked.
        QVERIFY2(r, qPrintable(s));
        QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
        Palco<ParametriClimatici>::aggiorna();
        QVERIFY(r->selected());
    }
    QCOMPARE(v->ParametriClimatici_TextInput1->enabled(), percentuale);
    QCOMPARE(v->ParametriClimatici_TextInput2->enabled(), ricambi);
    QCOMPARE(v->ParametriClimatici_TextInput1->text(), QStringLiteral("655"));
    // The form changes no table.
    QCOMPARE(cella(v->parametriEsterni(), 0, 1), QStringLiteral("3"));
}

// A small window: the tables are narrower than their months, and the wheel over them brings
// September into view, its header above it, inside the window.
void TestParametriClimatici::ultimoMeseConLaRotellaA800x600()
{
    // Declared before the application, so it is there when the application starts and is destroyed
    // after it.
    apptest::Service servizio;
    apptest::App a(QSize(800, 600));
    views::AreaDiLavoro* area = nuovoProgetto(a);
    QVERIFY(area);
    dati::Dati::progettoInCorso()->setNomeProgetto(QStringLiteral("Prova"));
    // Name and record are set directly, without the settings form, and before the climate tab is
    // chosen, because the view reads the record when it is built.
    dati::Dati::progettoInCorso()->setDatiGeoClimatici(climaCalcolato());
    settle();
    scegliScheda(area, 1);
    auto* vista = vistaAttiva<ParametriClimatici>(area);
    QVERIFY(vista);
    for (DataGrid* grid : {vista->parametriEsterni(), vista->parametriInterni()}) {
        const int settembre = grid->columnCount() - 1;
        QCOMPARE(grid->columnHeaderGroup()->headerTextAt(settembre), QStringLiteral("Settembre"));
        // A cell counts as whole only when it lies inside the grid's cell area, with half a unit
        // of tolerance for rounding, and inside the application window. The renderer is asked for
        // on each call, since its place changes with scrolling.
        auto whole = [&](int row) {
            GridItemRenderer* r = grid->rendererAt(row, settembre);
            const QRectF cell(r->getX(), r->getY(), r->getWidth(), r->getHeight());
            const QRect onScreen(r->mapTo(a.app.get(), QPoint(0, 0)), r->size());
            return grid->cellArea().adjusted(-0.5, -0.5, 0.5, 0.5).contains(cell) && a.app->rect().contains(onScreen);
        };
        QVERIFY(grid->horizontalScrollBar()->isVisible());
        // September must start out of full view, or the wheel loop would prove nothing.
        QVERIFY(!whole(0));
        // Turns the wheel until row 0 is whole, at most 50 times. If that is not enough, the loop
        // ends and the row checks after it fail.
        for (int i = 0; i < 50 && !whole(0); ++i)
            testsupport::ruota(grid, grid->cellArea().center().toPoint(), -1);
        for (int row = 0; row < grid->rowCount(); ++row)
            QVERIFY2(whole(row), qPrintable(QString::number(row)));
        // The header's left edge lies one unit before that of the cell, and this must still hold
        // after scrolling.
        QCOMPARE(grid->columnHeaderGroup()->headerBounds(settembre).left() + 1, grid->rendererAt(0, settembre)->getX());
        // Every row still shows: the bar lies below them.
        QVERIFY(!grid->verticalScrollBar()->isVisible());
    }
}

QTEST_MAIN(TestParametriClimatici)
#include "tst_parametriclimatici.moc"
