// The list of build-ups over ten thousand records, scrolled from top to bottom and back:
// it holds only the rows that fit its height plus two, every visible row shows the record
// at its position, a record changed while out of sight shows its new values when it comes
// back, and the rows' watchers listen only to the records the rows show.
#include "StratFixture.h"

#include "workarea/Palco.h"

#include "TOLV_mx_managers_SystemManager.h"

#include "platform/components/lists/ComboBox.h"
#include "platform/components/Registry.h"

#include <QLineEdit>
#include <QAbstractScrollArea>
#include <QScrollBar>

using namespace platform;
using namespace strat;

namespace {

constexpr int N = 10000;

std::shared_ptr<tipi::Type_PROGETTO> progettoGrande()
{
    auto p = tipi::Type_PROGETTO::make();
    ValueList items;
    items.reserve(N);
    for (int i = 0; i < N; ++i) {
        auto s = tipi::Type_Stratigrafia::make();
        s->setNomeStratigrafia(QStringLiteral("Stratigrafia %1").arg(i));
        s->setTipoDiParete(i % 3);
        s->setAmbienteCircostante((i / 3) % 3);
        items.append(Value(s));
    }
    p->setStratigrafie(ArrayList::make(Array::make(std::move(items))));
    return p;
}

struct Elenco {
    QList<RendererStratigrafiaInElenco*> righe;
    int visibili = 0;
};

// The rows alive under the list, and how many of them the viewport shows.
Elenco righe(views::ElencoStratigrafie* e)
{
    Elenco out;
    QAbstractScrollArea* s = e->listaStratigrafie()->scroller();
    const QRect vista = s->viewport()->rect();
    for (auto* r : e->listaStratigrafie()->findChildren<RendererStratigrafiaInElenco*>()) {
        out.righe << r;
        const QRect area(r->mapTo(s->viewport(), QPoint()), r->size());
        if (r->isVisible() && area.intersects(vista))
            ++out.visibili;
    }
    return out;
}

int ascoltiTotali(const std::shared_ptr<ArrayList>& elenco)
{
    int n = 0;
    for (int i = 0; i < elenco->length(); ++i)
        n += elenco->getItemAt(i).asSharedOf<tipi::Type_Stratigrafia>()->listenerCount(
            PropertyChangeEvent::PROPERTY_CHANGE);
    return n;
}

} // namespace

class TestRighe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The list finds its row renderer by name in the application's domain.
    void initTestCase()
    {
        platform::registerComponentClasses();
        ApplicationDomain::setCurrentDomain(TOLV_mx_managers_SystemManager::applicationDomain());
    }
    void scorrimento();
};

void TestRighe::scorrimento()
{
    auto progetto = progettoGrande();
    dati::Dati::setProgettoInCorso(progetto);
    Palco<views::ElencoStratigrafie> p(QSize(1100, 700));
    views::ElencoStratigrafie* e = p.vista;
    const auto& elenco = progetto->stratigrafie();
    QCOMPARE(e->listaStratigrafie()->length(), N);

    RendererStratigrafiaInElenco* prima = riga(e, 0);
    QVERIFY(prima);
    const int altezzaRiga = prima->height();
    QVERIFY(altezzaRiga > 30);
    const int altezzaVista = e->listaStratigrafie()->scroller()->viewport()->height();
    const int limite = (altezzaVista + altezzaRiga - 1) / altezzaRiga + 2;
    // What one row needs on the record it shows.
    const int perRiga = record(0)->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE);
    QVERIFY(perRiga > 0);

    QScrollBar* barra = e->listaStratigrafie()->scroller()->verticalScrollBar();
    QVERIFY(barra->maximum() > altezzaRiga * (N - 20));
    auto controlla = [&](const char* dove) {
        p.aggiorna();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const Elenco r = righe(e);
        QVERIFY2(r.righe.size() <= limite,
                 qPrintable(QStringLiteral("%1: %2 rows, at most %3").arg(dove).arg(r.righe.size()).arg(limite)));
        QVERIFY(r.visibili > 0);
        int conRecord = 0;
        for (RendererStratigrafiaInElenco* row : r.righe) {
            auto s = row->data().asSharedOf<tipi::Type_Stratigrafia>();
            const int i = row->itemIndex();
            // A row put aside holds no record.
            QVERIFY2((i < 0) == !s, dove);
            if (!s)
                continue;
            ++conRecord;
            QVERIFY2(elenco->getItemAt(i).asShared() == s, dove);
            QCOMPARE(row->RendererStratigrafiaInElenco_Label1->text(), s->nomeStratigrafia());
            QCOMPARE(row->RendererStratigrafiaInElenco_ComboBox1()->selectedIndex(), s->tipoDiParete());
            QCOMPARE(row->RendererStratigrafiaInElenco_ComboBox2()->selectedIndex(), s->ambienteCircostante());
            // The row stands where its item's position puts it.
            QCOMPARE(row->mapTo(e->listaStratigrafie()->dataGroup(), QPoint()).y(), i * altezzaRiga - barra->value());
        }
        QCOMPARE(ascoltiTotali(elenco), conRecord * perRiga);
    };

    controlla("top");
    const int passo = barra->pageStep() * 7 + altezzaRiga / 3;
    for (int y = 0; y < barra->maximum(); y += passo) {
        barra->setValue(y);
        if ((y / passo) % 97 == 0)
            controlla("going down");
    }
    barra->setValue(barra->maximum());
    controlla("bottom");
    QVERIFY(riga(e, N - 1));
    QVERIFY(!riga(e, 0));

    // Changed while out of sight.
    record(0)->setNomeStratigrafia(QStringLiteral("Rinominata"));
    record(0)->setTipoDiParete(2);
    record(1)->setTrasmittanzaTermica(0.5);
    for (int y = barra->maximum(); y > 0; y -= passo) {
        barra->setValue(y);
        if ((y / passo) % 89 == 0)
            controlla("going up");
    }
    barra->setValue(0);
    controlla("top again");
    QCOMPARE(riga(e, 0)->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("Rinominata"));
    QCOMPARE(riga(e, 0)->RendererStratigrafiaInElenco_ComboBox1()->textInput()->text(),
             QStringLiteral("Chiusura orizzontale: solaio"));
    QCOMPARE(riga(e, 1)->RendererStratigrafiaInElenco_Label2->text(), QStringLiteral("Trasmittanza: 0.5"));

    // A pick in a reused row goes to the record that row shows now.
    RendererStratigrafiaInElenco* r3 = riga(e, 3);
    QVERIFY(r3);
    QVERIFY(scegli(r3->RendererStratigrafiaInElenco_ComboBox2(), QStringLiteral("Interno")));
    QCOMPARE(record(3)->ambienteCircostante(), 2);
    int cambiati = 0;
    for (int i = 0; i < N; ++i)
        cambiati += record(i)->ambienteCircostante() != (i / 3) % 3;
    QCOMPARE(cambiati, 1);
}

QTEST_MAIN(TestRighe)
#include "tst_righe.moc"
