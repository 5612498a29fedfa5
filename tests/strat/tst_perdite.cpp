// Opening and leaving two hundred build-up work areas (from the list, "Elabora", then back
// to the list) leaves on Dati and on the records only the listeners the live views need,
// and no work area, view or pop-up outlives its use.
#include "StratFixture.h"

#include <QFile>

using namespace platform;
using namespace strat;

namespace {

void smaltisci()
{
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

struct Conti {
    int dati, progetto, record0, record1, componenti;
    bool operator==(const Conti&) const = default;
};

Conti conta(App& a)
{
    const auto& p = dati::Dati::progettoInCorso();
    return {dati::Dati::staticEventDispatcher()->listenerCount(), p->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE),
            record(0)->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE),
            record(1)->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE),
            int(a.app->findChildren<UIComponent*>().size())};
}

QString testo(const Conti& c)
{
    return QStringLiteral("Dati %1, project %2, records %3/%4, components %5")
        .arg(c.dati).arg(c.progetto).arg(c.record0).arg(c.record1).arg(c.componenti);
}

long residente()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parti = f.readAll().split(' ');
    return parti.size() > 1 ? parti[1].toLong() * 4 : -1;   // kB, 4 kB pages
}

} // namespace

class TestPerditeStratigrafie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service = std::make_unique<apptest::Service>(); }
    void duecentoAree();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestPerditeStratigrafie::duecentoAree()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Parete nord")));
    QVERIFY(aggiungi(e, QStringLiteral("Copertura")));
    // One round first, so that what is made once (set-ups, styles) is made.
    click(riga(e, 0)->pulsanteElabora());
    click(gestione(a)->pulsanteTornaAllElenco());
    smaltisci();
    const Conti prima = conta(a);
    const long memoriaPrima = residente();

    QList<QPointer<views::GestioneStratigrafie>> aree;
    QList<QPointer<views::ElencoStratigrafie>> elenchi;
    for (int i = 0; i < 200; ++i) {
        views::AreaDiLavoro* area = areaDiLavoro(a);
        QVERIFY(area);
        e = vistaAttiva<views::ElencoStratigrafie>(area);
        QVERIFY(e);
        elenchi << e;
        if (i % 10 == 0) {
            // Now and then a pop-up too, and the list inside the work area.
            QVERIFY(aggiungi(e, QString()));
        }
        click(riga(e, i % 2)->pulsanteElabora());
        views::GestioneStratigrafie* g = gestione(a);
        QVERIFY(g);
        aree << g;
        if (i % 4 == 0) {
            click(g->tabBar()->buttonAt(2));
            click(g->tabBar()->buttonAt(0));
        }
        click(g->pulsanteTornaAllElenco());
        if (i % 20 == 0)
            smaltisci();
    }
    smaltisci();
    const Conti dopo = conta(a);
    const long memoriaDopo = residente();
    qInfo().noquote() << "listeners before and after:" << testo(prima) << "->" << testo(dopo);
    qInfo().noquote() << "resident memory (kB) before and after 200 work areas:" << memoriaPrima << "->"
                      << memoriaDopo;
    QVERIFY2(dopo == prima, qPrintable(testo(prima) + " -> " + testo(dopo)));
    for (const auto& g : aree)
        QVERIFY(g.isNull());
    for (const auto& l : elenchi)
        QVERIFY(l.isNull());
    QCOMPARE(nomi(dati::Dati::progettoInCorso()->stratigrafie()), QStringList({"Parete nord", "Copertura"}));
}

QTEST_MAIN(TestPerditeStratigrafie)
#include "tst_perdite.moc"
