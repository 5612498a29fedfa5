// The settings view: its controls follow the current project both ways, the summary follows
// the climate record, the completeness check sends "DATIOK" or "DATIKO", and choosing a
// province and a municipality asks the local climate-data service.
#include "Palco.h"

#include "views/ImpostazioniProgetto.h"

#include "dati/Dati.h"
#include "dati/IO.h"
#include "service/ClimateService.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/collections/ArrayList.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ComboBox.h"
#include "platform/components/Registry.h"
#include "platform/core/Trace.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace platform;
using namespace workarea;
using dati::Dati;
using views::ImpostazioniProgetto;

// QTest::addColumn<Value> and QFETCH(Value, ...) in the nomeETarga test store the item in a
// QVariant, which needs this declaration. It has to stand at global scope, before its first use.
Q_DECLARE_METATYPE(platform::Value)

namespace {

using Palco_ = Palco<ImpostazioniProgetto>;

// "DATIOK" and "DATIKO" as the view sends them, in order.
struct Notizie {
    // Both event types land in this one list, so it also keeps the order in which they arrived.
    QStringList ricevute;
    // The handler captures `this`, so a Notizie must stay where it was built: a copy would still
    // write into the first one. The tests declare it before the Palco_, so it is destroyed after
    // the view it listens to.
    Listener ok = makeListener([this](Event& e) {
        QVERIFY(e.bubbles());
        ricevute << e.type();
    });
    Listener ko = ok;
    // Passed to Palco as `prima`, so it runs before initialize() and the notices sent during the
    // first display are recorded too.
    void ascolta(ImpostazioniProgetto* v)
    {
        v->addEventListener(QStringLiteral("DATIOK"), ok);
        v->addEventListener(QStringLiteral("DATIKO"), ko);
    }
    // Returns a null string when nothing has arrived, so a comparison fails with a message instead
    // of calling last() on an empty list.
    QString ultima() const { return ricevute.isEmpty() ? QString() : ricevute.last(); }
};

// An item with the two keys the province chooser reads for its label: "Roma" and "RM" are shown as
// "Roma (RM)".
std::shared_ptr<DynamicObject> provincia(const char* nome, const char* targa)
{
    return DynamicObject::make({{QStringLiteral("provincia"), Value(nome)}, {QStringLiteral("targa"), Value(targa)}});
}

std::shared_ptr<DynamicObject> comune(const char* nome)
{
    return DynamicObject::make({{QStringLiteral("comune"), Value(nome)}});
}

// Keeps the order of the arguments, which the tests rely on when they fetch items by index.
std::shared_ptr<ArrayList> elenco(std::initializer_list<std::shared_ptr<DynamicObject>> items)
{
    auto l = ArrayList::make();
    for (const auto& i : items)
        l->addItem(Value(i));
    return l;
}

// A climate record with a known zone, so a project that holds it lacks only a name to be complete.
// The tests compare the summary lines with these figures; the longitude is not set here.
std::shared_ptr<tipi::Type_CLIMA> climaNoto()
{
    auto c = tipi::Type_CLIMA::make();
    c->setZona(QStringLiteral("D"));
    c->setGradi(1415);
    c->setGradiente(147);
    c->setLatitudine(41.8043);
    c->setAltitudineprovincia(129);
    c->setAltitudinecomune(20);
    return c;
}

// The six summary lines from top to bottom: 0 zone, 1 degree days, 2 gradient, 3 province
// latitude, 4 province altitude, 5 municipality altitude. Callers pick single lines by these
// indices.
QStringList righe(ImpostazioniProgetto* v)
{
    QStringList out;
    for (Label* l : {v->ImpostazioniProgetto_Label6, v->ImpostazioniProgetto_Label7, v->ImpostazioniProgetto_Label8,
                     v->ImpostazioniProgetto_Label9, v->ImpostazioniProgetto_Label10, v->ImpostazioniProgetto_Label11})
        out << l->text();
    return out;
}

// The keystrokes add to the text already in the field, and the layout pass runs once, after the
// last of them. A test that must look at the view after each character sends the keys itself.
void digita(TextInput* input, const QString& text)
{
    input->lineEdit()->setFocus();
    QTest::keyClicks(input->lineEdit(), text);
    Palco_::aggiorna();
}

// Opens the drop-down and clicks the first row with this label. Returns false when no row has it,
// when the popup does not appear, or when the click leaves another row selected.
bool scegli(ComboBox* combo, const QString& label)
{
    for (int i = 0; i < combo->length(); ++i) {
        if (combo->itemToLabel(combo->getItemAt(i)) != label)
            continue;
        QComboBox* qc = combo->comboBox();
        qc->showPopup();
        QAbstractItemView* view = qc->view();
        // The row's rectangle and the click make sense only once the popup is on screen.
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        // A row outside the viewport has its centre outside too, and the click would miss it.
        view->scrollTo(view->model()->index(i, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(i, 0)).center());
        Palco_::aggiorna();
        // The chooser's own selection decides the result, not the fact that a click was sent.
        return combo->selectedIndex() == i;
    }
    return false;
}

} // namespace

// Each test shows the view alone on a Palco, without the tab shell. The view and the tests meet in
// the static state of Dati, so init() replaces the lists and the project before each test and
// cleanup() drops the project afterwards.
class TestImpostazioniProgetto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, ahead of the first init(), so the classes are registered before a view is built.
    void initTestCase() { platform::registerComponentClasses(); }
    void init();
    void cleanup();

    void nuovoProgetto();
    void digitareConZonaIgnota();
    void digitareConZonaNota();
    void ilProgettoPrimaDelGestore();
    void vistaSuProgettoGiaCompilato();
    void progettoSostituito();
    void recordSostituito();
    void notizieSenzaOsservatori();
    void numeriDelRiepilogo_data();
    void numeriDelRiepilogo();
    void nomeETarga_data();
    void nomeETarga();
    void sceltaDelLuogoDalServizio();
    void sceltaFuoriElenco();

private:
    // A new service for each test, listening from init() until cleanup().
    std::unique_ptr<service::ClimateService> m_service;
    // Paths the service has answered, in order. Tests clear it just before the action whose
    // requests they want to count.
    QStringList m_richieste;
};

// Qt Test calls this before each test function and again before each data row, so rows share no
// project, list or request log.
void TestImpostazioniProgetto::init()
{
    m_service = std::make_unique<service::ClimateService>(service::ClimateData::sample());
    // The port is known only after listen() returns, and 0 means it failed. The check then ends
    // init() and Qt Test skips the test body, so nothing runs against a host that was never set.
    const quint16 port = m_service->listen();
    QVERIFY(port);
    dati::IO::setServiceHost(QStringLiteral("127.0.0.1:%1").arg(port));
    m_richieste.clear();
    // The connection belongs to this service object and ends with it, which is why it is made
    // again for each new one.
    connect(m_service.get(), &service::ClimateService::requestServed, this,
            [this](const QString& path, const QString&, int) { m_richieste << path; });
    // Roma at index 0 and Milano at index 1: the tests fetch them by position. The municipality
    // list starts empty.
    Dati::setElencoProvince(elenco({provincia("Roma", "RM"), provincia("Milano", "MI")}));
    Dati::setElencoComuni(ArrayList::make());
    Dati::setProgettoInCorso(tipi::Type_PROGETTO::make());
}

// Runs after the test body has returned, so the Palco_ and its view are already gone when the
// project becomes null.
void TestImpostazioniProgetto::cleanup()
{
    Dati::setProgettoInCorso(nullptr);
    m_service.reset();
}

void TestImpostazioniProgetto::nuovoProgetto()
{
    // The trace and the listeners are set up before the stage because the lines and notices
    // checked below are produced while the stage is being built.
    TraceCapture traccia;
    Notizie notizie;
    Palco_ palco(QSize(1024, 700), [&](ImpostazioniProgetto* v) { notizie.ascolta(v); });
    ImpostazioniProgetto* v = palco.vista;
    QCOMPARE(v->ProgettoNome()->text(), QString());
    QCOMPARE(v->ProgettoProgettista()->text(), QString());
    QCOMPARE(v->ProgettoDescrizione()->text(), QString());
    QCOMPARE(v->ProgettoProvincia()->selectedIndex(), -1);
    QCOMPARE(v->ProgettoProvincia()->textInput()->text(), QString());
    QCOMPARE(v->ProgettoComune()->selectedIndex(), -1);
    QVERIFY(!v->ImpostazioniProgetto_Group1->isComponentVisible());
    // Compares addresses: the chooser must hold the very list object in Dati, not a copy of it.
    QCOMPARE(v->ProgettoProvincia()->dataProvider().asObject(), static_cast<Object*>(Dati::elencoProvince().get()));
    // The first display of the zone line runs the check: the empty name, then "DATIKO".
    QVERIFY(!traccia.lines().isEmpty());
    QCOMPARE(traccia.lines().first(), QString());
    QVERIFY(!traccia.lines().contains(QStringLiteral("Ok, vado a sbloccare")));
    QVERIFY(!notizie.ricevute.isEmpty());
    QVERIFY(!notizie.ricevute.contains(QStringLiteral("DATIOK")));
    // The view wrote nothing into the project.
    QCOMPARE(Dati::progettoInCorso()->nomeProgetto(), QString(""));
    QVERIFY(Dati::progettoInCorso()->provincia().isNull());
}

void TestImpostazioniProgetto::digitareConZonaIgnota()
{
    Notizie notizie;
    Palco_ palco(QSize(1024, 700), [&](ImpostazioniProgetto* v) { notizie.ascolta(v); });
    TraceCapture traccia;
    // The first display has already sent its own "DATIKO"; without this the exact count of three
    // below would include it.
    notizie.ricevute.clear();
    TextInput* nome = palco.vista->ProgettoNome();
    nome->lineEdit()->setFocus();
    for (const QString& parziale : {QStringLiteral("C"), QStringLiteral("Ca"), QStringLiteral("Cas")}) {
        // Only the last character is typed, since the field keeps the earlier ones: for "Ca" the
        // key is "a", and the trace must then show "Ca".
        QTest::keyClick(nome->lineEdit(), parziale.back().toLatin1());
        Palco_::aggiorna();
        QCOMPARE(traccia.lines().last(), parziale);
        QCOMPARE(notizie.ultima(), QStringLiteral("DATIKO"));
    }
    // One notice per keystroke, even though the outcome stays the same: the view does not hold
    // back a repeated "DATIKO".
    QCOMPARE(notizie.ricevute, QStringList({"DATIKO", "DATIKO", "DATIKO"}));
    QVERIFY(!traccia.lines().contains(QStringLiteral("Ok, vado a sbloccare")));
}

void TestImpostazioniProgetto::digitareConZonaNota()
{
    // Set before the view exists, so the summary must be visible from the first display, with no
    // later change to prompt it.
    Dati::progettoInCorso()->setDatiGeoClimatici(climaNoto());
    Notizie notizie;
    TraceCapture traccia;
    Palco_ palco(QSize(1024, 700), [&](ImpostazioniProgetto* v) { notizie.ascolta(v); });
    ImpostazioniProgetto* v = palco.vista;
    QVERIFY(v->ImpostazioniProgetto_Group1->isComponentVisible());
    QCOMPARE(notizie.ultima(), QStringLiteral("DATIKO"));   // no name yet

    // Both logs are emptied so that the comparisons below can be exact and cover a single
    // keystroke.
    traccia.clear();
    notizie.ricevute.clear();
    digita(v->ProgettoNome(), QStringLiteral("V"));
    QCOMPARE(notizie.ricevute, QStringList({"DATIOK"}));
    // The name is traced first and the unlocking line after it.
    QCOMPARE(traccia.lines(), QStringList({"V", "Ok, vado a sbloccare"}));

    notizie.ricevute.clear();
    // Deleting the only character makes a complete project incomplete again, so the view must take
    // back its "DATIOK" with one "DATIKO".
    QTest::keyClick(v->ProgettoNome()->lineEdit(), Qt::Key_Backspace);
    Palco_::aggiorna();
    QCOMPARE(Dati::progettoInCorso()->nomeProgetto(), QString(""));
    QCOMPARE(notizie.ricevute, QStringList({"DATIKO"}));
}

void TestImpostazioniProgetto::ilProgettoPrimaDelGestore()
{
    Palco_ palco;
    TextInput* nome = palco.vista->ProgettoNome();
    auto progetto = Dati::progettoInCorso();

    // An ordinary listener on the field, as the view's own handler is: the project already
    // holds the typed text when it runs.
    QStringList vistoDalGestore;
    // Samples the project at the moment the handler runs. If the field were copied into the
    // project after the handlers, the list would read "" and "L" instead of "L" and "Lu".
    Listener gestore = makeListener([&](Event&) { vistoDalGestore << progetto->nomeProgetto(); });
    nome->addEventListener(Event::CHANGE, gestore);
    int notificheProgetto = 0;
    Listener sulProgetto = makeListener([&](Event& e) {
        // The cast holds because this listener is registered for PROPERTY_CHANGE alone. Changes to
        // other properties of the project are not counted.
        if (static_cast<PropertyChangeEvent&>(e).property() == QLatin1String("nomeProgetto"))
            ++notificheProgetto;
    });
    progetto->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, sulProgetto);
    // Counts changes of the field's text. Two keystrokes must give 2; a write from the project
    // back into the field that changed the text would raise it.
    int testiDelCampo = 0;
    Listener sulCampo = makeListener([&](Event&) { ++testiDelCampo; });
    nome->addEventListener(QStringLiteral("textChanged"), sulCampo);

    TraceCapture traccia;
    digita(nome, QStringLiteral("Lu"));
    QCOMPARE(vistoDalGestore, QStringList({"L", "Lu"}));
    QVERIFY(traccia.lines().contains(QStringLiteral("L")));
    QCOMPARE(progetto->nomeProgetto(), QStringLiteral("Lu"));
    // One notice per keystroke, and the pair's other side wrote nothing back into the field.
    QCOMPARE(notificheProgetto, 2);
    QCOMPARE(testiDelCampo, 2);
    QCOMPARE(nome->text(), QStringLiteral("Lu"));
    // Dati keeps the project alive until cleanup(), while the handler refers to a counter local to
    // this function, so it has to be removed before the function returns.
    progetto->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, sulProgetto);
}

void TestImpostazioniProgetto::vistaSuProgettoGiaCompilato()
{
    // Province and municipality are taken from the lists the choosers show, so each can find its
    // selected item in its own list.
    auto roma = Dati::elencoProvince()->getItemAt(0);
    auto comuni = elenco({comune("CIAMPINO"), comune("ROMA")});
    Dati::setElencoComuni(comuni);
    auto p = Dati::progettoInCorso();
    p->setNomeProgetto(QStringLiteral("Villa"));
    p->setNomeProgettista(QStringLiteral("Ing. Bianchi"));
    p->setDescrizioneProgetto(QStringLiteral("Ampliamento"));
    p->setProvincia(roma);
    p->setComune(comuni->getItemAt(1));
    // With a name and a zone the project is complete before the view is built.
    p->setDatiGeoClimatici(climaNoto());

    Notizie notizie;
    Palco_ palco(QSize(1024, 700), [&](ImpostazioniProgetto* v) { notizie.ascolta(v); });
    ImpostazioniProgetto* v = palco.vista;
    QCOMPARE(v->ProgettoNome()->text(), QStringLiteral("Villa"));
    QCOMPARE(v->ProgettoProgettista()->text(), QStringLiteral("Ing. Bianchi"));
    QCOMPARE(v->ProgettoDescrizione()->text(), QStringLiteral("Ampliamento"));
    QCOMPARE(v->ProgettoProvincia()->selectedItem(), roma);
    // The editable part shows the label made from name and plate, not the bare province name.
    QCOMPARE(v->ProgettoProvincia()->textInput()->text(), QStringLiteral("Roma (RM)"));
    QCOMPARE(v->ProgettoComune()->selectedItem(), comuni->getItemAt(1));
    QCOMPARE(v->ProgettoComune()->textInput()->text(), QStringLiteral("ROMA"));
    QVERIFY(v->ImpostazioniProgetto_Group1->isComponentVisible());
    // The empty controls of the new view were never written into the project.
    QCOMPARE(p->nomeProgetto(), QStringLiteral("Villa"));
    QCOMPARE(p->provincia(), roma);
    QCOMPARE(p->comune(), comuni->getItemAt(1));
    // Its first redraw of the zone line finds the project complete.
    QCOMPARE(notizie.ultima(), QStringLiteral("DATIOK"));
}

void TestImpostazioniProgetto::progettoSostituito()
{
    Dati::progettoInCorso()->setNomeProgetto(QStringLiteral("Primo"));
    Palco_ palco;
    ImpostazioniProgetto* v = palco.vista;
    // Kept to check at the end that a change of project does not replace the lists of the
    // choosers.
    const Value listaProvince = v->ProgettoProvincia()->dataProvider();
    const Value listaComuni = v->ProgettoComune()->dataProvider();

    auto altro = tipi::Type_PROGETTO::make();
    altro->setNomeProgetto(QStringLiteral("Secondo"));
    altro->setNomeProgettista(QStringLiteral("Arch. Verdi"));
    altro->setDescrizioneProgetto(QStringLiteral("Nuova sede"));
    altro->setProvincia(Dati::elencoProvince()->getItemAt(1));
    altro->setDatiGeoClimatici(climaNoto());
    // Replaces the whole project under a live view, so the fields, the choosers and the summary
    // must all move to the new object without being rebuilt.
    Dati::setProgettoInCorso(altro);
    Palco_::aggiorna();

    QCOMPARE(v->ProgettoNome()->text(), QStringLiteral("Secondo"));
    QCOMPARE(v->ProgettoProgettista()->text(), QStringLiteral("Arch. Verdi"));
    QCOMPARE(v->ProgettoDescrizione()->text(), QStringLiteral("Nuova sede"));
    QCOMPARE(v->ProgettoProvincia()->textInput()->text(), QStringLiteral("Milano (MI)"));
    QVERIFY(v->ImpostazioniProgetto_Group1->isComponentVisible());
    QCOMPARE(righe(v), QStringList({"Zona climatica: D", "Gradi giorno: 1415", "Gradiente: 147",
                                    "Latitudine provincia: 41.8043", "Altitudine provincia: 129",
                                    "Altitudine comune: 20"}));
    // The choosers keep their lists.
    QVERIFY(v->ProgettoProvincia()->dataProvider() == listaProvince);
    QVERIFY(v->ProgettoComune()->dataProvider() == listaComuni);

    // Edits now reach the new project only.
    digita(v->ProgettoProgettista(), QStringLiteral("!"));
    // The exclamation mark lands after the text that came from the project, so the field must
    // already show the new project's value.
    QCOMPARE(altro->nomeProgettista(), QStringLiteral("Arch. Verdi!"));
}

void TestImpostazioniProgetto::recordSostituito()
{
    Dati::progettoInCorso()->setDatiGeoClimatici(climaNoto());
    Palco_ palco;
    ImpostazioniProgetto* v = palco.vista;
    QVERIFY(v->ImpostazioniProgetto_Group1->isComponentVisible());

    // This reference keeps the old record alive after the project drops it, so that it can still
    // be changed and inspected below.
    auto vecchio = Dati::progettoInCorso()->datiGeoClimatici();
    auto fresco = tipi::Type_CLIMA::make();
    // A new record has no zone, which is enough to hide the summary group.
    Dati::progettoInCorso()->setDatiGeoClimatici(fresco);
    Palco_::aggiorna();
    QVERIFY(!v->ImpostazioniProgetto_Group1->isComponentVisible());
    // The lines are rewritten even while the group is hidden: an unset zone reads "-" and unset
    // numbers read "NaN".
    QCOMPARE(righe(v), QStringList({"Zona climatica: -", "Gradi giorno: NaN", "Gradiente: NaN",
                                    "Latitudine provincia: NaN", "Altitudine provincia: NaN",
                                    "Altitudine comune: NaN"}));

    // A field of the new record re-runs only its own line.
    v->ImpostazioniProgetto_Label8->setText(QStringLiteral("segno"));
    // A marker that the record could not produce. A line that is computed again loses it, so a
    // surviving "segno" proves the line was left alone.
    v->ImpostazioniProgetto_Label6->setText(QStringLiteral("segno"));
    fresco->setGradi(2399);
    // Read with no layout pass in between: the label's text follows the record within the setter
    // call.
    QCOMPARE(v->ImpostazioniProgetto_Label7->text(), QStringLiteral("Gradi giorno: 2399"));
    QCOMPARE(v->ImpostazioniProgetto_Label8->text(), QStringLiteral("segno"));
    QCOMPARE(v->ImpostazioniProgetto_Label6->text(), QStringLiteral("segno"));
    fresco->setZona(QStringLiteral("E"));
    QCOMPARE(v->ImpostazioniProgetto_Label6->text(), QStringLiteral("Zona climatica: E"));
    QVERIFY(v->ImpostazioniProgetto_Group1->isComponentVisible());

    // The record the project has left reaches nothing.
    vecchio->setZona(QStringLiteral("A"));
    vecchio->setGradi(500);
    QCOMPARE(v->ImpostazioniProgetto_Label6->text(), QStringLiteral("Zona climatica: E"));
    QCOMPARE(v->ImpostazioniProgetto_Label7->text(), QStringLiteral("Gradi giorno: 2399"));
    // The count shows that the view really unsubscribed, and does not merely ignore notices from
    // the old record.
    QCOMPARE(vecchio->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);
}

void TestImpostazioniProgetto::notizieSenzaOsservatori()
{
    // The degree days here are 1415, the same number that is set again further down.
    Dati::progettoInCorso()->setDatiGeoClimatici(climaNoto());
    Palco_ palco;
    ImpostazioniProgetto* v = palco.vista;
    // Markers again: if a change below caused either line to be computed, its "segno" would be
    // gone.
    for (Label* l : {v->ImpostazioniProgetto_Label6, v->ImpostazioniProgetto_Label7})
        l->setText(QStringLiteral("segno"));
    v->ProgettoNome()->setText(QStringLiteral("segno"));
    auto progetto = Dati::progettoInCorso();
    // Watched by nobody: the build-ups, the longitude, the monthly lists.
    progetto->setStratigrafie(ArrayList::make());
    // The longitude belongs to the record being watched, but no summary line shows it.
    progetto->datiGeoClimatici()->setLongitudine(12.5);
    // A value set again sends nothing.
    progetto->datiGeoClimatici()->setGradi(1415);
    QCOMPARE(v->ImpostazioniProgetto_Label6->text(), QStringLiteral("segno"));
    QCOMPARE(v->ImpostazioniProgetto_Label7->text(), QStringLiteral("segno"));
}

// Numbers appear with the fewest digits that read back as the same double, with no grouping and no
// fixed number of decimals.
void TestImpostazioniProgetto::numeriDelRiepilogo_data()
{
    QTest::addColumn<double>("gradi");
    QTest::addColumn<QString>("riga");
    QTest::newRow("whole") << 1415.0 << "Gradi giorno: 1415";
    QTest::newRow("four decimals") << 41.8043 << "Gradi giorno: 41.8043";
    // The sum of these two doubles is not the double nearest to 0.3, so rounding to fewer digits
    // would show here.
    QTest::newRow("shortest digits") << 0.1 + 0.2 << "Gradi giorno: 0.30000000000000004";
    QTest::newRow("thousands, no separator") << 12345.0 << "Gradi giorno: 12345";
    QTest::newRow("negative") << -3.5 << "Gradi giorno: -3.5";
    QTest::newRow("zero") << 0.0 << "Gradi giorno: 0";
    QTest::newRow("not a number") << qQNaN() << "Gradi giorno: NaN";
    QTest::newRow("large") << 1e21 << "Gradi giorno: 1e+21";
    // The exponent has no leading zero, unlike printf, which would write 1e-07.
    QTest::newRow("small") << 1e-7 << "Gradi giorno: 1e-7";
}

void TestImpostazioniProgetto::numeriDelRiepilogo()
{
    QFETCH(double, gradi);
    QFETCH(QString, riga);
    auto c = climaNoto();
    // Changed before the view is built, so the row tests the first text of the label rather than
    // an update.
    c->setGradi(gradi);
    Dati::progettoInCorso()->setDatiGeoClimatici(c);
    Palco_ palco;
    QCOMPARE(palco.vista->ImpostazioniProgetto_Label7->text(), riga);
}

void TestImpostazioniProgetto::nomeETarga_data()
{
    QTest::addColumn<Value>("item");
    QTest::addColumn<QString>("testo");
    QTest::newRow("province") << Value(provincia("Milano", "MI")) << "Milano (MI)";
    // A missing key shows as the word "undefined" and not as an empty text; the brackets stay.
    QTest::newRow("no plate") << Value(DynamicObject::make({{"provincia", "Roma"}})) << "Roma (undefined)";
    QTest::newRow("no keys") << Value(DynamicObject::make()) << "undefined (undefined)";
}

void TestImpostazioniProgetto::nomeETarga()
{
    QFETCH(Value, item);
    QFETCH(QString, testo);
    // Called on the class, with no view or stage, so only the making of the label is tested.
    QCOMPARE(ImpostazioniProgetto::NomeETarga(item), testo);
}

void TestImpostazioniProgetto::sceltaDelLuogoDalServizio()
{
    dati::IO::ottieniElencoProvince();
    // init() left two provinces and the service's sample has one, so a length of 1 shows that the
    // reply has replaced the list.
    QTRY_VERIFY(Dati::elencoProvince()->length() == 1);
    Notizie notizie;
    Palco_ palco(QSize(1024, 700), [&](ImpostazioniProgetto* v) { notizie.ascolta(v); });
    ImpostazioniProgetto* v = palco.vista;
    auto progetto = Dati::progettoInCorso();
    // Drops the request for the provinces, so the next comparison sees only what the choice of a
    // province causes.
    m_richieste.clear();

    QVERIFY(scegli(v->ProgettoProvincia(), QStringLiteral("Roma (RM)")));
    // The very item of the list, stored before the request goes out.
    QCOMPARE(progetto->provincia(), Dati::elencoProvince()->getItemAt(0));
    // The whole list is compared: choosing a province must send exactly one request, the one for
    // its municipalities.
    QTRY_COMPARE(m_richieste, QStringList({"/TOLVOnline/elencocomuni.php"}));
    QTRY_COMPARE(v->ProgettoComune()->length(), 8);
    QVERIFY(!v->ImpostazioniProgetto_Group1->isComponentVisible());   // nothing else changed

    notizie.ricevute.clear();
    QVERIFY(scegli(v->ProgettoComune(), QStringLiteral("ROMA")));
    QCOMPARE(progetto->comune(), Dati::elencoComuni()->getItemAt(v->ProgettoComune()->selectedIndex()));
    // The reply arrives later, through the event loop. The record is fetched from the project on
    // each try, so this works whether the reply fills the old record or brings a new one.
    QTRY_COMPARE(progetto->datiGeoClimatici()->zona(), QStringLiteral("D"));
    QTRY_VERIFY(v->ImpostazioniProgetto_Group1->isComponentVisible());
    // Lets the redraw of the zone line run, since that redraw sends the notice checked below.
    Palco_::aggiorna();
    QCOMPARE(righe(v)[0], QStringLiteral("Zona climatica: D"));
    QCOMPARE(righe(v)[1], QStringLiteral("Gradi giorno: 1415"));
    QCOMPARE(righe(v)[5], QStringLiteral("Altitudine comune: 20"));
    // No name yet: the redraw of the zone line finds the project incomplete.
    QVERIFY(!notizie.ricevute.isEmpty());
    QCOMPARE(notizie.ultima(), QStringLiteral("DATIKO"));
    QVERIFY(!notizie.ricevute.contains(QStringLiteral("DATIOK")));
    notizie.ricevute.clear();
    digita(v->ProgettoNome(), QStringLiteral("A"));
    // The name was the last missing piece, so one character is enough for a single "DATIOK".
    QCOMPARE(notizie.ricevute, QStringList({"DATIOK"}));
}

void TestImpostazioniProgetto::sceltaFuoriElenco()
{
    Palco_ palco;
    ImpostazioniProgetto* v = palco.vista;
    m_richieste.clear();
    QLineEdit* testo = v->ProgettoProvincia()->textInput();
    testo->setFocus();
    QTest::keyClicks(testo, QStringLiteral("Zzz"));
    QTest::keyClick(testo, Qt::Key_Return);
    Palco_::aggiorna();
    // The absence of a request cannot be polled for, so the test gives a stray one time to reach
    // the service before looking at the log.
    QTest::qWait(100);
    // Text that matches no item leaves the chooser without a selection, so there is nothing to
    // store or to ask the service about.
    QCOMPARE(v->ProgettoProvincia()->selectedIndex(), -1);
    QVERIFY(m_richieste.isEmpty());
    QVERIFY(Dati::progettoInCorso()->provincia().isNull());
}

// Creates the QApplication that widgets need. The include after it brings in the moc output,
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestImpostazioniProgetto)
#include "tst_impostazioniprogetto.moc"
