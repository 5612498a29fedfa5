/*
 * Drives a ComboBox both as a user and as code would, and checks the selection, the text shown and
 * the events sent. Chooser puts a combo with three items in a visible window; Log, attached after
 * any starting selection, records events as strings in order of arrival. The tests then act on the
 * combo or on the Qt widgets inside it and compare index, item and log. A new choice by the user
 * is expected to send change before valueCommit, while a new selection by code sends valueCommit
 * alone. Items count as the same only when they are the same object, whatever their labels.
 */
#include "platform/collections/ArrayList.h"
#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/lists/ComboBox.h"
#include "platform/components/Registry.h"

#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

using namespace platform;

namespace {

std::shared_ptr<DynamicObject> comune(const char* name)
{
    return DynamicObject::make({{QStringLiteral("comune"), Value(name)}});
}

std::shared_ptr<ArrayList> listOf(std::initializer_list<std::shared_ptr<DynamicObject>> items)
{
    auto list = ArrayList::make();
    for (const auto& i : items)
        list->addItem(Value(i));
    return list;
}

// The events a chooser sent, as "change old->new" and "valueCommit".
struct Log {
    QStringList events;
    Listener onChange, onCommit, onReselect;
    // The three callbacks capture this and write into events, so a Log has to stay where it was
    // built: a copy would stay empty while the callbacks went on filling the first one.
    explicit Log(ComboBox& c)
    {
        onChange = makeListener([this](Event& e) {
            // An event of another type gives a null cast and is logged as "change ?", so a test
            // fails on a readable difference and not on a null pointer.
            auto* ice = dynamic_cast<IndexChangeEvent*>(&e);
            events << (ice ? QStringLiteral("change %1->%2").arg(ice->oldIndex()).arg(ice->newIndex())
                           : QStringLiteral("change ?"));
        });
        onCommit = makeListener([this](Event&) { events << QStringLiteral("valueCommit"); });
        onReselect = makeListener([this](Event&) { events << QStringLiteral("reselect"); });
        c.addEventListener(QStringLiteral("change"), onChange);
        c.addEventListener(QStringLiteral("valueCommit"), onCommit);
        c.addEventListener(ComboBox::RESELECT, onReselect);
    }
};

// The items are kept as members beside the list so that tests can compare the selected item with
// them by address.
struct Chooser {
    QWidget window;
    ComboBox* combo;
    std::shared_ptr<DynamicObject> a = comune("Abano Terme"), b = comune("Bologna"), c = comune("Bolzano");
    // Has to be declared after a, b and c: members are initialised in order of declaration, and
    // the list is built from those three.
    std::shared_ptr<ArrayList> list = listOf({a, b, c});
    Chooser()
    {
        combo = new ComboBox(&window);
        combo->setLabelField(QStringLiteral("comune"));
        combo->setDataProvider(Value(list));
        combo->initialize();
        combo->setLayoutBoundsSize(250, 30);
        // Settles the label field, list and size set above before the window is shown, so that
        // tests start from a finished combo.
        combo->validateNow();
        window.resize(300, 100);
        window.show();
        // The tests send keys and clicks and open popups, which depend on the window really being
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Replaces the text as a user does: the whole field is selected and deleted, so old text
    // cannot mix with the new, and Return then commits what was typed.
    void type(const QString& text)
    {
        QLineEdit* edit = combo->textInput();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

} // namespace

class TestComboBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void listsItemsByLabelFieldOrFunction();
    void selectedItemIsTheVeryObject();
    void codeSendsValueCommitOnly();
    void sameSelectionSendsNothing();
    void keyboardChoiceSendsChange();
    void mouseChoice_data();
    void mouseChoice();
    void typing_data();
    void typing();
    void pickFromTheOfferedItems();
    void selectionBeforeTheListIsApplied_data();
    void selectionBeforeTheListIsApplied();
    void newListKeepsOnlyTheSameObject();
    void removedItemClearsTheSelection();
    void disabledChooserTakesNoChoice();
    void focusColourOfSkinnableComponents();
    void wheelOverAnUnfocusedChooserChangesNothing();
};

void TestComboBox::listsItemsByLabelFieldOrFunction()
{
    Chooser ch;
    QCOMPARE(ch.combo->comboBox()->count(), 3);
    QCOMPARE(ch.combo->comboBox()->itemText(1), QStringLiteral("Bologna"));
    QCOMPARE(ch.combo->textInput()->text(), QString());
    // The function gets the item as its first argument and takes over from labelField. The items
    // have no targa key, so reading it gives undefined, whose text is the word itself: "Bologna
    // (undefined)".
    ch.combo->setLabelFunction(Value::function([](const Value&, const ValueList& args) {
        return Value(args.value(0).get(QStringLiteral("comune")).toString() + QStringLiteral(" (")
                     + args.value(0).get(QStringLiteral("targa")).toString() + QStringLiteral(")"));
    }));
    QCOMPARE(ch.combo->comboBox()->itemText(1), QStringLiteral("Bologna (undefined)"));
}

void TestComboBox::selectedItemIsTheVeryObject()
{
    Chooser ch;
    // A filled list starts with nothing chosen, whereas a plain QComboBox moves to its first item
    // when items are put into it.
    QCOMPARE(ch.combo->selectedIndex(), -1);
    QVERIFY(ch.combo->selectedItem().isNull());
    ch.combo->setSelectedIndex(1);
    // Compares addresses, not contents: the combo has to hand back the object that is in the list.
    QCOMPARE(ch.combo->selectedItem().asObject(), ch.b.get());
    QCOMPARE(ch.combo->get(QStringLiteral("selectedItem")).asObject(), ch.b.get());
    QCOMPARE(ch.combo->textInput()->text(), QStringLiteral("Bologna"));
    ch.combo->setSelectedItem(Value(ch.c));
    QCOMPARE(ch.combo->selectedIndex(), 2);
    // An object that is not an item of the list selects nothing, even with the same label.
    ch.combo->setSelectedItem(Value(comune("Bologna")));
    QCOMPARE(ch.combo->selectedIndex(), -1);
    QVERIFY(ch.combo->selectedItem().isNull());
}

void TestComboBox::codeSendsValueCommitOnly()
{
    Chooser ch;
    Log log(*ch.combo);
    ch.combo->setSelectedIndex(0);
    ch.combo->setSelectedItem(Value(ch.c));
    ch.combo->set(QStringLiteral("selectedItem"), Value::null());
    ch.combo->set(QStringLiteral("selectedIndex"), Value(7));   // out of range: nothing
    // The steps -1 to 0, 0 to 2 and 2 to -1 give one valueCommit each. Index 7 lies outside 0 to 2
    // and finds the selection already at -1, so there is no fourth.
    QCOMPARE(log.events, QStringList({"valueCommit", "valueCommit", "valueCommit"}));
    QCOMPARE(ch.combo->selectedIndex(), -1);
}

void TestComboBox::sameSelectionSendsNothing()
{
    Chooser ch;
    // Selected before the Log exists, so that this first valueCommit is not recorded and an empty
    // log means the repeats sent nothing.
    ch.combo->setSelectedIndex(1);
    Log log(*ch.combo);
    ch.combo->setSelectedIndex(1);
    ch.combo->setSelectedItem(Value(ch.b));
    QVERIFY(log.events.isEmpty());
}

void TestComboBox::keyboardChoiceSendsChange()
{
    Chooser ch;
    ch.combo->setSelectedIndex(0);
    Log log(*ch.combo);
    ch.combo->textInput()->setFocus();
    // The key goes to the inner line edit, where a user's focus would be, and moves the selection
    // one item down, from 0 to 1.
    QTest::keyClick(ch.combo->textInput(), Qt::Key_Down);
    QCOMPARE(ch.combo->selectedIndex(), 1);
    QCOMPARE(log.events, QStringList({"change 0->1", "valueCommit"}));
}

// The user picks in the drop-down: the item already selected sends "reselect" only, another
// item sends "change" then "valueCommit" only.
void TestComboBox::mouseChoice_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("picked");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("text");
    QTest::newRow("the selected item") << 1 << 1 << QStringList({"reselect"}) << "Bologna";
    QTest::newRow("another item") << 1 << 2 << QStringList({"change 1->2", "valueCommit"}) << "Bolzano";
    QTest::newRow("from the first") << 0 << 2 << QStringList({"change 0->2", "valueCommit"}) << "Bolzano";
}

void TestComboBox::mouseChoice()
{
    QFETCH(int, before);
    QFETCH(int, picked);
    QFETCH(QStringList, events);
    QFETCH(QString, text);
    Chooser ch;
    ch.combo->setSelectedIndex(before);
    Log log(*ch.combo);
    QComboBox* qc = ch.combo->comboBox();
    qc->showPopup();
    QAbstractItemView* view = qc->view();
    // The view has to be on screen and laid out before visualRect can give the place of a row.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // visualRect answers in the coordinates of the viewport, so the click is sent to the viewport
    // and not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(picked, 0)).center());
    QCOMPARE(log.events, events);
    QCOMPARE(ch.combo->selectedIndex(), picked);
    QCOMPARE(ch.combo->selectedItem().asObject(), ch.list->getItemAt(picked).asObject());
    QCOMPARE(ch.combo->textInput()->text(), text);
    // Code that selects the same item again sends nothing.
    log.events.clear();
    ch.combo->setSelectedIndex(picked);
    QVERIFY(log.events.isEmpty());
}

void TestComboBox::typing_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("events");
    // The columns are the index before, the text typed, the index expected after Return and the
    // events expected on the way.
    QTest::newRow("an item's label") << -1 << "Bolzano" << 2 << QStringList{"change -1->2", "valueCommit"};
    QTest::newRow("another case") << 0 << "bologna" << 1 << QStringList{"change 0->1", "valueCommit"};
    QTest::newRow("no item") << 1 << "Milano" << -1 << QStringList{"change 1->-1", "valueCommit"};
    // As the platform's chooser: a beginning chooses the first item that it begins.
    QTest::newRow("a beginning") << 0 << "Bol" << 1 << QStringList{"change 0->1", "valueCommit"};
    QTest::newRow("a beginning in another case") << -1 << "bolz" << 2 << QStringList{"change -1->2", "valueCommit"};
    // "Bol" leads to index 1, which is already selected, so no event is sent; typing() still
    // expects the field to be filled out to "Bologna".
    QTest::newRow("a beginning of the chosen item") << 1 << "Bol" << 1 << QStringList{};
    // Matching starts at the front of the label: "ologna" occurs inside "Bologna" but does not
    // begin it, so the selection falls from 1 to -1.
    QTest::newRow("not a beginning") << 1 << "ologna" << -1 << QStringList{"change 1->-1", "valueCommit"};
    QTest::newRow("no item, nothing selected") << -1 << "Milano" << -1 << QStringList{};
    QTest::newRow("cleared") << 2 << "" << -1 << QStringList{"change 2->-1", "valueCommit"};
}

void TestComboBox::typing()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, after);
    QFETCH(QStringList, events);
    Chooser ch;
    ch.combo->setSelectedIndex(before);
    Log log(*ch.combo);
    ch.type(typed);
    QCOMPARE(ch.combo->selectedIndex(), after);
    QCOMPARE(log.events, events);
    // Text that matches nothing is left alone, while text that matches is replaced by the item's
    // full label, so "bolz" becomes "Bolzano".
    if (after < 0) {
        QVERIFY(ch.combo->selectedItem().isNull());
        QCOMPARE(ch.combo->textInput()->text(), typed);   // what the user typed stays
    } else {
        QCOMPARE(ch.combo->selectedItem().asObject(), ch.list->getItemAt(after).asObject());
        QCOMPARE(ch.combo->textInput()->text(), ch.combo->itemToLabel(ch.list->getItemAt(after)));
    }
}

void TestComboBox::pickFromTheOfferedItems()
{
    Chooser ch;
    Log log(*ch.combo);
    QLineEdit* edit = ch.combo->textInput();
    edit->setFocus();
    // No Return follows, so the typed text is not committed and the completer's popup stays open
    // for the click.
    QTest::keyClicks(edit, QStringLiteral("bol"));
    QCompleter* completer = ch.combo->comboBox()->completer();
    QAbstractItemView* offered = completer->popup();
    // The popup may appear only after the event loop has run, so this polls for it and does not
    // check just once.
    QTRY_VERIFY(offered->isVisible());
    // Only the items that begin with the typed text are offered.
    QCOMPARE(offered->model()->rowCount(), 2);
    QCOMPARE(offered->model()->index(1, 0).data().toString(), QStringLiteral("Bolzano"));
    // Row 1 of the offered items is index 2 of the combo's list, because "Abano Terme" is filtered
    // out. The choice must be mapped back to the list; taking the row number as it is would select
    // "Bologna".
    const QRect r = offered->visualRect(offered->model()->index(1, 0));
    QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(ch.combo->selectedIndex(), 2);
    QCOMPARE(ch.combo->selectedItem().asObject(), ch.c.get());
    // One change straight from -1 to 2 shows that typing "bol" did not select "Bologna" on the
    // way.
    QCOMPARE(log.events, QStringList({"change -1->2", "valueCommit"}));
}

void TestComboBox::selectionBeforeTheListIsApplied_data()
{
    QTest::addColumn<bool>("byItem");
    QTest::newRow("index") << false;
    QTest::newRow("item") << true;
}

void TestComboBox::selectionBeforeTheListIsApplied()
{
    QFETCH(bool, byItem);
    auto a = comune("Abano Terme"), b = comune("Bologna");
    auto list = listOf({a, b});
    // Has no parent window and is neither initialised nor shown, so the selection has to work
    // before any of that.
    ComboBox combo;
    combo.setLabelField(QStringLiteral("comune"));
    Log log(combo);
    if (byItem)
        combo.setSelectedItem(Value(b));
    else
        combo.setSelectedIndex(1);
    // An index can be reported at once, before there is a list to check it against. An item has no
    // place without a list, so the index reads -1 until the list comes.
    QCOMPARE(combo.selectedIndex(), byItem ? -1 : 1);
    QVERIFY(log.events.isEmpty());
    combo.setDataProvider(Value(list));
    // Both kinds of waiting selection resolve to index 1 without a call to validateNow, and the
    // log below expects one valueCommit for it.
    QCOMPARE(combo.selectedIndex(), 1);
    QCOMPARE(combo.selectedItem().asObject(), b.get());
    QCOMPARE(log.events, QStringList({"valueCommit"}));
    QCOMPARE(combo.textInput()->text(), QStringLiteral("Bologna"));
}

void TestComboBox::newListKeepsOnlyTheSameObject()
{
    Chooser ch;
    ch.combo->setSelectedItem(Value(ch.b));
    Log log(*ch.combo);
    // The same object elsewhere in a new list: still selected, at its new place.
    ch.combo->setDataProvider(Value(listOf({ch.b, ch.c})));
    QCOMPARE(ch.combo->selectedIndex(), 0);
    QCOMPARE(ch.combo->selectedItem().asObject(), ch.b.get());
    QCOMPARE(log.events, QStringList({"valueCommit"}));
    // Another province's list: nothing selected, the text cleared.
    log.events.clear();
    // The new "Bologna" has the old label but is another object, so the selection must not pass to
    // it.
    ch.combo->setDataProvider(Value(listOf({comune("Milano"), comune("Bologna")})));
    QCOMPARE(ch.combo->selectedIndex(), -1);
    QVERIFY(ch.combo->selectedItem().isNull());
    QCOMPARE(ch.combo->textInput()->text(), QString());
    QCOMPARE(log.events, QStringList({"valueCommit"}));
    QCOMPARE(ch.combo->comboBox()->itemText(0), QStringLiteral("Milano"));
    // No list at all.
    ch.combo->setDataProvider(Value::null());
    QCOMPARE(ch.combo->comboBox()->count(), 0);
}

void TestComboBox::removedItemClearsTheSelection()
{
    Chooser ch;
    ch.combo->setSelectedIndex(2);
    Log log(*ch.combo);
    // Taking out the item before the selected one shifts the selection from 2 to 1, still on the
    // same object, and sends the first valueCommit.
    ch.list->removeItemAt(0);
    QCOMPARE(ch.combo->selectedIndex(), 1);
    QCOMPARE(ch.combo->selectedItem().asObject(), ch.c.get());
    // Now the selected item itself goes: the selection drops to -1, with the second valueCommit,
    // and does not slide to the "Bologna" that remains.
    ch.list->removeItem(Value(ch.c));
    QCOMPARE(ch.combo->selectedIndex(), -1);
    QCOMPARE(ch.combo->comboBox()->count(), 1);
    QCOMPARE(log.events, QStringList({"valueCommit", "valueCommit"}));
}

void TestComboBox::disabledChooserTakesNoChoice()
{
    Chooser ch;
    ch.combo->setEnabled(false);
    Log log(*ch.combo);
    // Key and click are aimed at the inner Qt widgets and not at the combo, so disabling the combo
    // has to reach them too.
    QTest::keyClick(ch.combo->textInput(), Qt::Key_Down);
    QTest::mouseClick(ch.combo->comboBox(), Qt::LeftButton);
    QCOMPARE(ch.combo->selectedIndex(), -1);
    QVERIFY(log.events.isEmpty());
}

void TestComboBox::focusColourOfSkinnableComponents()
{
    // The rule names a base type, not ComboBox, so it must be matched through the class chain. It
    // is in place before the Chooser is built, so the combo meets it when it first resolves its
    // styles.
    auto* rule = new CSSStyleDeclaration(CSSSelector(QStringLiteral("spark.components.supportClasses.SkinnableComponent")),
                                         StyleManager::instance());
    rule->setFactory([](StyleObject& s) { s.set(QStringLiteral("focusColor"), 0xE00023); });
    Chooser ch;
    ch.combo->validateNow();
    QCOMPARE(ch.combo->getStyleColor(QStringLiteral("focusColor")), 0xE00023u);
    // The style has to reach Qt's palette as well: 0xE00023 split into red E0, green 00 and blue
    // 23.
    QCOMPARE(ch.combo->comboBox()->palette().color(QPalette::Highlight), QColor(0xE0, 0x00, 0x23));
    // The style manager is a single shared instance, so the rule is emptied to keep its colour out
    // of the tests that run after this one.
    rule->setFactory({});
}

void TestComboBox::wheelOverAnUnfocusedChooserChangesNothing()
{
    Chooser ch;
    ch.combo->setSelectedIndex(0);
    Log log(*ch.combo);
    QComboBox* qc = ch.combo->comboBox();
    qc->clearFocus();
    const QPoint at = qc->rect().center();
    // An angle delta of -120 is one notch towards the user, which would move a plain QComboBox
    // from item 0 to item 1.
    QWheelEvent wheel(at, qc->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the checks below already see its effect.
    QApplication::sendEvent(qc, &wheel);
    QCOMPARE(ch.combo->selectedIndex(), 0);
    QVERIFY(log.events.isEmpty());
}

QTEST_MAIN(TestComboBox)
#include "tst_combobox.moc"
