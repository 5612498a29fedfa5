// The name pop-up on a window of its own, opened as its opener opens it: "OK" only
// announces "CHIUDI", the close button removes the window and announces nothing, enter in
// the text input sends nothing, and the message follows messaggio.
#include "finestre/FinestraInput.h"

#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/core/CloseEvent.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/popups/PopUpManager.h"
#include "platform/components/Registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace platform;
using finestre::FinestraInput;

namespace {

// Layout is validated twice because the events delivered in between can leave components needing
// layout again. Tests read positions and sizes only after this, so the geometry they compare is
// settled.
void aggiorna()
{
    LayoutManager::instance()->validateNow();
    QCoreApplication::processEvents();
    LayoutManager::instance()->validateNow();
}

// Stands in for the opener: a shown 800 by 600 group that serves as parent for the pop-ups. A test
// declares it first and keeps it for its whole length, since apri returns plain pointers to
// windows opened over it.
struct Schermo {
    Group radice;
    Schermo()
    {
        radice.resize(800, 600);
        radice.initialize();
        // The layout bounds repeat the widget's own size, so the layout and Qt agree on 800 by
        // 600. The centre the tests count on, (400, 300), follows from these numbers.
        radice.setLayoutBoundsSize(800, 600);
        radice.show();
        aggiorna();
    }
    // The arguments are tested for null, not for emptiness: a default argument skips its setter
    // and leaves the window as created, while an empty but non-null string would still be set.
    // With apri(QString(), "Primo") only the message is set.
    FinestraInput* apri(const QString& titolo = QString(), const QString& messaggio = QString())
    {
        auto* f = dynamic_cast<FinestraInput*>(PopUpManager::createPopUp(&radice, &FinestraInput::staticClass(), true));
        if (!titolo.isNull())
            f->setTitle(titolo);
        // The message goes in by property name here, while messaggioSegueLaProprieta uses the
        // typed setter, so both ways into the property are exercised.
        if (!messaggio.isNull())
            f->set(QStringLiteral("messaggio"), Value(messaggio));
        PopUpManager::centerPopUp(f);
        aggiorna();
        return f;
    }
};

// The listener captures this, so a counter has to stay where it was declared: the listener of a
// copy would go on counting into the original. One counter serves one event type, which lets a
// test tell "CHIUDI" from the close event.
struct Conteggio {
    int n = 0;
    Listener l = makeListener([this](Event&) { ++n; });
};

// Presses at the widget's centre and then updates, so what the click set off has been handled
// before the caller checks anything.
void clicca(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    aggiorna();
}

} // namespace

class TestFinestraInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots, so the component classes are registered
    // before the first Schermo is built.
    void initTestCase() { platform::registerComponentClasses(); }
    void contenuto();
    void okAnnunciaSoltanto_data();
    void okAnnunciaSoltanto();
    void invioNonAnnuncia();
    void chiusuraSenzaAnnuncio();
    void messaggioSegueLaProprieta();
    void ogniAperturaUnaFinestraNuova();
};

void TestFinestraInput::contenuto()
{
    Schermo s;
    FinestraInput* f = s.apri(QStringLiteral("Nuova stratigrafia"), QStringLiteral("Inserire un nome"));
    QVERIFY(f->isVisible());
    QVERIFY(PopUpManager::isModal(f));
    QCOMPARE(f->width(), 400);
    QCOMPARE(f->title(), QStringLiteral("Nuova stratigrafia"));
    QVERIFY(f->FinestraInput_Label1);
    QCOMPARE(f->FinestraInput_Label1->text(), QStringLiteral("Inserire un nome"));
    QVERIFY(f->campoInput());
    QCOMPARE(f->campoInput()->text(), QString());
    // The keyboard is the text input's from the start, not the close button's.
    QCOMPARE(QApplication::focusWidget(), f->campoInput()->lineEdit());
    // The input spans the window's content, as the message does.
    QCOMPARE(f->campoInput()->width(), f->campoInput()->parentWidget()->width());
    QCOMPARE(f->pulsanteOk()->label(), QStringLiteral("OK"));
    QCOMPARE(f->pulsanteOk()->width(), 100);
    // Message, input and button top to bottom, ten apart; the button stays at the left.
    QWidget* m = f->FinestraInput_Label1;
    QWidget* c = f->campoInput();
    QWidget* b = f->pulsanteOk();
    // Both positions are mapped into the window, so the comparison holds whatever parents the
    // widgets have. A message at y 40 with height 20 would put the input at 70.
    QCOMPARE(c->mapTo(f, QPoint()).y(), m->mapTo(f, QPoint()).y() + m->height() + 10);
    QCOMPARE(b->mapTo(f, QPoint()).y(), c->mapTo(f, QPoint()).y() + c->height() + 10);
    QCOMPARE(b->mapTo(f, QPoint()).x(), c->mapTo(f, QPoint()).x());
    // Centred over its opener.
    const QPoint centro = f->mapTo(&s.radice, f->rect().center());
    // One pixel of slack covers integer rounding. A 400 wide window centred in 800 starts at 200,
    // and QRect puts its centre at 199, so centro.x() comes to 399 and not 400.
    QVERIFY(std::abs(centro.x() - 400) <= 1);
    QVERIFY(std::abs(centro.y() - 300) <= 1);
    // A window whose opener sets no title shows an empty title bar.
    PopUpManager::removePopUp(f);
    // Neither setter runs for this second window, so the checks below see its own initial values.
    // A null and an empty QString compare equal, so either passes.
    FinestraInput* senzaTitolo = s.apri();
    QCOMPARE(senzaTitolo->title(), QString());
    QCOMPARE(senzaTitolo->FinestraInput_Label1->text(), QString());
}

// The empty row shows that the window does not judge the name: "OK" announces just the same, and
// refusing an empty name is left to the opener.
void TestFinestraInput::okAnnunciaSoltanto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::newRow("empty") << QString();
    QTest::newRow("a name") << QStringLiteral("Parete nord");
}

void TestFinestraInput::okAnnunciaSoltanto()
{
    QFETCH(QString, testo);
    Schermo s;
    FinestraInput* f = s.apri();
    Conteggio chiudi;
    f->addEventListener(FinestraInput::CHIUDI, chiudi.l);
    if (!testo.isEmpty())
        QTest::keyClicks(f->campoInput()->lineEdit(), testo);
    clicca(f->pulsanteOk());
    // The second click is the real check: it can raise the count to 2 only if the first left the
    // window up and its button working.
    clicca(f->pulsanteOk());
    // Sent every time, and the window neither closes nor forgets the text.
    QCOMPARE(chiudi.n, 2);
    QVERIFY(f->isVisible());
    QCOMPARE(f->campoInput()->text(), testo);
}

void TestFinestraInput::invioNonAnnuncia()
{
    Schermo s;
    FinestraInput* f = s.apri();
    Conteggio chiudi;
    f->addEventListener(FinestraInput::CHIUDI, chiudi.l);
    QLineEdit* edit = f->campoInput()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Copertura"));
    // Qt has separate codes for the main return key and the keypad's enter, so both are sent. The
    // count must still be 0 after the two.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    aggiorna();
    QCOMPARE(chiudi.n, 0);
    QVERIFY(f->isVisible());
}

void TestFinestraInput::chiusuraSenzaAnnuncio()
{
    Schermo s;
    FinestraInput* f = s.apri(QStringLiteral("Nuova stratigrafia"));
    // Two counters on the same window separate the events: the close button must give close.n 1
    // and chiudi.n 0, so an opener listening for "CHIUDI" alone hears nothing of a cancelled
    // window.
    Conteggio chiudi, close;
    f->addEventListener(FinestraInput::CHIUDI, chiudi.l);
    f->addEventListener(CloseEvent::CLOSE, close.l);
    QVERIFY(f->closeButton());
    clicca(f->closeButton());
    QCOMPARE(close.n, 1);
    QCOMPARE(chiudi.n, 0);
    QVERIFY(!f->isVisible());
    // What was beneath takes clicks again.
    QWidget* colpito = s.radice.childAt(QPoint(400, 300));
    // childAt gives null where only the bare group lies under the point, which also means that no
    // blocker is left. Hence the test accepts null or any widget other than the blocker.
    QVERIFY(!colpito || !qobject_cast<PopUpModalBlocker*>(colpito));
}

void TestFinestraInput::messaggioSegueLaProprieta()
{
    Schermo s;
    FinestraInput* f = s.apri(QString(), QStringLiteral("Primo"));
    // The listener is added after apri has already set "Primo", so that first change is not
    // counted and the count starts from a known 0.
    Conteggio notizie;
    f->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, notizie.l);
    // Setting the value it already holds must send no change event. Only the different text below
    // raises the count, to exactly 1.
    f->setMessaggio(QStringLiteral("Primo"));
    QCOMPARE(notizie.n, 0);
    f->setMessaggio(QStringLiteral("Secondo messaggio"));
    QCOMPARE(notizie.n, 1);
    // The label is read before aggiorna runs, so the new text has to arrive with the setter itself
    // and not with a later layout pass.
    QCOMPARE(f->FinestraInput_Label1->text(), QStringLiteral("Secondo messaggio"));
    aggiorna();
    QVERIFY(f->FinestraInput_Label1->width() > 0);
}

void TestFinestraInput::ogniAperturaUnaFinestraNuova()
{
    Schermo s;
    FinestraInput* prima = s.apri(QStringLiteral("Uno"), QStringLiteral("Messaggio"));
    QTest::keyClicks(prima->campoInput()->lineEdit(), QStringLiteral("testo"));
    PopUpManager::removePopUp(prima);
    // Opened without title or message on purpose: the first window had a title, a message and
    // typed text, so anything found here would have been carried over from it.
    FinestraInput* seconda = s.apri();
    QVERIFY(seconda != prima);
    QCOMPARE(seconda->title(), QString());
    QCOMPARE(seconda->messaggio(), QString());
    QCOMPARE(seconda->campoInput()->text(), QString());
}

QTEST_MAIN(TestFinestraInput)
#include "tst_finestrainput.moc"
