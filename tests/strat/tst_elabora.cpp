// The definition of the current build-up on a stage of its own: the column titles, the two
// boundary texts, the layer list and the eleven result rows, following
// Dati.stratigrafiaInCorso and its fields, with numbers in their plain text.
#include "StratFixture.h"

#include "workarea/Palco.h"

#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/Line.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/Registry.h"

#include <limits>

using namespace platform;
using namespace strat;
using tipi::Type_Stratigrafia;

namespace {

using Vista = Palco<views::ElaboraStratigrafia>;

// Installs a fresh record as the process-wide current one and hands back the same shared pointer,
// so a test can change the record while a view shows it. Only the name is set; every other value a
// test sees is the record's own default. Since the current record outlives a test, each test sets
// its own before it makes a view.
std::shared_ptr<Type_Stratigrafia> corrente()
{
    auto s = Type_Stratigrafia::make();
    s->setNomeStratigrafia(QStringLiteral("Parete nord"));
    dati::Dati::setStratigrafiaInCorso(s);
    return s;
}

// Result texts of a record whose result fields are untouched. The first eight rows show one
// number, the last three a pair, inner before outer. Tests copy this list and replace the one
// entry they expect to change.
const QStringList ZERI = {"0", "0", "0", "0", "0", "0", "0", "0", "0 - 0", "0 - 0", "0 - 0"};

// Takes direct children only, so a label nested deeper in the header would not be listed. The
// texts come in child order, which the comparisons rely on.
QStringList intestazione(views::ElaboraStratigrafia* v)
{
    QStringList out;
    for (Label* l : v->intestazione()->findChildren<Label*>(Qt::FindDirectChildrenOnly))
        out << l->text();
    return out;
}

// The setter of each result field, by the row that shows it (rows 9 to 11: inner, outer).
using Setter = void (Type_Stratigrafia::*)(double);
// The outer index must match the position in valori(), and the inner index is 0 for the inner
// side, 1 for the outer. CAMPI[8][1], for example, is setAmmettenzaTerm_Esterna, seen in the
// second half of the ninth text. A reordered entry would make numeri() and
// stratigrafiaSostituita() expect values in the wrong row.
const std::vector<std::vector<Setter>> CAMPI = {
    {&Type_Stratigrafia::setTrasmittanzaTermica},
    {&Type_Stratigrafia::setSpessore},
    {&Type_Stratigrafia::setSpessoreEq},
    {&Type_Stratigrafia::setResistenzaTermica},
    {&Type_Stratigrafia::setMassaSuperficiale},
    {&Type_Stratigrafia::setTrasmittanzaTermicaPeriodica},
    {&Type_Stratigrafia::setFattDecremento},
    {&Type_Stratigrafia::setSfasamentoTemporale},
    {&Type_Stratigrafia::setAmmettenzaTerm_Interna, &Type_Stratigrafia::setAmmettenzaTerm_Esterna},
    {&Type_Stratigrafia::setVarTemp_Interna, &Type_Stratigrafia::setVarTemp_Esterna},
    {&Type_Stratigrafia::setCapAreica_Interna, &Type_Stratigrafia::setCapAreica_Esterna},
};

} // namespace

// Each test builds its own view over the shared current record and then changes either a field of
// that record or the record itself, so both the first reading and the later updates are covered.
class TestElabora : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the component classes are registered
    // before any view is made.
    void initTestCase() { platform::registerComponentClasses(); }
    void nuovaStratigrafia();
    void righeDeiRisultati();
    void ambiente_data();
    void ambiente();
    void soloIlProprioTesto();
    void numeri_data();
    void numeri();
    void stratigrafiaSostituita();
    void elencoStratiSostituito();
    void senzaStratigrafia();
};

// The 0.04 and 0.13 expected here are defaults of the new record, as corrente() sets nothing but
// the name.
void TestElabora::nuovaStratigrafia()
{
    corrente();
    Vista v;
    QCOMPARE(v.vista->title(), QStringLiteral("DettagliProgetto"));
    QVERIFY(!v.vista->actionBarVisible());
    QCOMPARE(v.vista->ElaboraStratigrafia_Label9->text(), QStringLiteral("Primo strato esposto verso: Esterno 0.04"));
    QCOMPARE(v.vista->ElaboraStratigrafia_Label10->text(), QStringLiteral("Ultimo strato esposto verso: INTERNO 0.13"));
    QCOMPARE(valori(v.vista), ZERI);
    QCOMPARE(intestazione(v.vista),
             QStringList({"", "Materiale", "Spessore\n[m]", QStringLiteral("Conduttività\n[W/mK]"),
                          QStringLiteral("Res. termica\n[m²K/W]"), QStringLiteral("Densità\n[kg/m³]"),
                          "Calore spec.\n[J/kgK]", QStringLiteral("μ")}));
    QCOMPARE(v.vista->listaStrati()->length(), 0);
    // Compares the pointers, not the contents: the list has to show the record's own collection,
    // or layers added to the record later would not appear.
    QVERIFY(v.vista->listaStrati()->dataProvider().asShared() == dati::Dati::stratigrafiaInCorso()->elencoStrati());
    QCOMPARE(v.vista->pulsanteAggiungiStrato()->label(), QStringLiteral("+"));
    for (Label* l : v.vista->intestazione()->findChildren<Label*>(Qt::FindDirectChildrenOnly))
        QCOMPARE(l->styleName(), QStringLiteral("intestazioneStrati"));
    QCOMPARE(v.vista->ElaboraStratigrafia_Label9->styleName(), QStringLiteral("intestazioneLiminari"));
    QCOMPARE(v.vista->ElaboraStratigrafia_Label10->styleName(), QStringLiteral("intestazioneLiminari"));
}

// Walks the column once, sorting each element by its class into parallel lists, and compares the
// lists at the end. An element of no known class adds nothing to forme, so it shows up as a
// missing entry.
void TestElabora::righeDeiRisultati()
{
    corrente();
    Vista v;
    VGroup* colonna = v.vista->colonnaRisultati();
    QCOMPARE(colonna->numElements(), 16);
    QCOMPARE(colonna->gap(), 0.0);
    QStringList forme, grigi, didascalie, unita;
    for (int i = 0; i < colonna->numElements(); ++i) {
        UIComponent* c = colonna->getElementAt(i);
        if (auto* linea = dynamic_cast<Line*>(c)) {
            forme << QStringLiteral("rule");
            QCOMPARE(linea->width(), colonna->width());
        } else if (auto* spazio = dynamic_cast<Spacer*>(c)) {
            forme << QStringLiteral("spacer");
            QCOMPARE(spazio->height(), 30);
        } else if (auto* riga = dynamic_cast<SkinnableContainer*>(c)) {
            forme << QStringLiteral("row");
            grigi << riga->styleName();
            // Searches all depths, unlike intestazione(), because the labels sit in a group inside
            // the row. The size check below must come before the indexing: it leaves the test when
            // a label is missing.
            const QList<Label*> etichette = riga->findChildren<Label*>();
            QCOMPARE(etichette.size(), 3);
            didascalie << etichette[0]->text();
            unita << etichette[2]->text();
            QCOMPARE(etichette[1]->getStyle(QStringLiteral("textAlign")).toString(), QStringLiteral("right"));
            // Caption, value and unit share the row 60, 20, 20; the value ends right before the unit.
            const double w = etichette[0]->width() + etichette[1]->width() + etichette[2]->width();
            // The widths are whole pixels, hence the tolerance. With three labels adding up to
            // 400, the caption may be 238 to 242 wide. The gaps between labels are not part of w.
            QVERIFY(std::abs(etichette[0]->width() - 0.6 * w) <= 2);
            auto* gruppo = dynamic_cast<HGroup*>(etichette[1]->parentWidget());
            QVERIFY(gruppo);
            QCOMPARE(etichette[1]->mapTo(riga, QPoint()).x() + etichette[1]->width() + int(gruppo->gap()),
                     etichette[2]->mapTo(riga, QPoint()).x());
            // 5 from the row's top and bottom edges.
            QCOMPARE(gruppo->mapTo(riga, QPoint()).y(), 5);
            // With the group starting at 5, a difference of 10 leaves 5 below it.
            QCOMPARE(riga->height() - gruppo->height(), 10);
        }
    }
    // Four rules, one spacer and eleven rows make the 16 elements: five rows in the first block,
    // six in the second.
    QCOMPARE(forme, QStringList({"rule", "row", "row", "row", "row", "row", "rule", "spacer", "rule", "row", "row",
                                 "row", "row", "row", "row", "rule"}));
    // The grey rows alternate within each block and start afresh in the second one, whose last two
    // rows are both plain.
    QCOMPARE(grigi, QStringList({"", "grigio", "", "grigio", "", "", "grigio", "", "grigio", "", ""}));
    QCOMPARE(didascalie, QStringList({"Trasmittanza termica", "Spessore totale", "Spessore equivalente totale",
                                      "Resistenza termica totale", "Massa superficiale", "TT Periodica",
                                      "Fattore di decremento", "sfasamento temporale", "Ammettenza termica",
                                      "Variaz. temporale ammettenza", QStringLiteral("Capacità termica areica")}));
    QCOMPARE(unita, QStringList({QStringLiteral("W/m²K"), "m", "", QStringLiteral("m²K/W"), QStringLiteral("Kg/m²"),
                                 QStringLiteral("W/m²K"), "", "h", QStringLiteral("W/(m²K)"), "h",
                                 QStringLiteral("kJ/(m²K)")}));
    // The column takes the left half of the lower half.
    QVERIFY(std::abs(colonna->width() - (v.vista->width() - 20) / 2.0) <= 2);
}

void TestElabora::ambiente_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("testo");
    // The index picks the name alone, so the number stays 0.04 throughout.
    QTest::newRow("0") << 0 << QStringLiteral("Primo strato esposto verso: Esterno 0.04");
    QTest::newRow("1") << 1 << QStringLiteral("Primo strato esposto verso: Controterra 0.04");
    QTest::newRow("2") << 2 << QStringLiteral("Primo strato esposto verso: Interno 0.04");
    // An index set by other code that names no entry shows no name.
    QTest::newRow("3") << 3 << QStringLiteral("Primo strato esposto verso:  0.04");
    // The blanks on both sides of the missing name remain, which gives two before the number.
    QTest::newRow("-1") << -1 << QStringLiteral("Primo strato esposto verso:  0.04");
    QTest::newRow("int max") << std::numeric_limits<int>::max() << QStringLiteral("Primo strato esposto verso:  0.04");
}

void TestElabora::ambiente()
{
    QFETCH(int, indice);
    QFETCH(QString, testo);
    auto s = corrente();
    Vista v;
    // Set after the view exists, so the text can only change through the record's notice.
    s->setAmbienteCircostante(indice);
    QCOMPARE(v.vista->ElaboraStratigrafia_Label9->text(), testo);
    QCOMPARE(v.vista->ElaboraStratigrafia_Label10->text(), QStringLiteral("Ultimo strato esposto verso: INTERNO 0.13"));
    // Also when the view is made with the record already so.
    Vista altra;
    QCOMPARE(altra.vista->ElaboraStratigrafia_Label9->text(), testo);
}

void TestElabora::soloIlProprioTesto()
{
    auto s = corrente();
    Vista v;
    s->setLiminareEsterno(0.1);
    QCOMPARE(v.vista->ElaboraStratigrafia_Label9->text(), QStringLiteral("Primo strato esposto verso: Esterno 0.1"));
    QCOMPARE(v.vista->ElaboraStratigrafia_Label10->text(), QStringLiteral("Ultimo strato esposto verso: INTERNO 0.13"));
    s->setLiminareInterno(0.17);
    QCOMPARE(v.vista->ElaboraStratigrafia_Label10->text(), QStringLiteral("Ultimo strato esposto verso: INTERNO 0.17"));
    s->setAmmettenzaTerm_Esterna(2.5);
    QStringList atteso = ZERI;
    // Index 8 is the ninth row; the outer value goes after the dash and the inner one stays 0.
    atteso[8] = QStringLiteral("0 - 2.5");
    QCOMPARE(valori(v.vista), atteso);
    // Fields no row shows change no row.
    s->setNomeStratigrafia(QStringLiteral("Altro"));
    s->setTipoDiParete(2);
    QCOMPARE(valori(v.vista), atteso);
}

// The expected texts follow the ECMAScript form of numbers: the shortest digits that read back as
// the same double, with an exponent from 1e21 upwards and below 1e-6. The rows on either side of
// those two limits pin down where the form switches.
void TestElabora::numeri_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");
    QTest::newRow("0.1") << 0.1 << QStringLiteral("0.1");
    QTest::newRow("one third") << 1.0 / 3 << QStringLiteral("0.3333333333333333");
    QTest::newRow("NaN") << std::nan("") << QStringLiteral("NaN");
    QTest::newRow("1e21") << 1e21 << QStringLiteral("1e+21");
    QTest::newRow("just under 1e21") << 999999999999999900000.0 << QStringLiteral("999999999999999900000");
    QTest::newRow("1e-7") << 1e-7 << QStringLiteral("1e-7");
    QTest::newRow("1e-6") << 1e-6 << QStringLiteral("0.000001");
    QTest::newRow("negative") << -12.5 << QStringLiteral("-12.5");
}

// Sets one field at a time and compares all eleven texts, so a field shown in the wrong row, or in
// two rows, fails. For 0.1 in the outer field of row index 8 the text is "0 - 0.1". The record and
// view are new on each pass, so no earlier value lingers.
void TestElabora::numeri()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    for (size_t riga = 0; riga < CAMPI.size(); ++riga) {
        for (size_t lato = 0; lato < CAMPI[riga].size(); ++lato) {
            auto s = corrente();
            Vista v;
            ((*s).*CAMPI[riga][lato])(valore);
            QStringList atteso = ZERI;
            if (CAMPI[riga].size() == 1)
                atteso[int(riga)] = testo;
            else
                atteso[int(riga)] = lato == 0 ? testo + QStringLiteral(" - 0") : QStringLiteral("0 - ") + testo;
            QCOMPARE(valori(v.vista), atteso);
        }
    }
}

// Fills a second record completely before making it current, so a single assignment has to refresh
// the texts, the values and the layer list together.
void TestElabora::stratigrafiaSostituita()
{
    auto primo = corrente();
    Vista v;
    const QStringList titoli = intestazione(v.vista);
    auto secondo = Type_Stratigrafia::make();
    secondo->setAmbienteCircostante(1);
    secondo->setLiminareEsterno(0.2);
    secondo->setLiminareInterno(0.25);
    secondo->setElencoStrati(ArrayList::make(Array::make({Value(QStringLiteral("Intonaco")), Value(QStringLiteral("Mattone"))})));
    QStringList atteso;
    // Each field gets a different number, so two swapped fields would be noticed. The steps of 0.5
    // are exact in binary: the rows read "1", "1.5" and so on to "4.5", then "5 - 5.5", "6 - 6.5"
    // and "7 - 7.5".
    double x = 1;
    for (const auto& campi : CAMPI) {
        QStringList parti;
        for (Setter set : campi) {
            ((*secondo).*set)(x);
            parti << Value(x).toString();
            x += 0.5;
        }
        atteso << parti.join(QStringLiteral(" - "));
    }
    dati::Dati::setStratigrafiaInCorso(secondo);
    QCOMPARE(valori(v.vista), atteso);
    QCOMPARE(v.vista->ElaboraStratigrafia_Label9->text(), QStringLiteral("Primo strato esposto verso: Controterra 0.2"));
    QCOMPARE(v.vista->ElaboraStratigrafia_Label10->text(), QStringLiteral("Ultimo strato esposto verso: INTERNO 0.25"));
    QCOMPARE(v.vista->listaStrati()->length(), 2);
    QCOMPARE(intestazione(v.vista), titoli);
    // The previous record no longer reaches the view, and nothing listens to it.
    QCOMPARE(primo->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);
    // The local pointer keeps the old record alive, so it can still be changed here; neither 9 may
    // reach the view.
    primo->setTrasmittanzaTermica(9);
    primo->setLiminareEsterno(9);
    QCOMPARE(valori(v.vista), atteso);
    QCOMPARE(v.vista->ElaboraStratigrafia_Label9->text(), QStringLiteral("Primo strato esposto verso: Controterra 0.2"));
}

void TestElabora::elencoStratiSostituito()
{
    auto s = corrente();
    Vista v;
    auto strati = ArrayList::make();
    s->setElencoStrati(strati);
    // The replaced collection must be taken over as the same object, since the next step adds to
    // it directly, without going through the record.
    QVERIFY(v.vista->listaStrati()->dataProvider().asShared() == strati);
    // Items added to the list itself show through the list's own notices.
    strati->addItem(Value(QStringLiteral("Isolante")));
    Vista::aggiorna();
    QCOMPARE(v.vista->listaStrati()->length(), 1);
    // The new item must reach a renderer as well as the list's data.
    QCOMPARE(v.vista->listaStrati()->rendererCount(), 1);
}

void TestElabora::senzaStratigrafia()
{
    // Clears what earlier tests left behind, as the current record is shared by the whole process.
    dati::Dati::setStratigrafiaInCorso(nullptr);
    Vista v;
    QCOMPARE(v.vista->ElaboraStratigrafia_Label9->text(), QString());
    QCOMPARE(v.vista->ElaboraStratigrafia_Label10->text(), QString());
    QCOMPARE(valori(v.vista), QStringList(11, QString()));
    QCOMPARE(intestazione(v.vista).at(2), QStringLiteral("Spessore\n[m]"));
    // A record set later fills everything.
    corrente();
    // A view made without a record must still follow the current one, and so pick up the first
    // record set afterwards.
    QCOMPARE(valori(v.vista), ZERI);
    QCOMPARE(v.vista->ElaboraStratigrafia_Label9->text(), QStringLiteral("Primo strato esposto verso: Esterno 0.04"));
}

// The views are widgets, so this program needs the full application object that QTEST_MAIN
// creates.
QTEST_MAIN(TestElabora)
#include "tst_elabora.moc"
