// The outer navigator, the login screen and the project menu, driven with real clicks and
// keystrokes against the real climate-data service.
#include "AppFixture.h"

#include "views/AreaDiLavoro.h"
#include "views/Login.h"
#include "views/MenuFile.h"

#include "dati/Dati.h"

#include "platform/components/containers/Panel.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/graphics/DropShadowFilter.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ItemRenderer.h"
#include "platform/components/lists/List.h"
#include "platform/components/navigation/ActionBar.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/popups/Callout.h"
#include "platform/components/popups/CalloutButton.h"
#include "platform/core/Trace.h"

#include <QLineEdit>
#include <QtTest>

using namespace platform;
using namespace apptest;

// Each test builds its own App, but the service and the static properties of dati::Dati outlive
// it. The init slot clears the project in course before each test; the list of provinces is not
// reset.
class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void startsOnLoginWithItsTitleAndTheCallout();
    void provincesAreRequestedOnceWhateverHappensNext();
    void calloutShowsTheVersionWithPadding();
    void loginPushesOneMenuWithTheDefaultTransition();
    void passwordIsMaskedAndTypedTextGoesNowhere();
    void nuovoProgettoTracesThenReplacesThenPushes();
    void listChoiceTracesOnceAndChangesNothing();
    void logoutSlidesRightToAFreshLoginKeepingTheProject();
    void menuListsTwelveFixedEntries();
    void loginBoxTopToBottom();
    void menuPanelShadow();

private:
    std::unique_ptr<Service> m_service;
};

void TestShell::initTestCase()
{
    m_service = std::make_unique<Service>();
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them waits
    // for a service that has no port.
    QVERIFY(m_service->port() != 0);
}

void TestShell::init()
{
    dati::Dati::setProgettoInCorso(nullptr);
}

namespace {
// Logs in with a real click, and needs the login screen to be the active view. It returns null
// when the login or the menu is not there, and the callers check that, since QVERIFY cannot be
// used in a function that returns a value.
views::MenuFile* goToMenu(App& a)
{
    auto* login = qobject_cast<views::Login*>(a.active());
    if (!login)
        return nullptr;
    click(login->pulsanteLogin());
    return qobject_cast<views::MenuFile*>(a.active());
}

// The call-out must be a descendant of the bar, visible within it, and the sole item of its
// navigation content. isVisibleTo asks about visibility relative to the bar, so the result does
// not depend on whether the window itself is shown.
bool calloutOnBar(App& a)
{
    CalloutButton* callout = a.nav()->calloutButton();
    ActionBar* bar = a.nav()->actionBar();
    return callout && bar && bar->isAncestorOf(callout) && callout->isVisibleTo(bar)
        && bar->navigationContent() == QList<UIComponent*>{callout};
}
} // namespace

void TestShell::startsOnLoginWithItsTitleAndTheCallout()
{
    App a;
    QVERIFY(qobject_cast<views::Login*>(a.active()));
    QCOMPARE(a.nav()->title(), QStringLiteral("TOLV"));
    QCOMPARE(a.nav()->actionBar()->title(), QStringLiteral("Login utente"));
    QVERIFY(calloutOnBar(a));
    QCOMPARE(a.nav()->calloutButton()->label(), QStringLiteral("TOL-V"));
    // At the left of the bar.
    const QPoint at = a.nav()->calloutButton()->mapTo(a.nav()->actionBar(), QPoint(0, 0));
    // The position is in the bar's own coordinates; on a bar 800 wide the button must start left
    // of 200.
    QVERIFY(at.x() < a.nav()->actionBar()->width() / 4);
}

void TestShell::provincesAreRequestedOnceWhateverHappensNext()
{
    QTest::qWait(200);   // replies to the apps of earlier tests
    // Cleared after the wait, so that late requests of earlier applications are gone from the
    // record and the count of 1 belongs to this App.
    m_service->paths.clear();
    App a;
    // The request arrives through the event loop, so the macro keeps processing events until the
    // count is 1 or its time is up.
    QTRY_COMPARE(m_service->paths.size(), 1);
    QCOMPARE(m_service->paths.first(), QStringLiteral("/TOLVOnline/elencoprovince.php"));
    QTRY_VERIFY(dati::Dati::elencoProvince() && dati::Dati::elencoProvince()->length() > 0);

    // Every screen keeps the call-out, and no screen change asks for anything.
    auto* menu = goToMenu(a);
    QVERIFY(menu);
    QVERIFY(calloutOnBar(a));
    click(menu->pulsanteLogout());
    QVERIFY(qobject_cast<views::Login*>(a.active()));
    QVERIFY(calloutOnBar(a));
    menu = goToMenu(a);
    QVERIFY(menu);
    click(menu->pulsanteNuovoProgetto());
    QVERIFY(qobject_cast<views::AreaDiLavoro*>(a.active()));
    QVERIFY(calloutOnBar(a));
    // A request started by one of the screen changes would need time to arrive. Without the wait
    // the count would be read too early and could pass by mistake.
    QTest::qWait(200);
    QCOMPARE(m_service->paths.size(), 1);
}

void TestShell::calloutShowsTheVersionWithPadding()
{
    App a;
    CalloutButton* button = a.nav()->calloutButton();
    QCOMPARE(button->verticalPosition(), QStringLiteral("before"));
    QCOMPARE(button->horizontalPosition(), QStringLiteral("middle"));
    click(button);
    QVERIFY(button->isDropDownOpen());
    QWidget* callout = button->callout();
    QVERIFY(callout);
    const QList<Label*> labels = callout->findChildren<Label*>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("versione 1.00"));
    QVERIFY(callout->findChildren<Button*>().isEmpty());
    auto* group = qobject_cast<VGroup*>(labels.first()->parentWidget());
    QVERIFY(group);
    settle();
    const QRectF l = labels.first()->layoutBounds();
    QCOMPARE(l.x(), 10.0);
    QCOMPARE(l.y(), 10.0);
    // Padding of 10 on both sides: a label 80 wide needs a group of 80 + 20 = 100.
    QCOMPARE(group->getWidth(), l.width() + 20);
    QCOMPARE(group->getHeight(), l.height() + 20);
}

void TestShell::loginPushesOneMenuWithTheDefaultTransition()
{
    App a;
    TraceCapture traces;
    auto* login = qobject_cast<views::Login*>(a.active());
    QVERIFY(login);
    QCOMPARE(a.nav()->length(), 1);
    click(login->pulsanteLogin());
    // The length counts history entries, so it goes from 1 to 2: the login stays in the history
    // below the menu.
    QCOMPARE(a.nav()->length(), 2);
    QVERIFY(qobject_cast<views::MenuFile*>(a.active()));
    const NavigationEntry& pushed = a.nav()->history().last();
    QCOMPARE(pushed.viewClass, &views::MenuFile::staticClass());
    QVERIFY(pushed.data.isNull());
    QVERIFY(pushed.context.isNull());
    QCOMPARE(a.nav()->lastTransition(), a.nav()->defaultPushTransition());
    QVERIFY(traces.lines().isEmpty());
    QCOMPARE(a.nav()->actionBar()->title(), QStringLiteral("Seleziona il progetto di lavoro"));
}

void TestShell::passwordIsMaskedAndTypedTextGoesNowhere()
{
    App a;
    TraceCapture traces;
    auto* login = qobject_cast<views::Login*>(a.active());
    QVERIFY(login);
    // A QPointer turns null when its object is deleted, which lets the test prove below that the
    // first login screen was destroyed and not shown again.
    QPointer<views::Login> first = login;
    QLineEdit* user = login->nomeUtente()->findChild<QLineEdit*>();
    QLineEdit* pass = login->password()->findChild<QLineEdit*>();
    // The editor may be a child of the text input or its focus proxy; the second is tried when the
    // first finds nothing.
    if (!user)
        user = qobject_cast<QLineEdit*>(login->nomeUtente()->focusProxy());
    if (!pass)
        pass = qobject_cast<QLineEdit*>(login->password()->focusProxy());
    QVERIFY(user);
    QVERIFY(pass);
    QTest::keyClicks(user, QStringLiteral("mario.rossi"));
    QTest::keyClicks(pass, QStringLiteral("segreto42"));
    QCOMPARE(user->text(), QStringLiteral("mario.rossi"));
    QCOMPARE(pass->echoMode(), QLineEdit::Password);
    // In password mode text() still gives the typed characters; displayText() is what the field
    // shows, so that is where the mask must be.
    QVERIFY(!pass->displayText().contains(QStringLiteral("segreto")));
    QVERIFY(!login->password()->grab().isNull());

    click(login->pulsanteLogin());
    auto* menu = qobject_cast<views::MenuFile*>(a.active());
    QVERIFY(menu);
    // The login click must neither trace what was typed nor create a project.
    QVERIFY(traces.lines().isEmpty());
    QVERIFY(!dati::Dati::progettoInCorso());
    // Back at a new login screen both fields are empty.
    click(menu->pulsanteLogout());
    auto* fresh = qobject_cast<views::Login*>(a.active());
    QVERIFY(fresh);
    QVERIFY(!first);   // the first login screen is gone; this one is new
    for (QLineEdit* e : fresh->findChildren<QLineEdit*>())
        QVERIFY(e->text().isEmpty());
}

void TestShell::nuovoProgettoTracesThenReplacesThenPushes()
{
    App a;
    auto old = tipi::Type_PROGETTO::make();
    old->setNomeProgetto(QStringLiteral("Vecchio"));
    dati::Dati::setProgettoInCorso(old);
    auto* menu = goToMenu(a);
    QVERIFY(menu);

    TraceCapture traces;
    QStringList order;
    // Notes how many trace lines exist at the moment the project is replaced. One entry reading 1
    // proves both that the trace came first and that the replacement happened once; comparing the
    // end state could not show the order.
    Listener onChange = dati::Dati::staticEventDispatcher()->on(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& e) {
        if (static_cast<PropertyChangeEvent&>(e).property() == QLatin1String("progettoInCorso"))
            order.append(QStringLiteral("replaced after %1 trace lines").arg(traces.lines().size()));
    });
    const int before = a.nav()->length();
    click(menu->pulsanteNuovoProgetto());
    // The dispatcher is static and outlives this test, while the lambda refers to the local traces
    // and order. Left registered, it would write to dead variables at the next change of project.
    dati::Dati::staticEventDispatcher()->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, onChange);

    // The work area writes lines of its own once it opens.
    QVERIFY(!traces.lines().isEmpty());
    QCOMPARE(traces.lines().first(), QStringLiteral("Nuovo progetto"));
    QCOMPARE(traces.lines().count(QStringLiteral("Nuovo progetto")), 1);
    QCOMPARE(order, QStringList({"replaced after 1 trace lines"}));
    auto now = dati::Dati::progettoInCorso();
    QVERIFY(now);
    // The project must be a new object with an empty name, no province and no stratigrafie, not
    // the old one cleared.
    QVERIFY(now != old);
    QVERIFY(now->nomeProgetto().isEmpty());
    QVERIFY(now->provincia().isNull());
    QCOMPARE(now->stratigrafie()->length(), 0);
    QCOMPARE(a.nav()->length(), before + 1);
    QCOMPARE(a.nav()->history().last().viewClass, &views::AreaDiLavoro::staticClass());
    QVERIFY(a.nav()->history().last().data.isNull());
    QCOMPARE(a.nav()->lastTransition(), a.nav()->defaultPushTransition());
    QVERIFY(qobject_cast<views::AreaDiLavoro*>(a.active()));
}

void TestShell::listChoiceTracesOnceAndChangesNothing()
{
    App a;
    auto project = tipi::Type_PROGETTO::make();
    dati::Dati::setProgettoInCorso(project);
    auto* menu = goToMenu(a);
    QVERIFY(menu);
    List* list = menu->elencoProgetti();
    QVERIFY(list);
    QCOMPARE(list->selectedIndex(), -1);
    const int length = a.nav()->length();

    TraceCapture traces;
    // Three clicks, two lines: -1 to 2 is a change, 2 to 2 is none, and 2 to 0 is a change again.
    for (int row : {2, 2, 0}) {
        ItemRenderer* r = list->rendererAt(row);
        QVERIFY(r);
        click(r);
    }
    // Choosing the row already chosen is no change of selection.
    QCOMPARE(traces.lines(), QStringList({"Selezionato progetto esistente", "Selezionato progetto esistente"}));
    QCOMPARE(dati::Dati::progettoInCorso(), project);
    QCOMPARE(a.nav()->length(), length);
    QCOMPARE(a.active(), menu);
}

void TestShell::logoutSlidesRightToAFreshLoginKeepingTheProject()
{
    App a;
    auto project = tipi::Type_PROGETTO::make();
    dati::Dati::setProgettoInCorso(project);
    auto* menu = goToMenu(a);
    QVERIFY(menu);
    TraceCapture traces;
    const int length = a.nav()->length();
    click(menu->pulsanteLogout());
    // Logging out pushes a login screen and does not go back to the first one, so the history
    // grows, here from 2 entries to 3.
    QCOMPARE(a.nav()->length(), length + 1);
    QCOMPARE(a.nav()->history().last().viewClass, &views::Login::staticClass());
    auto slide = std::dynamic_pointer_cast<SlideViewTransition>(a.nav()->lastTransition());
    QVERIFY(slide);
    QCOMPARE(slide->direction(), QStringLiteral("right"));
    QVERIFY(qobject_cast<views::Login*>(a.active()));
    QCOMPARE(dati::Dati::progettoInCorso(), project);
    QVERIFY(traces.lines().isEmpty());
    // The menu pushed over is gone: only the active view lives.
    QCOMPARE(a.nav()->findChildren<views::MenuFile*>().size(), 0);
}

void TestShell::menuListsTwelveFixedEntries()
{
    App a;
    auto* menu = goToMenu(a);
    QVERIFY(menu);
    List* list = menu->elencoProgetti();
    QStringList items;
    for (int i = 0; i < list->length(); ++i)
        items.append(list->getItemAt(i).toString());
    const QStringList four = {"Flash", "Director", "Dreamweaver", "ColdFusion"};
    QCOMPARE(items, four + four + four);
    QCOMPARE(menu->finestraProgetti()->title(), QStringLiteral("Progetti di TOLV"));
    QCOMPARE(menu->finestraProgetti()->getWidth(), 500.0);
    QCOMPARE(menu->finestraProgetti()->getY(), 30.0);
    // The gap is 30 above and 30 below: in a view 700 tall the panel is 640 high.
    QCOMPARE(menu->finestraProgetti()->getY() + menu->finestraProgetti()->getHeight(), menu->getHeight() - 30);
    // Half the width of 500 is 250, so this puts the panel's middle on the view's middle; in a
    // view 1000 wide its left edge is at 250.
    QCOMPARE(menu->finestraProgetti()->getX() + 250, menu->getWidth() / 2);
}

void TestShell::loginBoxTopToBottom()
{
    App a;
    auto* login = qobject_cast<views::Login*>(a.active());
    QVERIFY(login);
    SkinnableContainer* box = login->finestraLogin();
    QCOMPARE(box->id(), QStringLiteral("finestraLogin"));
    QCOMPARE(box->getStyleColor("backgroundColor"), 0xE00023u);
    // At the left edge of the view, centred vertically.
    QCOMPARE(box->getX(), 0.0);
    QCOMPARE(box->getY() + box->getHeight() / 2, login->getHeight() / 2);
    QCOMPARE(box->numElements(), 1);
    auto* group = qobject_cast<VGroup*>(box->getElementAt(0));
    QVERIFY(group);
    const QList<UIComponent*> items = group->elements();
    // The nine items are checked by position: heading 0, labels 2 and 5, inputs 3 and 6, button 8,
    // with spacers at 1, 4 and 7. A new item shifts the indexes used below.
    QCOMPARE(items.size(), 9);
    // An item that is no Label yields an empty text, so a wrong order fails the comparison instead
    // of following a null pointer.
    auto text = [](UIComponent* c) {
        auto* l = qobject_cast<Label*>(c);
        return l ? l->text() : QString();
    };
    QCOMPARE(text(items[0]), QStringLiteral("Login utente di TOLV"));
    QCOMPARE(items[0]->getStyleNumber("fontSize"), 30.0);
    QCOMPARE(items[0]->getStyle("fontWeight").toString(), QStringLiteral("bold"));
    QCOMPARE(text(items[2]), QStringLiteral("Nome utente"));
    QCOMPARE(items[3], static_cast<UIComponent*>(login->nomeUtente()));
    QCOMPARE(text(items[5]), QStringLiteral("Password"));
    QCOMPARE(items[6], static_cast<UIComponent*>(login->password()));
    QCOMPARE(items[8], static_cast<UIComponent*>(login->pulsanteLogin()));
    for (int i : {1, 4, 7}) {
        QVERIFY(qobject_cast<Spacer*>(items[i]));
        QCOMPARE(items[i]->getHeight(), 10.0);
    }
    // Top to bottom, in that order; the labels are white on the red box.
    for (int i = 1; i < items.size(); ++i)
        QVERIFY(items[i]->getY() > items[i - 1]->getY());
    for (int i : {0, 2, 5})
        QCOMPARE(items[i]->getStyleColor("color"), 0xFFFFFFu);
    QCOMPARE(group->getY(), 30.0);
    // What is left of the box to the right of the group: box width less the group's x and width,
    // for example 300 - 30 - 240 = 30.
    QCOMPARE(box->getWidth() - group->getX() - group->getWidth(), 30.0);
}

void TestShell::menuPanelShadow()
{
    App a;
    auto* menu = goToMenu(a);
    QVERIFY(menu);
    const ValueList filters = menu->finestraProgetti()->filters();
    QCOMPARE(filters.size(), 1);
    auto* shadow = filters.first().as<DropShadowFilter>();
    QVERIFY(shadow);
    QCOMPARE(shadow->distance(), 4.0);
    QCOMPARE(shadow->angle(), 90.0);
    QCOMPARE(shadow->color(), 0u);
    // QCOMPARE compares doubles with a small relative tolerance, so 0.3 need not match to the last
    // bit.
    QCOMPARE(shadow->alpha(), 0.3);
    QCOMPARE(shadow->blurX(), 10.0);
    QCOMPARE(shadow->blurY(), 10.0);
    QVERIFY(!shadow->inner() && !shadow->knockout() && !shadow->hideObject());
    QCOMPARE(menu->finestraProgetti()->getStyleColor("backgroundColor"), 0xFFFFFFu);
    // The view draws nothing of its own, and its contents draw no content background.
    QCOMPARE(menu->getStyleNumber("backgroundAlpha"), 0.0);
    QCOMPARE(menu->elencoProgetti()->getStyleNumber("contentBackgroundAlpha"), 0.0);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
