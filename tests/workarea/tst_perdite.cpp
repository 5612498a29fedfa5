// Nothing is left behind: switching tabs a thousand times and opening two hundred new projects
// leaves on Dati, on the projects and on their climate records only the listeners that the
// live views need, and no view, project or record outlives its use. Dati's dispatcher is
// counted twice: its live listeners, and the entries it holds (the expired weak ones too).
#include "WorkareaFixture.h"

#include "platform/components/Registry.h"

using namespace platform;
using namespace workarea;
using apptest::App;

namespace {

void smaltisci()
{
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

struct Conti {
    int dati, voci, progetto, clima, componenti;
    bool operator==(const Conti&) const = default;
};

Conti conta(App& a)
{
    const auto& p = dati::Dati::progettoInCorso();
    // The entries first: counting the live listeners drops the expired ones.
    const int voci = dati::Dati::staticEventDispatcher()->entryCount();
    return {dati::Dati::staticEventDispatcher()->listenerCount(), voci,
            p ? p->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE) : -1,
            p && p->datiGeoClimatici() ? p->datiGeoClimatici()->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE) : -1,
            int(a.app->findChildren<UIComponent*>().size())};
}

QString testo(const Conti& c)
{
    return QStringLiteral("Dati %1 (entries %2), project %3, climate %4, components %5")
        .arg(c.dati).arg(c.voci).arg(c.progetto).arg(c.clima).arg(c.componenti);
}

// A project the settings view can call complete, so that the tabs stay open.
void completa()
{
    dati::Dati::progettoInCorso()->setNomeProgetto(QStringLiteral("Prova"));
    auto c = tipi::Type_CLIMA::make();
    c->setZona(QStringLiteral("E"));
    dati::Dati::progettoInCorso()->setDatiGeoClimatici(c);
    settle();
}

} // namespace

class TestPerdite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        platform::registerComponentClasses();
        m_service = std::make_unique<apptest::Service>();
    }
    void milleCambiDiScheda();
    void duecentoNuoviProgetti();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestPerdite::milleCambiDiScheda()
{
    App a;
    views::AreaDiLavoro* area = nuovoProgetto(a);
    QVERIFY(area);
    completa();
    QCOMPARE(schedeAbilitate(area), QList<bool>({true, true, true, true}));
    smaltisci();
    const Conti prima = conta(a);
    // The live settings view watches the project and its record.
    QVERIFY(prima.progetto > 0 && prima.clima > 0);

    for (int i = 0; i < 1000; ++i) {
        scegliScheda(area, i % 2 ? 0 : 1 + (i / 2) % 3);
        if (i % 50 == 0)
            smaltisci();
    }
    QCOMPARE(area->tabBar()->selectedIndex(), 0);
    smaltisci();
    QCOMPARE(area->navigatoreAreaDiLavoro()->length(), 1001);
    const Conti dopo = conta(a);
    qInfo().noquote() << "listeners before and after:" << testo(prima) << "->" << testo(dopo);
    QVERIFY2(dopo == prima, qPrintable(testo(prima) + " -> " + testo(dopo)));
}

void TestPerdite::duecentoNuoviProgetti()
{
    App a;
    QVERIFY(nuovoProgetto(a));
    completa();
    smaltisci();
    const Conti prima = conta(a);

    std::vector<std::weak_ptr<tipi::Type_PROGETTO>> progetti;
    std::vector<std::weak_ptr<tipi::Type_CLIMA>> climi;
    QList<QPointer<views::AreaDiLavoro>> aree;
    for (int i = 0; i < 200; ++i) {
        progetti.push_back(dati::Dati::progettoInCorso());
        climi.push_back(dati::Dati::progettoInCorso()->datiGeoClimatici());
        aree << areaDiLavoro(a);
        click(apptest::findButton(a.app.get(), QStringLiteral("Apri un altro progetto")));
        views::AreaDiLavoro* area = nuovoProgetto(a);
        QVERIFY(area);
        completa();
        // Visit the climate tab and come back, as a user would.
        scegliScheda(area, 1);
        scegliScheda(area, 0);
        smaltisci();
    }
    smaltisci();
    const Conti dopo = conta(a);
    qInfo().noquote() << "listeners before and after:" << testo(prima) << "->" << testo(dopo);
    QVERIFY2(dopo == prima, qPrintable(testo(prima) + " -> " + testo(dopo)));
    for (const auto& p : progetti)
        QVERIFY(p.expired());
    for (const auto& c : climi)
        QVERIFY(c.expired());
    for (const auto& area : aree)
        QVERIFY(area.isNull());
}

QTEST_MAIN(TestPerdite)
#include "tst_perdite.moc"
