// One row of the list of build-ups on a stage of its own: what it shows of its record, the
// choosers written straight into the record (and never with an index that names no entry),
// a second record given to the same row, and "Elabora".
#include "StratFixture.h"

#include "workarea/Palco.h"

#include "platform/components/controls/Button.h"
#include "platform/components/lists/ComboBox.h"
#include "platform/components/Registry.h"
#include "platform/core/Trace.h"

#include <QLineEdit>

using namespace platform;
using namespace strat;
using tipi::Type_Stratigrafia;

namespace {

using Riga = Palco<RendererStratigrafiaInElenco>;

// Makes a record with the given indexes. A null name leaves the name unset, while an empty but
// non-null string would be set as a name; nomeAssente() relies on that difference.
std::shared_ptr<Type_Stratigrafia> nuovo(const QString& nome, int tipo = 0, int ambiente = 0)
{
    auto s = Type_Stratigrafia::make();
    if (!nome.isNull())
        s->setNomeStratigrafia(nome);
    s->setTipoDiParete(tipo);
    s->setAmbienteCircostante(ambiente);
    return s;
}

// Reads the text field and not the selected index, so the tests check what the user sees. The two
// can differ, as when typed text matches no entry.
QString mostrato(ComboBox* c)
{
    return c->textInput()->text();
}

// Counts the events heard and keeps whether the last one bubbles. The listener captures this, so
// an instance must stay in place for as long as a dispatcher can still call it.
struct Conteggio {
    int n = 0;
    bool bolle = false;
    Listener l = makeListener([this](Event& e) {
        ++n;
        bolle = e.bubbles();
    });
};

// Types into a chooser's text field and leaves it with Return, as a user would.
void digitaNellaScelta(ComboBox* c, const QString& testo)
{
    QLineEdit* edit = c->textInput();
    edit->setFocus();
    // With everything selected, the first key replaces the old text instead of adding to it.
    edit->selectAll();
    // Typing an empty string would send no key and leave the old text standing, so clearing takes
    // a Backspace on the selection.
    if (testo.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, testo);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
}

} // namespace

// Each test builds its own stage and records, so the tests don't depend on one another through the
// row. The state they do share is the static current build-up in Dati, which the two "Elabora"
// tests therefore set to a known value before they click. The tests cover both directions, from
// record to controls and from controls to record, and check that neither sets off the other by
// mistake.
class TestRenderer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void nuovaStratigrafia();
    void nomeAssente();
    void contenuto();
    void sceltaScriveNelRecord();
    void cambiDalRecord();
    void recordPrimaDeiControlli();
    void secondoRecord();
    void testoSenzaVoce_data();
    void testoSenzaVoce();
    void indiceFuoriElenco();
    void elabora();
    void elaboraSenzaStratigrafia();
};

void TestRenderer::nuovaStratigrafia()
{
    Riga r;
    auto s = nuovo(QStringLiteral("Parete nord"));
    r.vista->setData(Value(s));
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("Parete nord"));
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label2->text(), QStringLiteral("Trasmittanza: 0"));
    ComboBox* tipo = r.vista->RendererStratigrafiaInElenco_ComboBox1();
    ComboBox* ambiente = r.vista->RendererStratigrafiaInElenco_ComboBox2();
    // Three entries each, so the valid indexes run from 0 to 2. The tests below use them as the
    // limits.
    QCOMPARE(tipo->length(), 3);
    QCOMPARE(ambiente->length(), 3);
    QCOMPARE(tipo->selectedIndex(), 0);
    QCOMPARE(mostrato(tipo), QStringLiteral("Parete verticale"));
    QCOMPARE(mostrato(ambiente), QStringLiteral("Esterno"));
    // The choosers list the fixed texts themselves, not copies.
    QCOMPARE(tipo->dataProvider().as<ArrayList>()->source(), dati::Dati::TIPIPARETI());
    QCOMPARE(ambiente->dataProvider().as<ArrayList>()->source(), dati::Dati::AMBIENTICIRCOSTANTI());
    // Filling the choosers and selecting their first entry must leave the record's indexes as they
    // were.
    QCOMPARE(s->tipoDiParete(), 0);
    QCOMPARE(s->ambienteCircostante(), 0);
}

void TestRenderer::nomeAssente()
{
    Riga r;
    // The null name stays unset in the record, and the label must then be empty instead of showing
    // some text for a missing value.
    r.vista->setData(Value(nuovo(QString())));
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label1->text(), QString());
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label2->text(), QStringLiteral("Trasmittanza: 0"));
}

void TestRenderer::contenuto()
{
    Riga r(QSize(1100, 120));
    r.vista->setData(Value(nuovo(QStringLiteral("Copertura"))));
    // Widths and positions are read only after this update, since they depend on the layout of the
    // row.
    Riga::aggiorna();
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_ComboBox1()->width(), 240);
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_ComboBox2()->width(), 160);
    QStringList pulsanti;
    for (Button* b : {r.vista->pulsanteElabora(), r.vista->pulsanteStampa(), r.vista->pulsanteElimina()})
        pulsanti << b->label();
    QCOMPARE(pulsanti, QStringList({"Elabora", "Stampa", "Elimina"}));
    // Left to right: the texts, the two choosers, the three buttons, inside a padding of 10.
    const int xTesto = r.vista->RendererStratigrafiaInElenco_Label1->mapTo(r.vista, QPoint()).x();
    // The controls may sit inside nested containers, so each position is mapped to the row before
    // they are compared.
    const int xTipo = r.vista->RendererStratigrafiaInElenco_ComboBox1()->mapTo(r.vista, QPoint()).x();
    const int xAmbiente = r.vista->RendererStratigrafiaInElenco_ComboBox2()->mapTo(r.vista, QPoint()).x();
    const int xElabora = r.vista->pulsanteElabora()->mapTo(r.vista, QPoint()).x();
    QCOMPARE(xTesto, 10);
    QVERIFY(xTesto < xTipo && xTipo < xAmbiente && xAmbiente < xElabora);
    // The buttons are as high as the row's content.
    QCOMPARE(r.vista->pulsanteElabora()->height(), r.vista->pulsanteElimina()->height());
    QVERIFY(r.vista->pulsanteElabora()->height() >= r.vista->RendererStratigrafiaInElenco_ComboBox1()->height());
}

void TestRenderer::sceltaScriveNelRecord()
{
    Riga r;
    auto s = nuovo(QStringLiteral("Solaio"));
    r.vista->setData(Value(s));
    Conteggio notizie;
    // The listener is added after the row has received its record, so the count leaves out
    // anything that setting the data might cause.
    s->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, notizie.l);
    QVERIFY(scegli(r.vista->RendererStratigrafiaInElenco_ComboBox1(), QStringLiteral("Chiusura orizzontale: solaio")));
    QCOMPARE(s->tipoDiParete(), 2);
    QVERIFY(scegli(r.vista->RendererStratigrafiaInElenco_ComboBox2(), QStringLiteral("Interno")));
    QCOMPARE(s->ambienteCircostante(), 2);
    // Two picks, two notices. A chooser that wrote its value again on hearing the record change
    // would not show here if the value were equal, but any further real change would raise the
    // count.
    QCOMPARE(notizie.n, 2);
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox1()), QStringLiteral("Chiusura orizzontale: solaio"));
}

void TestRenderer::cambiDalRecord()
{
    Riga r;
    auto s = nuovo(QStringLiteral("Parete"));
    r.vista->setData(Value(s));
    // The other direction: no control is touched, and the row has to follow the record's own
    // change notices.
    s->setAmbienteCircostante(1);
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox2()), QStringLiteral("Controterra"));
    s->setTipoDiParete(1);
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox1()), QStringLiteral("Chiusura orizzontale: copertura"));
    s->setTrasmittanzaTermica(0.35);
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label2->text(), QStringLiteral("Trasmittanza: 0.35"));
    // The row writes "NaN" with capitals, whereas Qt's own number formatting gives "nan".
    s->setTrasmittanzaTermica(std::nan(""));
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label2->text(), QStringLiteral("Trasmittanza: NaN"));
    s->setNomeStratigrafia(QStringLiteral("Parete sud"));
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("Parete sud"));
    // Nothing the record was told came back from the choosers.
    QCOMPARE(s->tipoDiParete(), 1);
    QCOMPARE(s->ambienteCircostante(), 1);
}

void TestRenderer::recordPrimaDeiControlli()
{
    // The list may hand the row its record before the row's controls exist.
    auto s = nuovo(QStringLiteral("Copertura"), 1, 2);
    // The callback sets the data at an early point of the row's life. Indexes 1 and 2 are used
    // because a chooser starting at entry 0 and writing that back would then be noticed in the
    // record.
    Riga r(QSize(1024, 120), [&s](RendererStratigrafiaInElenco* v) { v->setData(Value(s)); });
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox1()), QStringLiteral("Chiusura orizzontale: copertura"));
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox2()), QStringLiteral("Interno"));
    QCOMPARE(s->tipoDiParete(), 1);
    QCOMPARE(s->ambienteCircostante(), 2);
}

void TestRenderer::secondoRecord()
{
    Riga r;
    // The indexes 2 and 1 differ from the second record's 0 and 0, so anything left over from the
    // first record shows up in the choosers.
    auto primo = nuovo(QStringLiteral("Primo"), 2, 1);
    auto secondo = nuovo(QStringLiteral("Secondo"));
    r.vista->setData(Value(primo));
    // Taken before the switch, as the measure for afterwards: the first record must drop to 0
    // listeners and the second must have exactly this many, neither fewer nor doubled.
    const int ascoltiPrimo = primo->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE);
    QVERIFY(ascoltiPrimo > 0);
    r.vista->setData(Value(secondo));
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("Secondo"));
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox1()), QStringLiteral("Parete verticale"));
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox2()), QStringLiteral("Esterno"));
    // The first record keeps its indexes, and the row has left it.
    QCOMPARE(primo->tipoDiParete(), 2);
    QCOMPARE(primo->ambienteCircostante(), 1);
    QCOMPARE(primo->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);
    QCOMPARE(secondo->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), ascoltiPrimo);
    // Changes to the record the row has left must not reach its controls.
    primo->setNomeStratigrafia(QStringLiteral("Cambiato"));
    primo->setTipoDiParete(1);
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("Secondo"));
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox1()), QStringLiteral("Parete verticale"));
    // A pick now goes to the second record only.
    QVERIFY(scegli(r.vista->RendererStratigrafiaInElenco_ComboBox2(), QStringLiteral("Controterra")));
    // The first record already had surroundings 1 and got wall type 1 just above, so the last two
    // checks confirm that the pick left both alone.
    QCOMPARE(secondo->ambienteCircostante(), 1);
    QCOMPARE(primo->ambienteCircostante(), 1);
    QCOMPARE(primo->tipoDiParete(), 1);
    // The same record again: the row shows it as it is.
    r.vista->setData(Value(secondo));
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox2()), QStringLiteral("Controterra"));
}

void TestRenderer::testoSenzaVoce_data()
{
    // 1 stands for the wall type chooser and 2 for the surroundings. A null text means clearing
    // the field.
    QTest::addColumn<int>("scelta");
    QTest::addColumn<QString>("testo");
    QTest::newRow("wall type, no such entry") << 1 << QStringLiteral("Muro a secco");
    QTest::newRow("wall type, cleared") << 1 << QString();
    QTest::newRow("surroundings, no such entry") << 2 << QStringLiteral("Giardino");
    QTest::newRow("surroundings, cleared") << 2 << QString();
}

void TestRenderer::testoSenzaVoce()
{
    QFETCH(int, scelta);
    QFETCH(QString, testo);
    Riga r;
    // Both indexes start away from 0, so a chooser that fell back to its first entry, or wrote -1
    // for no match, would fail the checks below.
    auto s = nuovo(QStringLiteral("Parete"), 2, 1);
    r.vista->setData(Value(s));
    ComboBox* c = scelta == 1 ? r.vista->RendererStratigrafiaInElenco_ComboBox1()
                              : r.vista->RendererStratigrafiaInElenco_ComboBox2();
    const QString prima = mostrato(c);
    digitaNellaScelta(c, testo);
    // The record keeps its index and the chooser shows it again.
    QCOMPARE(s->tipoDiParete(), 2);
    QCOMPARE(s->ambienteCircostante(), 1);
    // Expected is the record's own index for the chooser under test: 2 for the wall type, 1 for
    // the surroundings.
    QCOMPARE(c->selectedIndex(), scelta == 1 ? 2 : 1);
    QCOMPARE(mostrato(c), prima);
    // And the chooser still writes a real pick.
    QVERIFY(scegli(c, scelta == 1 ? QStringLiteral("Parete verticale") : QStringLiteral("Esterno")));
    // The real pick is the first entry of either chooser, so the record has to move from 2 or 1 to
    // 0.
    QCOMPARE(scelta == 1 ? s->tipoDiParete() : s->ambienteCircostante(), 0);
}

void TestRenderer::indiceFuoriElenco()
{
    // An index set by other code that names no entry: the chooser shows nothing, and its
    // empty selection is not written back over the record's value.
    Riga r;
    auto s = nuovo(QStringLiteral("Parete"));
    // One index lies past the last entry and the other is negative; with three entries only 0 to 2
    // name something.
    s->setTipoDiParete(7);
    s->setAmbienteCircostante(-3);
    r.vista->setData(Value(s));
    QCOMPARE(r.vista->RendererStratigrafiaInElenco_ComboBox1()->selectedIndex(), -1);
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox1()), QString());
    QCOMPARE(mostrato(r.vista->RendererStratigrafiaInElenco_ComboBox2()), QString());
    QCOMPARE(s->tipoDiParete(), 7);
    QCOMPARE(s->ambienteCircostante(), -3);
    // A valid pick does replace the odd value: the wall type goes from 7 to 1.
    QVERIFY(scegli(r.vista->RendererStratigrafiaInElenco_ComboBox1(), QStringLiteral("Chiusura orizzontale: copertura")));
    QCOMPARE(s->tipoDiParete(), 1);
}

void TestRenderer::elabora()
{
    // The current build-up is static and may be left over from another test. Starting from null
    // makes the first click a real change, which the count of one notice below depends on.
    dati::Dati::setStratigrafiaInCorso(nullptr);
    Riga r;
    auto s = nuovo(QStringLiteral("Parete nord"));
    r.vista->setData(Value(s));
    Conteggio elabora, cambiDati;
    r.vista->addEventListener(RendererStratigrafiaInElenco::ELABORA, elabora.l);
    dati::Dati::staticEventDispatcher()->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, cambiDati.l);
    std::shared_ptr<Type_Stratigrafia> visto;
    // Notes which build-up is current at the moment the event arrives. Listeners may open a work
    // area on it, so it has to be set before the event is sent, not after.
    Listener controlla = makeListener([&visto](Event&) { visto = dati::Dati::stratigrafiaInCorso(); });
    r.vista->addEventListener(RendererStratigrafiaInElenco::ELABORA, controlla);
    // Has to exist before the click, so that the line traced by the click is captured.
    TraceCapture traccia;
    click(r.vista->pulsanteElabora());
    QCOMPARE(traccia.lines(), QStringList({"Dispaccio"}));
    QCOMPARE(dati::Dati::stratigrafiaInCorso(), s);
    QCOMPARE(visto, s);   // already current when the event is heard
    QCOMPARE(elabora.n, 1);
    QVERIFY(elabora.bolle);
    QCOMPARE(cambiDati.n, 1);
    // A second click on the same row sends the event again, but Dati already holds this record, so
    // no further change notice follows: 2 events, still 1 change.
    click(r.vista->pulsanteElabora());
    QCOMPARE(elabora.n, 2);
    QCOMPARE(cambiDati.n, 1);
    // "Stampa" and "Elimina" do nothing.
    click(r.vista->pulsanteStampa());
    click(r.vista->pulsanteElimina());
    QCOMPARE(elabora.n, 2);
    QCOMPARE(dati::Dati::stratigrafiaInCorso(), s);
    // The dispatcher is static and outlives this test, while the listener points into a local
    // counter. Left in place, it would be called after the counter is gone.
    dati::Dati::staticEventDispatcher()->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, cambiDati.l);
}

void TestRenderer::elaboraSenzaStratigrafia()
{
    // A build-up is made current first, so that the null found after the click comes from the
    // click and was not there already.
    dati::Dati::setStratigrafiaInCorso(nuovo(QStringLiteral("Prima")));
    Riga r;
    // An object with a matching property name but of another type. The click then clears the
    // current build-up instead of keeping the earlier one, and the event is still sent once.
    r.vista->setData(Value(DynamicObject::make({{QStringLiteral("nomeStratigrafia"), Value(QStringLiteral("X"))}})));
    Conteggio elabora;
    r.vista->addEventListener(RendererStratigrafiaInElenco::ELABORA, elabora.l);
    click(r.vista->pulsanteElabora());
    QVERIFY(!dati::Dati::stratigrafiaInCorso());
    QCOMPARE(elabora.n, 1);
}

QTEST_MAIN(TestRenderer)
#include "tst_renderer.moc"
