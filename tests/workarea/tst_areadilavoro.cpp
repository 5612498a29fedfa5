// The tab shell of the project work area, driven with real clicks in the full application:
// the first view, the slide rule, the locking of tabs 1 to 3, entry on the build-up list,
// and the way back to the project menu.
#include "WorkareaFixture.h"

#include "views/ElencoStratigrafie.h"
#include "views/Report.h"

#include "platform/components/controls/TextInput.h"
#include "platform/components/Registry.h"

#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/core/Trace.h"

using namespace platform;
using namespace workarea;
using apptest::App;

namespace {

QString direzione(ViewNavigator* nav)
{
    auto slide = std::dynamic_pointer_cast<SlideViewTransition>(nav->lastTransition());
    return slide ? slide->direction() : QStringLiteral("<none>");
}

void notizia(views::AreaDiLavoro* area, const char* tipo)
{
    // Sent as the settings view sends it: from the view inside the inner navigator, bubbling.
    Event e(QString::fromLatin1(tipo), true, false);
    area->navigatoreAreaDiLavoro()->activeView()->dispatchEvent(e);
    settle();
}

QString nomeVista(views::AreaDiLavoro* area)
{
    View* v = area->navigatoreAreaDiLavoro()->activeView();
    return v ? v->className() : QStringLiteral("<none>");
}

} // namespace

class TestAreaDiLavoro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void ingressoDalMenu();
    void regolaDelloScorrimento_data();
    void regolaDelloScorrimento();
    void cambioSullaStessaScheda();
    void bloccoESblocco();
    void schedaBloccataNonSiSceglie();
    void ingressoSullElencoStratigrafie();
    void datiSenzaVistaIniziale();
    void altroProgetto_data();
    void altroProgetto();
    void ogniSceltaUnaNuovaVista();
    void reportSempreVuoto();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestAreaDiLavoro::initTestCase()
{
    platform::registerComponentClasses();
    m_service = std::make_unique<apptest::Service>();
}

void TestAreaDiLavoro::ingressoDalMenu()
{
    App a;
    TraceCapture traccia;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    QVERIFY(area);
    QCOMPARE(area->title(), QStringLiteral("Progetto"));
    QVERIFY(vistaAttiva<views::ImpostazioniProgetto>(area));
    QCOMPARE(area->tabBar()->selectedIndex(), 0);
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, false, false, false}));
    QStringList etichette;
    for (int i = 0; i < 4; ++i)
        etichette << scheda(area, i)->label();
    QCOMPARE(etichette, QStringList({"Impostazioni del progetto", "Parametri climatici", "Elabora le stratigrafie",
                                     "Crea report di progetto"}));
    QVERIFY(traccia.lines().contains(QStringLiteral("INGRESSO null")));
    // The tab bar stands over the top 40 units of the area, the navigator below it.
    QCOMPARE(area->tabBar()->getHeight(), 40.0);
    QCOMPARE(area->navigatoreAreaDiLavoro()->getY(), 40.0);
    QCOMPARE(area->navigatoreAreaDiLavoro()->getWidth(), area->areaDiLavoro()->getWidth());
    QVERIFY(area->areaDiLavoro()->getHeight() > 40);
    // One action bar: the tab views hide the inner one.
    QVERIFY(!area->navigatoreAreaDiLavoro()->activeView()->actionBarVisible());
    QVERIFY(apptest::findButton(a.app.get(), QStringLiteral("Apri un altro progetto")));
}

void TestAreaDiLavoro::regolaDelloScorrimento_data()
{
    QTest::addColumn<QList<int>>("schede");
    QTest::addColumn<QStringList>("direzioni");
    QTest::addColumn<QString>("ultimaVista");
    QTest::newRow("0 to 2, 1, 3") << QList<int>{2, 1, 3} << QStringList{"left", "right", "left"}
                                  << "views.Report";
    QTest::newRow("0 to 1, back to 0") << QList<int>{1, 0} << QStringList{"left", "right"}
                                       << "views.ImpostazioniProgetto";
    QTest::newRow("3 then 2") << QList<int>{3, 2} << QStringList{"left", "right"} << "views.ElencoStratigrafie";
    QTest::newRow("0 to 1") << QList<int>{1} << QStringList{"left"} << "views.ParametriClimatici";
}

void TestAreaDiLavoro::regolaDelloScorrimento()
{
    QFETCH(QList<int>, schede);
    QFETCH(QStringList, direzioni);
    QFETCH(QString, ultimaVista);
    App a;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    notizia(area, "DATIOK");
    QStringList viste;
    for (int i = 0; i < schede.size(); ++i) {
        scegliScheda(area, schede[i]);
        QCOMPARE(area->faseInCorso(), schede[i]);
        QCOMPARE(area->tabBar()->selectedIndex(), schede[i]);
        viste << direzione(area->navigatoreAreaDiLavoro());
    }
    QCOMPARE(viste, direzioni);
    QCOMPARE(nomeVista(area), ultimaVista);
    // Nothing pops: one entry per change, the first view included.
    QCOMPARE(area->navigatoreAreaDiLavoro()->length(), 1 + schede.size());
}

void TestAreaDiLavoro::cambioSullaStessaScheda()
{
    App a;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    notizia(area, "DATIOK");
    scegliScheda(area, 2);
    QCOMPARE(direzione(area->navigatoreAreaDiLavoro()), QStringLiteral("left"));
    // A change notice while the selection equals the last phase: a slide to the right.
    IndexChangeEvent change(IndexChangeEvent::CHANGE, false, false, 2, 2);
    area->tabBar()->dispatchEvent(change);
    settle();
    QCOMPARE(direzione(area->navigatoreAreaDiLavoro()), QStringLiteral("right"));
    QCOMPARE(nomeVista(area), QStringLiteral("views.ElencoStratigrafie"));
    QCOMPARE(area->navigatoreAreaDiLavoro()->length(), 3);
}

void TestAreaDiLavoro::bloccoESblocco()
{
    App a;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    TraceCapture traccia;
    notizia(area, "DATIOK");
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, true, true, true}));
    notizia(area, "DATIOK");
    QCOMPARE(traccia.lines().filter(QStringLiteral("sbloccato")).size(), 2);
    scegliScheda(area, 1);
    notizia(area, "DATIKO");
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, false, false, false}));
    QCOMPARE(traccia.lines().last(), QStringLiteral("bloccato"));
    // Locking leaves the selection and the shown view alone.
    QCOMPARE(area->tabBar()->selectedIndex(), 1);
    QCOMPARE(nomeVista(area), QStringLiteral("views.ParametriClimatici"));
    notizia(area, "DATIKO");
    QCOMPARE(traccia.lines().filter(QStringLiteral("bloccato")).size() -
                 traccia.lines().filter(QStringLiteral("sbloccato")).size(),
             2);
}

void TestAreaDiLavoro::schedaBloccataNonSiSceglie()
{
    App a;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    scegliScheda(area, 2);
    QCOMPARE(area->tabBar()->selectedIndex(), 0);
    QCOMPARE(area->faseInCorso(), 0);
    QCOMPARE(area->navigatoreAreaDiLavoro()->length(), 1);
    // The selected tab chosen again sends nothing either.
    scegliScheda(area, 0);
    QCOMPARE(area->navigatoreAreaDiLavoro()->length(), 1);
}

void TestAreaDiLavoro::ingressoSullElencoStratigrafie()
{
    App a;
    QVERIFY(nuovoProgetto(a));
    TraceCapture traccia;
    auto dati = DynamicObject::make({{QStringLiteral("vistaIniziale"), Value(&views::ElencoStratigrafie::staticClass())}});
    auto slide = SlideViewTransition::make(ViewTransitionDirection::RIGHT);
    a.nav()->pushView(&views::AreaDiLavoro::staticClass(), Value(dati), Value::null(), slide);
    settle();
    views::AreaDiLavoro* area = areaDiLavoro(a);
    QVERIFY(area);
    QCOMPARE(nomeVista(area), QStringLiteral("views.ElencoStratigrafie"));
    // The list's tab is the selected one; a new project, unnamed, keeps the others locked.
    QCOMPARE(area->tabBar()->selectedIndex(), 2);
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, false, false, false}));
    QVERIFY(traccia.lines().contains(QStringLiteral("INGRESSO [object Object]")));
    // The settings tab leads to the settings, with a slide to the right.
    scegliScheda(area, 0);
    QCOMPARE(nomeVista(area), QStringLiteral("views.ImpostazioniProgetto"));
    QCOMPARE(area->navigatoreAreaDiLavoro()->length(), 2);
    QCOMPARE(direzione(area->navigatoreAreaDiLavoro()), QStringLiteral("right"));
}

void TestAreaDiLavoro::datiSenzaVistaIniziale()
{
    App a;
    QVERIFY(nuovoProgetto(a));
    a.nav()->pushView(&views::AreaDiLavoro::staticClass(), Value(DynamicObject::make({{"altro", 1}})));
    settle();
    views::AreaDiLavoro* area = areaDiLavoro(a);
    QVERIFY(area);
    QVERIFY(!area->navigatoreAreaDiLavoro()->activeView());
    // The user can still choose the first tab's view... which is already selected; the
    // others stay locked until a settings view reports.
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, false, false, false}));
}

void TestAreaDiLavoro::altroProgetto_data()
{
    QTest::addColumn<int>("schedaAttiva");
    for (int i = 0; i < 4; ++i)
        QTest::addRow("from tab %d", i) << i;
}

void TestAreaDiLavoro::altroProgetto()
{
    QFETCH(int, schedaAttiva);
    App a;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    auto progetto = dati::Dati::progettoInCorso();
    notizia(area, "DATIOK");
    if (schedaAttiva)
        scegliScheda(area, schedaAttiva);
    const int prima = a.nav()->length();
    click(apptest::findButton(a.app.get(), QStringLiteral("Apri un altro progetto")));
    QVERIFY(dynamic_cast<views::MenuFile*>(a.active()));
    QCOMPARE(direzione(a.nav()), QStringLiteral("right"));
    QCOMPARE(a.nav()->length(), prima + 1);
    // Going back to the menu leaves the project as it was.
    QCOMPARE(dati::Dati::progettoInCorso(), progetto);
}

void TestAreaDiLavoro::ogniSceltaUnaNuovaVista()
{
    App a;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    // A complete project: each new settings view reports it again and the tabs stay open.
    dati::Dati::progettoInCorso()->setNomeProgetto(QStringLiteral("Scuola"));
    dati::Dati::progettoInCorso()->datiGeoClimatici()->setZona(QStringLiteral("C"));
    settle();
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, true, true, true}));
    QList<QPointer<View>> viste;
    for (int i = 0; i < 6; ++i) {
        scegliScheda(area, i % 2 ? 0 : 1);
        viste << area->navigatoreAreaDiLavoro()->activeView();
    }
    // Each choice made a new instance; only the last one is alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i + 1 < viste.size(); ++i)
        QTRY_VERIFY(viste[i].isNull());
    QVERIFY(viste.last());
    QVERIFY(dynamic_cast<views::ImpostazioniProgetto*>(viste.last().data()));
}

void TestAreaDiLavoro::reportSempreVuoto()
{
    App a;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    auto progetto = dati::Dati::progettoInCorso();
    progetto->setNomeProgetto(QStringLiteral("Villa"));
    progetto->setNomeProgettista(QStringLiteral("Ing. Neri"));
    progetto->datiGeoClimatici()->setZona(QStringLiteral("B"));
    settle();
    scegliScheda(area, 3);
    auto* report = vistaAttiva<views::Report>(area);
    QVERIFY(report);
    const QList<TextInput*> campi = {report->ProgettoNome(), report->ProgettoDescrizione(),
                                     report->ProgettoProgettista(), report->ProgettoProvincia(),
                                     report->ProgettoComune()};
    for (TextInput* t : campi) {
        QVERIFY(t->editable());
        QCOMPARE(t->text(), QString());   // whatever the project holds
    }
    // The first three span the form; province and municipality keep the default width.
    QVERIFY(report->ProgettoNome()->getWidth() > report->ProgettoProvincia()->getWidth());
    QCOMPARE(report->ProgettoNome()->getWidth(), report->ProgettoProgettista()->getWidth());
    QCOMPARE(report->ProgettoProvincia()->getWidth(), report->ProgettoComune()->getWidth());
    digita(report->ProgettoNome(), QStringLiteral("Altro"));
    digita(report->ProgettoProvincia(), QStringLiteral("Testo libero"));
    QCOMPARE(progetto->nomeProgetto(), QStringLiteral("Villa"));
    QVERIFY(progetto->provincia().isNull());

    scegliScheda(area, 1);
    scegliScheda(area, 3);
    report = vistaAttiva<views::Report>(area);
    QVERIFY(report);
    QCOMPARE(report->ProgettoNome()->text(), QString());
    QCOMPARE(report->ProgettoProvincia()->text(), QString());
}

QTEST_MAIN(TestAreaDiLavoro)
#include "tst_areadilavoro.moc"
