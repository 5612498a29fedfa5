// The main road, end to end with real widgets and the local climate-data service on a
// loopback port: login, a new project, a name, a province, a municipality, the summary, the
// unlocked tabs, the climate tables, the report form, and a second new project.
#include "Clima.h"
#include "WorkareaFixture.h"

#include "views/Report.h"

#include "platform/components/controls/Image.h"
#include "platform/components/controls/Label.h"
#include "platform/components/Registry.h"
#include "platform/core/Trace.h"

using namespace platform;
using namespace workarea;
using apptest::App;

// Walks through the running application in one long test, where each step rests on the state left
// by the one before. Choosing a province fetches its municipalities, choosing a municipality
// fetches the climate data, and the completed project unlocks the tabs whose views are then read.
// Answers arrive later than the clicks, so checks that depend on them wait with QTRY. The service
// notes requests in paths, which is cleared before each stretch whose requests are counted.
class TestPercorso : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        platform::registerComponentClasses();
        // Started before the test creates its App, which needs the list of provinces early on.
        m_service = std::make_unique<apptest::Service>();
    }
    void dalLoginAlleTabelle();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestPercorso::dalLoginAlleTabelle()
{
    App a;
    // The provinces must have arrived before a project is opened, or there would be none to
    // choose.
    QTRY_VERIFY(dati::Dati::elencoProvince() && dati::Dati::elencoProvince()->length() > 0);
    // Capturing starts here so that the unlocking messages checked further down are caught.
    TraceCapture traccia;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    QVERIFY(area);
    auto* impostazioni = vistaAttiva<views::ImpostazioniProgetto>(area);
    QVERIFY(impostazioni);
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, false, false, false}));
    QVERIFY(!impostazioni->ImpostazioniProgetto_Group1->isComponentVisible());
    // The picture of the climatic zones, read from the package beside the program.
    QTRY_VERIFY(!impostazioni->immagineZone()->bitmap().isNull());

    digita(impostazioni->ProgettoNome(), QStringLiteral("Casa Rossi"));
    QCOMPARE(dati::Dati::progettoInCorso()->nomeProgetto(), QStringLiteral("Casa Rossi"));
    // A name alone does not complete the project: the other three tabs stay locked.
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, false, false, false}));

    // Drops the requests made so far, so that the comparison below sees only what the choice of
    // province causes.
    m_service->paths.clear();
    QVERIFY(scegli(impostazioni->ProgettoProvincia(), QStringLiteral("Roma (RM)")));
    QTRY_COMPARE(impostazioni->ProgettoComune()->length(), 8);
    // Exactly one request: choosing a province must not yet ask for a municipality's data.
    QCOMPARE(m_service->paths, QStringList({"/TOLVOnline/elencocomuni.php"}));

    QVERIFY(scegli(impostazioni->ProgettoComune(), QStringLiteral("ROMA")));
    QTRY_VERIFY(impostazioni->ImpostazioniProgetto_Group1->isComponentVisible());
    QTRY_COMPARE(schedeAbilitate(area), QList<bool>({true, true, true, true}));
    QVERIFY(traccia.lines().contains(QStringLiteral("Ok, vado a sbloccare")));
    QVERIFY(traccia.lines().contains(QStringLiteral("sbloccato")));
    // Kept for the air change formula checked later.
    auto clima = dati::Dati::progettoInCorso()->datiGeoClimatici();
    QStringList righe;
    for (Label* l : {impostazioni->ImpostazioniProgetto_Label6, impostazioni->ImpostazioniProgetto_Label7,
                     impostazioni->ImpostazioniProgetto_Label8, impostazioni->ImpostazioniProgetto_Label9,
                     impostazioni->ImpostazioniProgetto_Label10, impostazioni->ImpostazioniProgetto_Label11})
        righe << l->text();
    QCOMPARE(righe, QStringList({"Zona climatica: D", "Gradi giorno: 1415", "Gradiente: 147",
                                 "Latitudine provincia: 41.8", "Altitudine provincia: 129", "Altitudine comune: 20"}));

    scegliScheda(area, 1);
    auto* parametri = vistaAttiva<views::ParametriClimatici>(area);
    QVERIFY(parametri);
    DataGrid* est = parametri->parametriEsterni();
    DataGrid* in = parametri->parametriInterni();
    QCOMPARE(est->rowCount(), 4);
    QCOMPARE(in->rowCount(), 3);
    QCOMPARE(cella(est, 0, 0), QStringLiteral("Temperatura esterna media"));
    QCOMPARE(cella(in, 2, 0), QStringLiteral("Numero di ricambi orari"));
    QCOMPARE(cella(est, 2, 1), QStringLiteral("1,501.8"));   // October's vapour pressure, as delivered
    // Column 11 is August, as column 1 is October.
    QCOMPARE(cella(est, 2, 11), QStringLiteral("2,171.5"));
    QCOMPARE(cella(in, 0, 2), QStringLiteral("20"));          // November, a heating month of zone D
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(cella(in, 1, m), QStringLiteral("0.65"));
    // A summer month's indoor temperature follows the outdoor mean; the air changes of
    // natural ventilation follow it too.
    QCOMPARE(cella(in, 0, 11), cella(est, 0, 11));
    // The rate is 0.2 plus 0.04 for each degree of the outdoor mean: a mean of 15 would give 0.8.
    // The expected value comes from the record, not from the displayed cell, which is already
    // rounded.
    QCOMPARE(cella(in, 2, 1), testoAtteso(0.2 + 0.04 * clima->TemperatureMedie->at(0).toNumber()));

    scegliScheda(area, 3);
    auto* report = vistaAttiva<views::Report>(area);
    QVERIFY(report);
    // The report starts blank although the project already has a name, a province and a
    // municipality.
    for (TextInput* t : {report->ProgettoNome(), report->ProgettoDescrizione(), report->ProgettoProgettista(),
                         report->ProgettoProvincia(), report->ProgettoComune()})
        QCOMPARE(t->text(), QString());
    digita(report->ProgettoNome(), QStringLiteral("Altro nome"));
    // Typing in the report must not write back to the project.
    QCOMPARE(dati::Dati::progettoInCorso()->nomeProgetto(), QStringLiteral("Casa Rossi"));

    // A second project: empty, tabs locked, and no municipality offered before its province.
    auto primo = dati::Dati::progettoInCorso();
    click(apptest::findButton(a.app.get(), QStringLiteral("Apri un altro progetto")));
    QVERIFY(dynamic_cast<views::MenuFile*>(a.active()));
    area = nuovoProgetto(a);
    QVERIFY(area);
    QVERIFY(dati::Dati::progettoInCorso() != primo);
    // The views are looked up again, because the earlier pointers belong to the first project's
    // work area.
    impostazioni = vistaAttiva<views::ImpostazioniProgetto>(area);
    QVERIFY(impostazioni);
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, false, false, false}));
    QCOMPARE(impostazioni->ProgettoNome()->text(), QString());
    QCOMPARE(impostazioni->ProgettoProvincia()->selectedIndex(), -1);
    QCOMPARE(impostazioni->ProgettoComune()->selectedIndex(), -1);
    QCOMPARE(impostazioni->ProgettoComune()->length(), 0);
    QVERIFY(!impostazioni->ImpostazioniProgetto_Group1->isComponentVisible());
    m_service->paths.clear();
    QVERIFY(scegli(impostazioni->ProgettoProvincia(), QStringLiteral("Roma (RM)")));
    QTRY_COMPARE(impostazioni->ProgettoComune()->length(), 8);
    QVERIFY(scegli(impostazioni->ProgettoComune(), QStringLiteral("TIVOLI")));
    // The order is fixed, and no other request may slip in. The second one follows the
    // municipality choice, hence the wait.
    QTRY_COMPARE(m_service->paths, QStringList({"/TOLVOnline/elencocomuni.php", "/TOLVOnline/daticomune.php"}));
    // A noted request does not mean that its answer has reached the project, so the zone gets its
    // own wait.
    QTRY_COMPARE(dati::Dati::progettoInCorso()->datiGeoClimatici()->zona(), QStringLiteral("D"));
}

QTEST_MAIN(TestPercorso)
#include "tst_percorso.moc"
