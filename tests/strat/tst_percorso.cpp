// The road of a build-up, end to end with real widgets and the local climate-data service
// on a loopback port: a located project, two build-ups added through the pop-up, a wall
// type picked in a row, the build-up's work area with its definition, its tabs, a further
// work area from its list, and the way back to the project.
#include "StratFixture.h"

#include "platform/components/lists/ComboBox.h"

#include <QLineEdit>

using namespace platform;
using namespace strat;

// Drives one application instance along a single route, where each step depends on the state left
// by the one before. The located project opens the tabs, the list adds records to the project held
// in Dati, and "Elabora" makes one of those records the current one for the work area it opens.
// Checks alternate between what the widgets show and what Dati holds, so a view that looks right
// over a wrong record is still caught. View pointers are looked up again after each change of
// area.
class TestPercorsoStratigrafie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service = std::make_unique<apptest::Service>(); }
    void dalProgettoAllaStratigrafia();

private:
    // Made before the test method runs and held by the test object, so the service outlives the
    // App, which is a local of the test.
    std::unique_ptr<apptest::Service> m_service;
};

void TestPercorsoStratigrafie::dalProgettoAllaStratigrafia()
{
    App a;
    // The provinces may not be there yet when the application starts, so this polls, testing the
    // pointer before its length. The province pick below needs the filled list.
    QTRY_VERIFY(dati::Dati::elencoProvince() && dati::Dati::elencoProvince()->length() > 0);
    views::AreaDiLavoro* area = nuovoProgetto(a);
    QVERIFY(area);
    auto* impostazioni = vistaAttiva<views::ImpostazioniProgetto>(area);
    QVERIFY(impostazioni);
    digita(impostazioni->ProgettoNome(), QStringLiteral("Casa Rossi"));
    QVERIFY(scegli(impostazioni->ProgettoProvincia(), QStringLiteral("Roma (RM)")));
    // The municipalities follow the choice of province. Picking "ROMA" before the 8 entries are in
    // would find nothing to pick.
    QTRY_COMPARE(impostazioni->ProgettoComune()->length(), 8);
    QVERIFY(scegli(impostazioni->ProgettoComune(), QStringLiteral("ROMA")));
    QTRY_COMPARE(schedeAbilitate(area), QList<bool>({true, true, true, true}));

    scegliScheda(area, 2);
    auto* e = vistaAttiva<views::ElencoStratigrafie>(area);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Parete nord")));
    // An empty name goes through the pop-up without adding a record: the names compared below hold
    // two entries, not three.
    QVERIFY(aggiungi(e, QString()));
    click(e->pulsanteAggiungi());
    QVERIFY(finestraAperta(e));
    // Text typed and then dropped with the close button must not reach the project either, so
    // "Scartata" is missing from the names below.
    digita(finestraAperta(e)->campoInput(), QStringLiteral("Scartata"));
    click(finestraAperta(e)->closeButton());
    QVERIFY(!finestraAperta(e));
    QVERIFY(aggiungi(e, QStringLiteral("Copertura")));
    QCOMPARE(nomi(dati::Dati::progettoInCorso()->stratigrafie()), QStringList({"Parete nord", "Copertura"}));
    QStringList righe;
    for (int i = 0; i < 2; ++i) {
        RendererStratigrafiaInElenco* r = riga(e, i);
        QVERIFY(r);
        // The four texts of a row are joined into one string, so a failed comparison shows the
        // whole row. Both new records stand at index 0 in each chooser, hence "Parete verticale"
        // and "Esterno".
        righe << r->RendererStratigrafiaInElenco_Label1->text() + QStringLiteral(" | ") +
                     r->RendererStratigrafiaInElenco_Label2->text() + QStringLiteral(" | ") +
                     r->RendererStratigrafiaInElenco_ComboBox1()->textInput()->text() + QStringLiteral(" | ") +
                     r->RendererStratigrafiaInElenco_ComboBox2()->textInput()->text();
    }
    QCOMPARE(righe, QStringList({"Parete nord | Trasmittanza: 0 | Parete verticale | Esterno",
                                 "Copertura | Trasmittanza: 0 | Parete verticale | Esterno"}));

    // The pick is the third entry, index 2, and it must change the record of row 1 while record 0
    // stays at 0.
    QVERIFY(scegli(riga(e, 1)->RendererStratigrafiaInElenco_ComboBox1(), QStringLiteral("Chiusura orizzontale: solaio")));
    QCOMPARE(record(1)->tipoDiParete(), 2);
    QCOMPARE(record(0)->tipoDiParete(), 0);

    click(riga(e, 1)->pulsanteElabora());
    views::GestioneStratigrafie* g = gestione(a);
    QVERIFY(g);
    // Compares pointers: the work area edits the project's own record, not a copy.
    QCOMPARE(dati::Dati::stratigrafiaInCorso(), record(1));
    auto* def = dynamic_cast<views::ElaboraStratigrafia*>(g->navigatoreAreaDiLavoro()->activeView());
    QVERIFY(def);
    QCOMPARE(def->ElaboraStratigrafia_Label9->text(), QStringLiteral("Primo strato esposto verso: Esterno 0.04"));
    QCOMPARE(def->ElaboraStratigrafia_Label10->text(), QStringLiteral("Ultimo strato esposto verso: INTERNO 0.13"));
    // A build-up just added gives eight single zeros and three "0 - 0" pairs.
    QCOMPARE(valori(def), QStringList({"0", "0", "0", "0", "0", "0", "0", "0", "0 - 0", "0 - 0", "0 - 0"}));
    // A label can hold the right text and still be hidden or squeezed to nothing, so visibility
    // and width are checked apart from the text.
    for (Label* l : def->valoriRisultati())
        QVERIFY(l->isVisibleTo(a.app.get()) && l->width() > 0);

    // The direction follows the tab order: moving on to tab 3 slides left, and going back from 3
    // to 1 slides right.
    click(g->tabBar()->buttonAt(3));
    QCOMPARE(direzione(g->navigatoreAreaDiLavoro()), QStringLiteral("left"));
    click(g->tabBar()->buttonAt(1));
    QCOMPARE(direzione(g->navigatoreAreaDiLavoro()), QStringLiteral("right"));
    auto* parametri = dynamic_cast<views::ParametriClimatici*>(g->navigatoreAreaDiLavoro()->activeView());
    QVERIFY(parametri);
    QCOMPARE(cella(parametri->parametriInterni(), 0, 2), QStringLiteral("20"));

    click(g->tabBar()->buttonAt(2));
    auto* condensa = dynamic_cast<views::ElencoStratigrafie*>(g->navigatoreAreaDiLavoro()->activeView());
    QVERIFY(condensa);
    QCOMPARE(condensa->listaStratigrafie()->rendererCount(), 2);
    QCOMPARE(riga(condensa, 1)->RendererStratigrafiaInElenco_ComboBox1()->textInput()->text(),
             QStringLiteral("Chiusura orizzontale: solaio"));
    // "Elabora" in the inner list opens another work area instead of reusing g, and makes record 0
    // current. From here on the test goes through sopra.
    click(riga(condensa, 0)->pulsanteElabora());
    views::GestioneStratigrafie* sopra = gestione(a);
    QVERIFY(sopra && sopra != g);
    QCOMPARE(dati::Dati::stratigrafiaInCorso(), record(0));

    // Back on the list: its tab is the selected one and the project's tabs stay open, so the
    // settings and the climate tables are a click away.
    click(sopra->pulsanteTornaAllElenco());
    // The earlier pointer dates from before the build-up work areas were opened, so the project's
    // area is fetched afresh.
    area = areaDiLavoro(a);
    QVERIFY(area);
    QCOMPARE(area->tabBar()->selectedIndex(), 2);
    QCOMPARE(area->faseInCorso(), 2);
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, true, true, true}));
    auto* ritorno = vistaAttiva<views::ElencoStratigrafie>(area);
    QVERIFY(ritorno);
    QCOMPARE(ritorno->listaStratigrafie()->rendererCount(), 2);
    QCOMPARE(riga(ritorno, 0)->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("Parete nord"));

    scegliScheda(area, 0);
    QCOMPARE(direzione(area->navigatoreAreaDiLavoro()), QStringLiteral("right"));
    // The settings view is looked up again too. Its fields must show the name, province and
    // municipality entered at the start, with the climate group visible without a new pick.
    impostazioni = vistaAttiva<views::ImpostazioniProgetto>(area);
    QVERIFY(impostazioni);
    QVERIFY(impostazioni->isVisibleTo(a.app.get()));
    QCOMPARE(impostazioni->ProgettoNome()->text(), QStringLiteral("Casa Rossi"));
    QCOMPARE(impostazioni->ProgettoProvincia()->textInput()->text(), QStringLiteral("Roma (RM)"));
    QCOMPARE(impostazioni->ProgettoComune()->textInput()->text(), QStringLiteral("ROMA"));
    QVERIFY(impostazioni->ImpostazioniProgetto_Group1->isComponentVisible());
    QCOMPARE(impostazioni->ImpostazioniProgetto_Label6->text(), QStringLiteral("Zona climatica: D"));
    QCOMPARE(impostazioni->ImpostazioniProgetto_Label7->text(), QStringLiteral("Gradi giorno: 1415"));
    QCOMPARE(area->tabBar()->selectedIndex(), 0);
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, true, true, true}));
    scegliScheda(area, 1);
    QVERIFY(vistaAttiva<views::ParametriClimatici>(area));
}

QTEST_MAIN(TestPercorsoStratigrafie)
#include "tst_percorso.moc"
