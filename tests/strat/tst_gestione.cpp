// The build-up work area in the full application: its four open tabs over the definition,
// the slide rule of its tab bar, the list in "Grafici condensa" opening a further work area,
// and the way back to the project work area on its list.
#include "StratFixture.h"

#include "views/Report.h"

#include "platform/components/lists/ButtonBarButton.h"

using namespace platform;
using namespace strat;

namespace {

// Clicks the tab's button and does not set the index directly, so the change takes the same path
// as a user's. Settling afterwards lets the inner navigator finish before its view and length are
// read.
void scegliSchedaGestione(views::GestioneStratigrafie* g, int i)
{
    click(g->tabBar()->buttonAt(i));
    settle();
}

// The list with "Parete nord", then "Elabora" on it.
views::GestioneStratigrafie* apri(App& a)
{
    views::ElencoStratigrafie* e = elenco(a);
    // A missing list or a failed addition gives nullptr, which each test catches with QVERIFY(g)
    // before it uses the work area.
    if (!e || !aggiungi(e, QStringLiteral("Parete nord")))
        return nullptr;
    // Row 0 is the build-up just added, as the tests open on a project whose list starts empty.
    click(riga(e, 0)->pulsanteElabora());
    return gestione(a);
}

} // namespace

// The tests share one service, while each builds its own App and opens its own work area through
// apri. No test depends on the tabs or history another one left behind.
class TestGestione : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The service is made before any test slot runs, so it is there when the first App is built.
    void initTestCase() { m_service = std::make_unique<apptest::Service>(); }
    void apertura();
    void scorrimento_data();
    void scorrimento();
    void schedaGiaScelta();
    void graficiCondensa();
    void tornaAllElenco_data();
    void tornaAllElenco();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestGestione::apertura()
{
    App a;
    views::GestioneStratigrafie* g = apri(a);
    QVERIFY(g);
    QCOMPARE(g->title(), QStringLiteral("Stratigrafia"));
    QCOMPARE(g->pulsanteTornaAllElenco()->label(), QStringLiteral("Torna all'elenco stratigrafie"));
    QVERIFY(g->pulsanteTornaAllElenco()->isVisibleTo(a.app.get()));
    QCOMPARE(g->tabBar()->selectedIndex(), 0);
    QCOMPARE(g->faseInCorso(), 0);
    QStringList etichette;
    // One pass gathers the labels for a single comparison, which also fixes their order, and
    // checks that each tab can be chosen from the start.
    for (int i = 0; i < 4; ++i) {
        etichette << g->tabBar()->buttonAt(i)->label();
        QVERIFY(g->tabBar()->buttonAt(i)->enabled());
    }
    QCOMPARE(etichette, QStringList({"Definizione stratigrafia", "Grafici di glaser", "Grafici condensa",
                                     "Dettagli di analisi"}));
    auto* def = dynamic_cast<views::ElaboraStratigrafia*>(g->navigatoreAreaDiLavoro()->activeView());
    QVERIFY(def);
    QCOMPARE(g->navigatoreAreaDiLavoro()->length(), 1);
    // The 0.04 is the liminareEsterno a new record starts with. Nothing was edited after the
    // addition, so the label must show that default.
    QCOMPARE(def->ElaboraStratigrafia_Label9->text(), QStringLiteral("Primo strato esposto verso: Esterno 0.04"));
    // The tab bar over the inner navigator, which starts 40 down.
    QCOMPARE(g->tabBar()->height(), 40);
    QCOMPARE(g->navigatoreAreaDiLavoro()->mapTo(g, QPoint()).y(), 40);
    // "DATIKO" from inside locks nothing here.
    Event e(QStringLiteral("DATIKO"), true, false);
    // The event starts at the view inside the navigator, not at the work area, and is settled
    // before the tabs are read again, so a delayed disabling would be seen too.
    def->dispatchEvent(e);
    settle();
    for (int i = 0; i < 4; ++i)
        QVERIFY(g->tabBar()->buttonAt(i)->enabled());
}

// The three columns run in parallel: entry i holds the tab to click, the slide expected and the
// class of the view that must then be active.
void TestGestione::scorrimento_data()
{
    QTest::addColumn<QList<int>>("schede");
    QTest::addColumn<QStringList>("direzioni");
    QTest::addColumn<QStringList>("viste");
    // The direction depends on the tab just left, not on the first one. Opening is on 0, so 0 to 3
    // slides left, and 3 to 1 slides right although 1 is above 0.
    QTest::newRow("3 then 1") << QList<int>{3, 1} << QStringList{"left", "right"}
                              << QStringList{"views.Report", "views.ParametriClimatici"};
    QTest::newRow("1, 2, 0") << QList<int>{1, 2, 0} << QStringList{"left", "left", "right"}
                             << QStringList{"views.ParametriClimatici", "views.ElencoStratigrafie",
                                            "views.ElaboraStratigrafia"};
}

void TestGestione::scorrimento()
{
    QFETCH(QList<int>, schede);
    QFETCH(QStringList, direzioni);
    QFETCH(QStringList, viste);
    App a;
    views::GestioneStratigrafie* g = apri(a);
    QVERIFY(g);
    for (int i = 0; i < schede.size(); ++i) {
        scegliSchedaGestione(g, schede[i]);
        QCOMPARE(g->faseInCorso(), schede[i]);
        QCOMPARE(direzione(g->navigatoreAreaDiLavoro()), direzioni[i]);
        QCOMPARE(g->navigatoreAreaDiLavoro()->activeView()->className(), viste[i]);
        // The navigator starts with one view and each change pushes another, so after click i it
        // holds i + 2: 2, then 3, then 4. Going back to tab 0 also adds a view and pops nothing.
        QCOMPARE(g->navigatoreAreaDiLavoro()->length(), i + 2);
    }
}

void TestGestione::schedaGiaScelta()
{
    App a;
    views::GestioneStratigrafie* g = apri(a);
    QVERIFY(g);
    // A QPointer turns null when its object is destroyed, so it can show later that the first view
    // was deleted and not merely hidden.
    QPointer<View> prima = g->navigatoreAreaDiLavoro()->activeView();
    // Tab 0 is already selected, so this click must push nothing: the length stays 1 and the very
    // same view remains active.
    scegliSchedaGestione(g, 0);
    QCOMPARE(g->navigatoreAreaDiLavoro()->length(), 1);
    QCOMPARE(g->navigatoreAreaDiLavoro()->activeView(), prima);
    // Back to a tab seen before: a fresh view.
    scegliSchedaGestione(g, 3);
    scegliSchedaGestione(g, 0);
    // Checked after the return to tab 0: the definition now shown cannot be the first view,
    // because that one no longer exists.
    QVERIFY(prima.isNull());
    QVERIFY(dynamic_cast<views::ElaboraStratigrafia*>(g->navigatoreAreaDiLavoro()->activeView()));
}

void TestGestione::graficiCondensa()
{
    App a;
    views::GestioneStratigrafie* g = apri(a);
    QVERIFY(g);
    scegliSchedaGestione(g, 2);
    // The third tab hosts the same list class as the project work area, on the same project, so it
    // already shows the one build-up that apri added.
    auto* e = dynamic_cast<views::ElencoStratigrafie*>(g->navigatoreAreaDiLavoro()->activeView());
    QVERIFY(e);
    QVERIFY(!e->actionBarVisible());
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 1);
    QVERIFY(aggiungi(e, QStringLiteral("Copertura")));
    QCOMPARE(nomi(dati::Dati::progettoInCorso()->stratigrafie()), QStringList({"Parete nord", "Copertura"}));
    // Taken from the outer navigator just before "Elabora": the click comes from a list in the
    // inner navigator, yet the new work area must be pushed on the outer one.
    const int storia = a.nav()->length();
    click(riga(e, 1)->pulsanteElabora());
    views::GestioneStratigrafie* sopra = gestione(a);
    // Being different from g shows that a second work area was opened on top, and not the current
    // one reused for the other build-up.
    QVERIFY(sopra && sopra != g);
    QCOMPARE(a.nav()->length(), storia + 1);
    QCOMPARE(dati::Dati::stratigrafiaInCorso(), record(1));
}

// Back on the list: its tab selected, the other tabs as the project's completeness says, and
// the settings tab leads to the settings.
void TestGestione::tornaAllElenco_data()
{
    QTest::addColumn<bool>("senzaNome");
    QTest::addColumn<QList<bool>>("schede");
    QTest::newRow("complete project") << false << QList<bool>({true, true, true, true});
    // Without a project name only the settings tab stays enabled. The list is still the view
    // shown, so index 2 is expected as selected even though that tab is disabled.
    QTest::newRow("name erased") << true << QList<bool>({true, false, false, false});
}

void TestGestione::tornaAllElenco()
{
    QFETCH(bool, senzaNome);
    QFETCH(QList<bool>, schede);
    App a;
    views::GestioneStratigrafie* g = apri(a);
    QVERIFY(g);
    // The name is erased while the build-up is open, so the project work area reached next has to
    // work out its tabs from the project as it is now.
    if (senzaNome)
        dati::Dati::progettoInCorso()->setNomeProgetto(QString());
    const int storia = a.nav()->length();
    click(g->pulsanteTornaAllElenco());
    views::AreaDiLavoro* area = areaDiLavoro(a);
    QVERIFY(area);
    // Going back is a push as well: the history grows by one, and only the slide to the right
    // makes it look like a return.
    QCOMPARE(a.nav()->length(), storia + 1);
    QCOMPARE(direzione(a.nav()), QStringLiteral("right"));
    auto* e = vistaAttiva<views::ElencoStratigrafie>(area);
    QVERIFY(e);
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 1);
    QCOMPARE(area->tabBar()->selectedIndex(), 2);
    // A length of 1 means the list is the first view of this new work area, not one pushed over
    // the settings.
    QCOMPARE(area->navigatoreAreaDiLavoro()->length(), 1);
    QCOMPARE(schedeAbilitate(area), schede);

    // From tab 2 to tab 0 the settings are pushed over the list, giving length 2. The enabled tabs
    // must come out as before, since changing tab does not alter the project.
    scegliScheda(area, 0);
    auto* v = vistaAttiva<views::ImpostazioniProgetto>(area);
    QVERIFY(v);
    QCOMPARE(area->tabBar()->selectedIndex(), 0);
    QCOMPARE(area->navigatoreAreaDiLavoro()->length(), 2);
    QCOMPARE(v->ProgettoNome()->text(), senzaNome ? QString() : QStringLiteral("Prova"));
    QCOMPARE(v->ImpostazioniProgetto_Label6->text(), QStringLiteral("Zona climatica: E"));
    QCOMPARE(schedeAbilitate(area), schede);
}

QTEST_MAIN(TestGestione)
#include "tst_gestione.moc"
