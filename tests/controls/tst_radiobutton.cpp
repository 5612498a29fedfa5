/*
 * Checks that radio buttons sharing a group name within one window exclude each other, and which
 * events each button sends along the way. Every test builds a Form whose third button starts
 * selected, attaches listeners where events matter, then selects by mouse or by code. The expected
 * logs set the two ways apart: a click ends with "change" on the clicked button, while selection
 * from code stops at "valueCommit".
 */
#include "platform/components/controls/RadioButton.h"
#include "platform/components/Registry.h"

#include "platform/events/Event.h"

#include <QtTest>

using namespace platform;

namespace {

// What one button announced, in order.
struct Announcements {
    QStringList log;
    Listener l1, l2, l3;
    // Serves one button per instance: a second call would overwrite the held listeners. They
    // capture this, so the struct must stay in place while events can arrive.
    void watch(RadioButton* b, const QString& name)
    {
        l1 = makeListener([this, name](Event& e) {
            // The cast is unchecked and relies on "propertyChange" being sent with a
            // PropertyChangeEvent.
            auto& pc = static_cast<PropertyChangeEvent&>(e);
            log << QStringLiteral("%1.propertyChange %2 %3->%4")
                       .arg(name, pc.property(), pc.oldValue().toString(), pc.newValue().toString());
        });
        l2 = makeListener([this, name](Event&) { log << name + QStringLiteral(".valueCommit"); });
        l3 = makeListener([this, name](Event&) { log << name + QStringLiteral(".change"); });
        b->addEventListener(QStringLiteral("propertyChange"), l1);
        b->addEventListener(QStringLiteral("valueCommit"), l2);
        b->addEventListener(QStringLiteral("change"), l3);
    }
};

// Three buttons compete in one group and a fourth sits alone in another, so a test can see both
// what a selection clears and what it must leave alone. The window is the Qt parent of the buttons
// and deletes them.
struct Form {
    QWidget window;
    RadioButton* a;
    RadioButton* b;
    RadioButton* c;
    RadioButton* other;
    Form()
    {
        a = make("1 (molto bassa)", "produzioneumidita");
        b = make("2 (bassa)", "produzioneumidita");
        c = make("Controllata: [%]", "produzioneumidita");
        other = make("Naturale", "ventilazione");
        a->move(0, 0);
        b->move(0, 40);
        c->move(0, 80);
        other->move(0, 120);
        // Selected before a test can attach its listeners, so the starting state leaves no entries
        // in the logs.
        c->setSelected(true);
        other->setSelected(true);
        window.resize(300, 200);
        window.show();
    }
    RadioButton* make(const char* label, const char* group)
    {
        auto* r = new RadioButton(&window);
        r->setLabel(QString::fromUtf8(label));
        r->setGroupName(QString::fromUtf8(group));
        r->initialize();
        r->validateNow();
        // With a height of 30 and rows 40 apart the buttons don't overlap, and a click at (10, 15)
        // lands at mid-height near the left edge.
        r->resize(200, 30);
        return r;
    }
};

} // namespace

class TestRadioButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void clickSelectsAndClearsTheGroup();
    void clickOnTheSelectedButtonDoesNothing();
    void disabledButtonCannotBeChosen();
    void selectingByCodeIsExclusiveToo_data();
    void selectingByCodeIsExclusiveToo();
    void groupsOfOtherWindowsAreApart();
};

void TestRadioButton::clickSelectsAndClearsTheGroup()
{
    Form f;
    Announcements ann, annC, annOther;
    ann.watch(f.b, "b");
    annC.watch(f.c, "c");
    annOther.watch(f.other, "other");

    QTest::mouseClick(f.b, Qt::LeftButton, {}, QPoint(10, 15));

    QVERIFY(f.b->selected());
    QVERIFY(!f.c->selected());
    QVERIFY(!f.a->selected());
    QVERIFY(f.other->selected());
    // The button that loses its selection reports the new state but sends no "change", since the
    // user did not click it.
    QCOMPARE(annC.log, QStringList({"c.propertyChange selected true->false", "c.valueCommit"}));
    QCOMPARE(ann.log, QStringList({"b.propertyChange selected false->true", "b.valueCommit", "b.change"}));
    QVERIFY(annOther.log.isEmpty());
}

void TestRadioButton::clickOnTheSelectedButtonDoesNothing()
{
    Form f;
    Announcements ann;
    ann.watch(f.c, "c");
    // A radio button can't be switched off by clicking it again; the empty log also rules out a
    // quick off-and-on.
    QTest::mouseClick(f.c, Qt::LeftButton, {}, QPoint(10, 15));
    QVERIFY(f.c->selected());
    QVERIFY(ann.log.isEmpty());
}

void TestRadioButton::disabledButtonCannotBeChosen()
{
    Form f;
    f.a->setEnabled(false);
    QTest::mouseClick(f.a, Qt::LeftButton, {}, QPoint(10, 15));
    QVERIFY(!f.a->selected());
    QVERIFY(f.c->selected());
}

void TestRadioButton::selectingByCodeIsExclusiveToo_data()
{
    QTest::addColumn<bool>("byName");
    QTest::newRow("setter") << false;
    QTest::newRow("property table") << true;
}

void TestRadioButton::selectingByCodeIsExclusiveToo()
{
    QFETCH(bool, byName);
    Form f;
    Announcements annA, annC;
    annA.watch(f.a, "a");
    annC.watch(f.c, "c");
    // Both routes must give the same events and the same exclusion, so the checks below are
    // shared.
    if (byName)
        QVERIFY(f.a->set(QStringLiteral("selected"), Value(true)));
    else
        f.a->setSelected(true);
    QVERIFY(f.a->selected());
    QVERIFY(!f.c->selected());
    // Code makes no "change": that is the user's.
    QCOMPARE(annA.log, QStringList({"a.propertyChange selected false->true", "a.valueCommit"}));
    QCOMPARE(annC.log, QStringList({"c.propertyChange selected true->false", "c.valueCommit"}));
    QCOMPARE(f.a->get(QStringLiteral("selected")).toBoolean(), true);
}

void TestRadioButton::groupsOfOtherWindowsAreApart()
{
    Form first, second;
    // Both forms use the same group names, so only the window keeps their groups apart.
    QTest::mouseClick(second.b, Qt::LeftButton, {}, QPoint(10, 15));
    QVERIFY(second.b->selected());
    QVERIFY(!second.c->selected());
    QVERIFY(first.c->selected());
    // The two peers are a and b: c does not count itself, nor the same-named buttons of the second
    // window.
    QCOMPARE(first.c->groupPeers().size(), 2);
}

QTEST_MAIN(TestRadioButton)
#include "tst_radiobutton.moc"
