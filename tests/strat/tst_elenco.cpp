// The list of build-ups in the full application: adding through the modal name pop-up,
// what a new row shows, a replaced project or list, and "Elabora" opening the build-up's
// work area on the outer navigator.
#include "StratFixture.h"

#include "platform/components/lists/ComboBox.h"
#include "platform/core/Trace.h"

#include <QApplication>
#include <QLineEdit>
#include <QWindow>

using namespace platform;
using namespace strat;

class TestElenco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service = std::make_unique<apptest::Service>(); }
    void vista();
    void aggiungeInCoda();
    void nomiComeDigitati_data();
    void nomiComeDigitati();
    void nomeVuotoEChiusura();
    void soloSpazi_data();
    void soloSpazi();
    void digitareSubitoDopoLApertura();
    void finestraModale();
    void progettoSostituito();
    void elencoSostituito();
    void elaboraApreLaGestione();

private:
    std::unique_ptr<apptest::Service> m_service;
};

void TestElenco::vista()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QCOMPARE(e->title(), QStringLiteral("DettagliProgetto"));
    QVERIFY(!e->actionBarVisible());
    QCOMPARE(e->pulsanteAggiungi()->label(), QStringLiteral("Aggiungi nuova stratigrafia"));
    // The list shows the project's own item list.
    QVERIFY(e->listaStratigrafie()->dataProvider().asShared() == dati::Dati::progettoInCorso()->stratigrafie());
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 0);
    // Button, then the list filling the rest, 20 in from the view's edges.
    QCOMPARE(e->pulsanteAggiungi()->mapTo(e, QPoint()), QPoint(20, 20));
    QWidget* lista = e->listaStratigrafie();
    QCOMPARE(lista->mapTo(e, QPoint()).x(), 20);
    QCOMPARE(lista->width(), e->width() - 40);
    QCOMPARE(lista->mapTo(e, QPoint()).y() + lista->height(), e->height() - 20);
    QCOMPARE(e->listaStratigrafie()->getStyleColor(QStringLiteral("borderColor")), 0xDDDDDDu);
}

void TestElenco::aggiungeInCoda()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Parete nord")));
    auto* f = dynamic_cast<finestre::FinestraInput*>(e->finestraNome());
    QVERIFY(f);
    QCOMPARE(f->title(), QStringLiteral("Nuova stratigrafia"));
    QCOMPARE(f->FinestraInput_Label1->text(), QStringLiteral("Inserire un nome per la stratigrafia"));
    QVERIFY(aggiungi(e, QStringLiteral("Copertura")));
    QCOMPARE(nomi(dati::Dati::progettoInCorso()->stratigrafie()), QStringList({"Parete nord", "Copertura"}));
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 2);
    for (int i = 0; i < 2; ++i) {
        RendererStratigrafiaInElenco* r = riga(e, i);
        QVERIFY(r);
        QCOMPARE(r->data().asShared(), std::static_pointer_cast<Object>(record(i)));
        QCOMPARE(r->RendererStratigrafiaInElenco_Label2->text(), QStringLiteral("Trasmittanza: 0"));
        QCOMPARE(r->RendererStratigrafiaInElenco_ComboBox1()->textInput()->text(), QStringLiteral("Parete verticale"));
        QCOMPARE(r->RendererStratigrafiaInElenco_ComboBox2()->textInput()->text(), QStringLiteral("Esterno"));
    }
    QCOMPARE(riga(e, 1)->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("Copertura"));
    // The new records keep the record's defaults.
    QCOMPARE(record(1)->liminareEsterno(), 0.04);
    QCOMPARE(record(1)->liminareInterno(), 0.13);
    // The second row stands below the first.
    QVERIFY(riga(e, 1)->mapTo(e, QPoint()).y() >= riga(e, 0)->mapTo(e, QPoint()).y() + riga(e, 0)->height());
}

void TestElenco::nomiComeDigitati_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("leading and trailing blanks") << QStringLiteral("  Parete  ");
    QTest::newRow("already in the list") << QStringLiteral("Parete nord");
}

void TestElenco::nomiComeDigitati()
{
    QFETCH(QString, nome);
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Parete nord")));
    QVERIFY(aggiungi(e, nome));
    QCOMPARE(nomi(dati::Dati::progettoInCorso()->stratigrafie()), QStringList({QStringLiteral("Parete nord"), nome}));
}

void TestElenco::nomeVuotoEChiusura()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    // "OK" with nothing typed: the window closes and nothing is added.
    QVERIFY(aggiungi(e, QString()));
    QCOMPARE(dati::Dati::progettoInCorso()->stratigrafie()->length(), 0);
    // The close button: a typed name is dropped.
    click(e->pulsanteAggiungi());
    finestre::FinestraInput* f = finestraAperta(e);
    QVERIFY(f);
    digita(f->campoInput(), QStringLiteral("Mai aggiunta"));
    click(f->closeButton());
    QVERIFY(!finestraAperta(e));
    QCOMPARE(dati::Dati::progettoInCorso()->stratigrafie()->length(), 0);
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 0);
    // The add button works again after either.
    QVERIFY(aggiungi(e, QStringLiteral("Dopo")));
    QCOMPARE(nomi(dati::Dati::progettoInCorso()->stratigrafie()), QStringList({"Dopo"}));
}

// Blanks alone name nothing: the window closes and nothing is added, as for an empty name.
void TestElenco::soloSpazi_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("one blank") << QStringLiteral(" ");
    QTest::newRow("several blanks") << QStringLiteral("    ");
    QTest::newRow("no-break spaces") << QStringLiteral("\u00A0 \u00A0");
}

void TestElenco::soloSpazi()
{
    QFETCH(QString, nome);
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, nome));
    QCOMPARE(dati::Dati::progettoInCorso()->stratigrafie()->length(), 0);
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 0);
}

// The keyboard goes to the name as soon as the window is up: what is typed, blanks included,
// lands in the text input and the window stays open.
void TestElenco::digitareSubitoDopoLApertura()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    click(e->pulsanteAggiungi());
    finestre::FinestraInput* f = finestraAperta(e);
    QVERIFY(f);
    QCOMPARE(QApplication::focusWidget(), f->campoInput()->lineEdit());
    // Through the window, as the keyboard sends them.
    QWindow* finestra = a.app->window()->windowHandle();
    QVERIFY(finestra);
    for (char c : QByteArrayLiteral("Parete nord"))
        QTest::keyClick(finestra, c);
    settle();
    QVERIFY(finestraAperta(e));
    QCOMPARE(f->campoInput()->text(), QStringLiteral("Parete nord"));
    click(f->pulsanteOk());
    QCOMPARE(nomi(dati::Dati::progettoInCorso()->stratigrafie()), QStringList({"Parete nord"}));
}

void TestElenco::finestraModale()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Parete nord")));
    dati::Dati::setStratigrafiaInCorso(nullptr);
    click(e->pulsanteAggiungi());
    finestre::FinestraInput* f = finestraAperta(e);
    QVERIFY(f);
    // Whatever lies below the shade takes no click: the row's "Elabora", the add button.
    QWidget* root = a.app.get();
    for (QWidget* sotto : {static_cast<QWidget*>(riga(e, 0)->pulsanteElabora()),
                           static_cast<QWidget*>(e->pulsanteAggiungi())}) {
        const QPoint p = sotto->mapTo(root, sotto->rect().center());
        QWidget* colpito = root->childAt(p);
        QVERIFY(colpito);
        QVERIFY(colpito != sotto && !sotto->isAncestorOf(colpito));
        QTest::mouseClick(colpito, Qt::LeftButton, {}, colpito->mapFrom(root, p));
        settle();
    }
    QVERIFY(!dati::Dati::stratigrafiaInCorso());
    QVERIFY(gestione(a) == nullptr);
    QCOMPARE(e->finestraNome(), f);
    QVERIFY(finestraAperta(e));
    click(f->closeButton());
    // Beneath takes clicks again.
    click(riga(e, 0)->pulsanteElabora());
    QVERIFY(gestione(a));
}

void TestElenco::progettoSostituito()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Vecchia")));
    auto vecchio = dati::Dati::progettoInCorso();
    auto nuovo = tipi::Type_PROGETTO::make();
    for (const char* n : {"A", "B", "C"}) {
        auto s = tipi::Type_Stratigrafia::make();
        s->setNomeStratigrafia(QString::fromLatin1(n));
        nuovo->stratigrafie()->addItem(Value(s));
    }
    dati::Dati::setProgettoInCorso(nuovo);
    settle();
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 3);
    QCOMPARE(riga(e, 2)->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("C"));
    // Adding now goes to the new project, and the old one no longer moves the list.
    QVERIFY(aggiungi(e, QStringLiteral("D")));
    QCOMPARE(nomi(nuovo->stratigrafie()), QStringList({"A", "B", "C", "D"}));
    QCOMPARE(nomi(vecchio->stratigrafie()), QStringList({"Vecchia"}));
    vecchio->setStratigrafie(ArrayList::make());
    settle();
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 4);
}

void TestElenco::elencoSostituito()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Prima")));
    auto altro = ArrayList::make();
    auto s = tipi::Type_Stratigrafia::make();
    s->setNomeStratigrafia(QStringLiteral("Sola"));
    altro->addItem(Value(s));
    dati::Dati::progettoInCorso()->setStratigrafie(altro);
    settle();
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 1);
    QCOMPARE(riga(e, 0)->RendererStratigrafiaInElenco_Label1->text(), QStringLiteral("Sola"));
    QVERIFY(aggiungi(e, QStringLiteral("Seconda")));
    QCOMPARE(nomi(altro), QStringList({"Sola", "Seconda"}));
    QCOMPARE(e->listaStratigrafie()->rendererCount(), 2);
}

void TestElenco::elaboraApreLaGestione()
{
    App a;
    views::ElencoStratigrafie* e = elenco(a);
    QVERIFY(e);
    QVERIFY(aggiungi(e, QStringLiteral("Parete nord")));
    QVERIFY(aggiungi(e, QStringLiteral("Copertura")));
    const int storia = a.nav()->length();
    TraceCapture traccia;
    click(riga(e, 1)->pulsanteElabora());
    QCOMPARE(traccia.lines().size(), 4);
    QCOMPARE(traccia.lines().at(0), QStringLiteral("Dispaccio"));
    QCOMPARE(traccia.lines().at(1), QStringLiteral("Intercettato"));
    QCOMPARE(traccia.lines().at(2), QStringLiteral("Navigatore#navigatoreGenerale"));
    QCOMPARE(traccia.lines().at(3), QStringLiteral("ViewNavigator#navigatoreAreaDiLavoro"));
    QCOMPARE(dati::Dati::stratigrafiaInCorso(), record(1));
    QVERIFY(gestione(a));
    QCOMPARE(a.nav()->length(), storia + 1);
    // The work area came with the navigator's default push: no slide of its own.
    QVERIFY(a.nav()->lastTransition() == a.nav()->defaultPushTransition());
}

QTEST_MAIN(TestElenco)
#include "tst_elenco.moc"
