/*
 * Checks selection, events, layout, styling and focus of TabBar, and of ButtonBar where no
 * selection is required. A list given to the bar becomes one button per item in its data group,
 * and the tests compare the selected index, the selected item and the buttons' own state. Clicks
 * are sent to the real tab widgets after a layout pass. A Log attached after the setup records
 * what follows: a user's choice gives "change" then "valueCommit", a choice made by code gives
 * "valueCommit" alone.
 */
#include "platform/collections/ArrayList.h"
#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ButtonBar.h"
#include "platform/components/lists/ButtonBarButton.h"
#include "platform/components/lists/TabBar.h"
#include "platform/components/Registry.h"

#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"

#include <QtTest>

using namespace platform;

namespace {

// Builds new objects on each call, so two lists with equal labels still hold different items.
// Tests that compare items by identity must use the list they gave to the bar.
std::shared_ptr<ArrayList> tabItems()
{
    auto list = ArrayList::make();
    for (const char* label : {"Impostazioni del progetto", "Parametri climatici", "Elabora le stratigrafie",
                              "Crea report di progetto"})
        list->addItem(Value(DynamicObject::make({{QStringLiteral("label"), Value(label)},
                                                 {QStringLiteral("data"), Value(nullptr)}})));
    return list;
}

// Records both events in one list, so their relative order can be checked. The listeners capture
// this, so a Log must stay in place while the component can send events.
struct Log {
    QStringList events;
    Listener onChange, onCommit;
    explicit Log(UIComponent& c)
    {
        onChange = makeListener([this](Event& e) {
            // Casting to a reference throws if "change" ever arrives as another event type, so a
            // wrong type can't go unnoticed.
            auto& ice = dynamic_cast<IndexChangeEvent&>(e);
            events << QStringLiteral("change %1->%2").arg(ice.oldIndex()).arg(ice.newIndex());
        });
        onCommit = makeListener([this](Event&) { events << QStringLiteral("valueCommit"); });
        c.addEventListener(QStringLiteral("change"), onChange);
        c.addEventListener(QStringLiteral("valueCommit"), onCommit);
    }
};

// The window is declared before the bar because members are initialised in that order and the bar
// needs its parent. The items are not handed over here: each test decides when the bar receives
// them, and so which events it sees.
struct Shell {
    QWidget window;
    TabBar* bar = new TabBar(&window);
    std::shared_ptr<ArrayList> items = tabItems();
    Shell()
    {
        bar->initialize();
        bar->setLayoutBoundsSize(800, 40);
        window.resize(800, 100);
        window.show();
    }
    // Brings pending layout up to date; call it before reading sizes or positions.
    void layout() { bar->validateNow(); }
    // Valid only once the bar has a list, with i inside it.
    UIComponent* tab(int i) const { return bar->dataGroup()->getElementAt(i); }
    void click(int i)
    {
        // The click goes to the tab's centre, which is right only when its size is current.
        layout();
        UIComponent* t = tab(i);
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
    }
};

} // namespace

class TestTabBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void settingTheListSelectsTheFirstTabQuietly();
    void tabsAreTheDataGroupsElements();
    void clickOnAnotherTab_data();
    void clickOnAnotherTab();
    void clickOnTheSelectedTabSendsNothing();
    void disabledTabCannotBeChosen();
    void codeSelectionSendsNoChange();
    void buttonBarWithoutRequiredSelection();
    void workAreaRuleColoursTheTabs();
    void listChangesKeepTheChosenItem();
    void focusRingOnlyAfterTheKeyboard();
};

void TestTabBar::settingTheListSelectsTheFirstTabQuietly()
{
    Shell s;
    Log log(*s.bar);
    QCOMPARE(s.bar->selectedIndex(), -1);
    // Set by property name, so this route is covered too; the other tests use the setter.
    s.bar->set(QStringLiteral("dataProvider"), Value(s.items));
    QCOMPARE(s.bar->selectedIndex(), 0);
    QCOMPARE(s.bar->selectedItem().asObject(), s.items->getItemAt(0).asObject());
    // The index moves from -1 to 0, yet no "change" is sent because no user chose the tab.
    QCOMPARE(log.events, QStringList({"valueCommit"}));
    s.layout();
    QVERIFY(s.bar->buttonAt(0)->selected());
    QVERIFY(!s.bar->buttonAt(1)->selected());
}

void TestTabBar::tabsAreTheDataGroupsElements()
{
    Shell s;
    s.bar->setDataProvider(Value(s.items));
    s.layout();
    QCOMPARE(s.bar->dataGroup()->numElements(), 4);
    for (int i = 0; i < 4; ++i) {
        // Gives null for an element of another class, which the next check turns into a failure.
        auto* b = dynamic_cast<ButtonBarButton*>(s.tab(i));
        QVERIFY(b);
        QCOMPARE(b->label(), s.items->getItemAt(i).get(QStringLiteral("label")).toString());
        // The tabs share the bar's width and take its height.
        QVERIFY(b->getWidth() > 150);
        QCOMPARE(b->getHeight(), 40.0);
    }
    // Tabs must follow each other without overlapping; the 1 allows for a shared edge or rounding.
    QVERIFY(s.tab(1)->getX() >= s.tab(0)->getX() + s.tab(0)->getWidth() - 1);
}

void TestTabBar::clickOnAnotherTab_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("0 to 2") << 0 << 2;
    QTest::newRow("2 to 1") << 2 << 1;
    QTest::newRow("1 to 3") << 1 << 3;
}

void TestTabBar::clickOnAnotherTab()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Shell s;
    s.bar->setDataProvider(Value(s.items));
    // Done before the Log exists, so only the click's events are recorded.
    s.bar->setSelectedIndex(from);
    Log log(*s.bar);
    // No index the bar can report, -1 included, so a handler that never ran makes the comparison
    // below fail.
    int seenInHandler = -2;
    auto handler = s.bar->on(QStringLiteral("change"), [&](Event&) { seenInHandler = s.bar->selectedIndex(); });
    s.click(to);
    QCOMPARE(log.events, QStringList({QStringLiteral("change %1->%2").arg(from).arg(to), "valueCommit"}));
    // "change" comes before "valueCommit", but a handler must already read the new index from the
    // bar: for "0 to 2" it sees 2.
    QCOMPARE(seenInHandler, to);
    QCOMPARE(s.bar->selectedItem().asObject(), s.items->getItemAt(to).asObject());
    QVERIFY(s.bar->buttonAt(to)->selected());
    QVERIFY(!s.bar->buttonAt(from)->selected());
}

void TestTabBar::clickOnTheSelectedTabSendsNothing()
{
    Shell s;
    s.bar->setDataProvider(Value(s.items));
    Log log(*s.bar);
    s.click(0);
    QVERIFY(log.events.isEmpty());
    QCOMPARE(s.bar->selectedIndex(), 0);
    QVERIFY(s.bar->buttonAt(0)->selected());
}

void TestTabBar::disabledTabCannotBeChosen()
{
    Shell s;
    s.bar->setDataProvider(Value(s.items));
    // The buttons exist as soon as the list is set, so they can be disabled before any layout
    // pass.
    for (int i = 1; i <= 3; ++i)
        s.tab(i)->setEnabled(false);
    Log log(*s.bar);
    s.click(2);
    QVERIFY(log.events.isEmpty());
    QCOMPARE(s.bar->selectedIndex(), 0);
    QVERIFY(!s.bar->buttonAt(2)->selected());
    // Enabled again, one by one: tab 2 can be chosen, tab 3 still cannot.
    s.tab(2)->setEnabled(true);
    s.click(3);
    QVERIFY(log.events.isEmpty());
    s.click(2);
    QCOMPARE(log.events, QStringList({"change 0->2", "valueCommit"}));
    // Locking the selected tab keeps the selection.
    s.tab(2)->setEnabled(false);
    QCOMPARE(s.bar->selectedIndex(), 2);
}

void TestTabBar::codeSelectionSendsNoChange()
{
    Shell s;
    s.bar->setDataProvider(Value(s.items));
    Log log(*s.bar);
    s.bar->setSelectedIndex(3);
    // The refused -1 adds no entry to the log: the single "valueCommit" below belongs to the move
    // to 3.
    s.bar->setSelectedIndex(-1);   // a tab bar keeps a selection
    QCOMPARE(s.bar->selectedIndex(), 3);
    QCOMPARE(log.events, QStringList({"valueCommit"}));
    // A new list starts again from its first tab.
    log.events.clear();
    s.bar->setDataProvider(Value(tabItems()));
    QCOMPARE(s.bar->selectedIndex(), 0);
    QCOMPARE(log.events, QStringList({"valueCommit"}));
}

void TestTabBar::buttonBarWithoutRequiredSelection()
{
    QWidget window;
    auto* bar = new ButtonBar(&window);
    bar->initialize();
    bar->setLayoutBoundsSize(400, 40);
    window.resize(400, 40);
    window.show();
    QCOMPARE(ButtonBar::staticClass().name(), QStringLiteral("spark.components.ButtonBar"));
    QVERIFY(ButtonBar::staticClass().isSubclassOf(QStringLiteral("spark.components.supportClasses.ButtonBarBase")));
    bar->setDataProvider(Value(tabItems()));
    // A plain button bar starts with nothing selected; requiring a selection afterwards picks the
    // first button at once, without a new list.
    QCOMPARE(bar->selectedIndex(), -1);
    bar->setRequireSelection(true);
    QCOMPARE(bar->selectedIndex(), 0);
}

void TestTabBar::workAreaRuleColoursTheTabs()
{
    // Describes an element with id "tabBar" inside any element with id "areaDiLavoro". The inner
    // selector is the ancestor, so the bar must be placed in that group for the rule to match.
    auto* rule = new CSSStyleDeclaration(
        CSSSelector(QString(), {CSSCondition(QStringLiteral("id"), QStringLiteral("tabBar"))},
                    CSSSelector(QStringLiteral("*"), {CSSCondition(QStringLiteral("id"), QStringLiteral("areaDiLavoro"))})),
        StyleManager::instance());
    rule->setFactory([](StyleObject& st) {
        st.set(QStringLiteral("chromeColor"), 0xFFFFFF);
        st.set(QStringLiteral("color"), 0x0F0F0F);
    });
    QWidget window;
    auto* area = new Group(&window);
    area->setId(QStringLiteral("areaDiLavoro"));
    // Created without a parent; addElement places it in the group, and initialising the group
    // afterwards lets the bar find its styles with the ancestor in place.
    auto* bar = new TabBar;
    bar->setId(QStringLiteral("tabBar"));
    bar->setPercentWidth(100);
    bar->setHeight(40);
    area->addElement(bar);
    area->initialize();
    area->setLayoutBoundsSize(800, 100);
    window.resize(800, 100);
    window.show();
    bar->setDataProvider(Value(tabItems()));
    bar->validateNow();

    ButtonBarButton* first = bar->buttonAt(0);
    ButtonBarButton* second = bar->buttonAt(1);
    // The rule names the bar, not its buttons, so these values must come down to the tab from its
    // parent.
    QCOMPARE(second->getStyleColor(QStringLiteral("chromeColor")), 0xFFFFFFu);
    QCOMPARE(second->getStyleColor(QStringLiteral("color")), 0x0F0F0Fu);
    // An unselected tab is drawn in the white chrome, the selected one darker.
    const QImage plain = second->grab().toImage();
    const QImage chosen = first->grab().toImage();
    // Samples the middle column a few pixels below the top edge, away from the side borders and
    // above the label.
    const QColor plainTop = plain.pixelColor(plain.width() / 2, 3);
    const QColor chosenTop = chosen.pixelColor(chosen.width() / 2, 3);
    QVERIFY2(plainTop.lightness() > 240, qPrintable(plainTop.name()));
    // Compares the two tabs instead of fixing a colour: with a plain lightness of 255, the chosen
    // tab must be below 235.
    QVERIFY2(chosenTop.lightness() < plainTop.lightness() - 20, qPrintable(chosenTop.name()));
    rule->setFactory({});   // the manager keeps the declaration; leave it inert
}

void TestTabBar::listChangesKeepTheChosenItem()
{
    Shell s;
    s.bar->setDataProvider(Value(s.items));
    s.bar->setSelectedIndex(1);
    // Kept so that the item itself can be recognised after its index has changed.
    const Value chosen = s.bar->selectedItem();
    Log log(*s.bar);
    // Inserting before the chosen item shifts it from index 1 to 2. The selection must follow the
    // item, not stay at the old position.
    s.items->addItemAt(Value(DynamicObject::make({{QStringLiteral("label"), Value("Nuova")}})), 0);
    QCOMPARE(s.bar->dataGroup()->numElements(), 5);
    QCOMPARE(s.bar->buttonAt(0)->label(), QStringLiteral("Nuova"));
    QCOMPARE(s.bar->selectedIndex(), 2);
    QVERIFY(s.bar->selectedItem() == chosen);
    QVERIFY(s.bar->buttonAt(2)->selected());
    // The chosen item leaves: the first tab is chosen, by code, not by the user.
    s.items->removeItem(chosen);
    QCOMPARE(s.bar->selectedIndex(), 0);
    // One commit for the shifted index and one for the fallback to the first tab; neither list
    // change counts as a user's choice.
    QCOMPARE(log.events, QStringList({"valueCommit", "valueCommit"}));
}

void TestTabBar::focusRingOnlyAfterTheKeyboard()
{
    Shell s;
    s.bar->setDataProvider(Value(s.items));
    // A widget reports focus only in an active window, so the test waits for activation before it
    // clicks.
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    // Reads one pixel at the left edge, halfway down, and compares it with the tab's focusColor.
    // Building both colours from QRgb values ignores alpha, so a style colour without an alpha
    // part still compares equal.
    auto ringShown = [&](int i) {
        s.layout();
        UIComponent* t = s.tab(i);
        const QImage image = t->grab().toImage();
        return QColor(image.pixel(1, image.height() / 2)) == QColor(QRgb(t->getStyleColor(QStringLiteral("focusColor"))));
    };
    // A tab chosen by a press takes the focus without showing it, as on a touch screen.
    s.click(1);
    QVERIFY(s.tab(1)->hasFocus());
    QVERIFY(!ringShown(1));
    // Moving with the keyboard shows where the focus is.
    QTest::keyClick(&s.window, Qt::Key_Tab);
    // Focus moves on from tab 1 to tab 2, so each tab is a separate stop for the Tab key.
    QVERIFY(s.tab(2)->hasFocus());
    QVERIFY(ringShown(2));
}

QTEST_MAIN(TestTabBar)
#include "tst_tabbar.moc"
