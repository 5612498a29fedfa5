/*
 * Follows components from construction to deletion and checks what happens at which moment.
 * initialize() prepares a tree, while layout and the completion events come with a later pass, run
 * either by validateNow() or by a turn of the event loop through turn(). Counters and listeners
 * record the events and have to be attached before the step that fires them. Other tests cover
 * deferred content, states, access to properties by name and constraints from a style sheet. The
 * LayoutManager and the StyleManager are shared instances, so pending work and style declarations
 * are not private to one test.
 */
#include "platform/components/core/FlexEvent.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/Registry.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"

#include <QtTest>

using namespace platform;

namespace {
// Counts the events of one type a component receives; the handle lives as long as the counter.
struct Counter {
    int count = 0;
    Listener handle;
    Counter(UIComponent* c, const QString& type)
    {
        // The lambda captures this, so a Counter must stay where it was built; a copy would leave
        // the counting with the original's address.
        handle = c->on(type, [this](Event&) { ++count; });
    }
};

// processEvents() works through what is already pending and returns without waiting, so a turn
// with nothing to validate simply ends.
void turn()
{
    // One turn of the event loop: the posted validation pass runs.
    QCoreApplication::processEvents();
}
} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so the component classes are registered before one is
    // built.
    void initTestCase() { platform::registerComponentClasses(); }
    void creationCompleteOnceUpdateCompletePerPass();
    void onePassPerTurn();
    void handlerInvalidationWaitsForNextTurn();
    void innerComponentsCompleteFirst();
    void childAddedLaterIsInitialized();
    void deferredContentMadeAtInitialize();
    void deferredContentMadeOnceWhenFirstAdded();
    void elementsAddedBeforeTheSkinReachTheContent();
    void statesSetAndRestoreProperties();
    void statesAddItemsOnceAndTakeThemOut();
    void propertiesByName_data();
    void propertiesByName();
    void bindablePropertyAnnouncesRealChanges();
    void constraintFromStyleSheet();
    void deletedElementLeavesItsGroup();
};

// The first pass fires both events; the two later text changes fire UPDATE_COMPLETE alone, which
// makes 1 creation and 1 + 2 = 3 updates.
void TestLifecycle::creationCompleteOnceUpdateCompletePerPass()
{
    Group root;
    root.setWidth(300);
    root.setHeight(200);
    auto* label = new Label(QStringLiteral("uno"));
    auto* other = new Label(QStringLiteral("fermo"));
    root.addElement(label);
    root.addElement(other);
    // Attached before initialize() and the first turn, or the events of the first pass would be
    // missed.
    Counter created(label, FlexEvent::CREATION_COMPLETE);
    Counter updated(label, FlexEvent::UPDATE_COMPLETE);
    Counter otherUpdated(other, FlexEvent::UPDATE_COMPLETE);
    root.initialize();
    // initialize() alone does not make initialized() true; that takes the pass run by turn().
    QVERIFY(!label->initialized());
    turn();
    QVERIFY(label->initialized());
    QCOMPARE(created.count, 1);
    QCOMPARE(updated.count, 1);
    label->setText(QStringLiteral("due"));
    turn();
    label->setText(QStringLiteral("tre"));
    turn();
    QCOMPARE(created.count, 1);
    QCOMPARE(updated.count, 3);
    // A pass that did not touch the other label sends it nothing.
    QCOMPARE(otherUpdated.count, 1);
    // A turn in which nothing changed must not fire the event again.
    turn();
    QCOMPARE(updated.count, 3);
}

// Changes made within one turn are gathered: two texts, a percentage and a new root width cost one
// pass and one UPDATE_COMPLETE.
void TestLifecycle::onePassPerTurn()
{
    Group root;
    auto* label = new Label(QStringLiteral("a"));
    root.addElement(label);
    root.initialize();
    // Uses up the first pass, so that the counter and passCount() below see just the changes under
    // test.
    turn();
    Counter updated(label, FlexEvent::UPDATE_COMPLETE);
    const quint64 before = LayoutManager::instance()->passCount();
    label->setText(QStringLiteral("b"));
    label->setText(QStringLiteral("c"));
    label->setPercentWidth(50);
    root.setWidth(120);
    QCOMPARE(LayoutManager::instance()->passCount(), before);   // nothing runs inside the turn
    turn();
    QCOMPARE(LayoutManager::instance()->passCount(), before + 1);
    QCOMPARE(updated.count, 1);
    // 50% of the root's 120. Both values were set after the previous pass, and the single new pass
    // takes them in together.
    QCOMPARE(label->getWidth(), 60.0);
    QCOMPARE(label->displayedText(), QStringLiteral("c"));
}

// Work that an UPDATE_COMPLETE handler causes is left for a following pass. validateNow() runs one
// pass and returns with that work still pending, while validateAll() repeats passes until nothing
// is left or its limit is reached.
void TestLifecycle::handlerInvalidationWaitsForNextTurn()
{
    Group root;
    auto* label = new Label(QStringLiteral("a"));
    root.addElement(label);
    int seen = 0;
    // The text changes on the first event alone, so the second pass is the last and seen ends at
    // 2.
    Listener h = label->on(FlexEvent::UPDATE_COMPLETE, [&](Event&) {
        if (++seen == 1)
            label->setText(QStringLiteral("da un gestore"));
    });
    root.initialize();
    LayoutManager::instance()->validateNow();
    QCOMPARE(seen, 1);
    QVERIFY(LayoutManager::instance()->isInvalid());
    turn();
    QCOMPARE(seen, 2);
    QCOMPARE(label->displayedText(), QStringLiteral("da un gestore"));

    // validateAll goes on until the handlers' work is done too, within its limit.
    int again = 0;
    // The first two events set the texts "1" and "2" and so call for another pass; the third
    // changes nothing. That makes three events and leaves "2" as the text. The earlier handler is
    // still attached but no longer acts.
    Listener forever = label->on(FlexEvent::UPDATE_COMPLETE, [&](Event&) {
        if (++again < 3)
            label->setText(QString::number(again));
    });
    label->setText(QStringLiteral("via"));
    QVERIFY(LayoutManager::instance()->validateAll());
    QCOMPARE(again, 3);
    QCOMPARE(label->displayedText(), QStringLiteral("2"));
    int flips = 0;
    // The text alternates between "b" and "a", so each pass brings a real change and calls for the
    // next one.
    Listener restless = label->on(FlexEvent::UPDATE_COMPLETE, [&](Event&) {
        label->setText(flips++ % 2 ? QStringLiteral("a") : QStringLiteral("b"));
    });
    label->setText(QStringLiteral("ancora"));
    QVERIFY(!LayoutManager::instance()->validateAll(4));   // never settles: stops at the limit
    // With this handler gone, the work it left behind can be finished and validateAll() settles.
    // Removal takes the event type together with the handle that on() returned.
    label->removeEventListener(FlexEvent::UPDATE_COMPLETE, restless);
    QVERIFY(LayoutManager::instance()->validateAll());
}

// Completion is reported from the innermost level outwards, so a handler on the root finds its
// descendants complete.
void TestLifecycle::innerComponentsCompleteFirst()
{
    Group root;
    auto* middle = new Group;
    auto* leaf = new Label(QStringLiteral("foglia"));
    middle->addElement(leaf);
    root.addElement(middle);
    QStringList order;
    Listener a = root.on(FlexEvent::CREATION_COMPLETE, [&](Event&) { order << QStringLiteral("root"); });
    Listener b = middle->on(FlexEvent::CREATION_COMPLETE, [&](Event&) { order << QStringLiteral("middle"); });
    Listener c = leaf->on(FlexEvent::CREATION_COMPLETE, [&](Event&) { order << QStringLiteral("leaf"); });
    root.initialize();
    LayoutManager::instance()->validateNow();
    QCOMPARE(order, (QStringList{QStringLiteral("leaf"), QStringLiteral("middle"), QStringLiteral("root")}));
}

void TestLifecycle::childAddedLaterIsInitialized()
{
    Group root;
    root.initialize();
    LayoutManager::instance()->validateNow();
    auto* late = new Label(QStringLiteral("tardi"));
    QVERIFY(!late->isInitialized());
    root.addElement(late);
    // Adding to an initialized group initializes the child within the call. isInitialized() is
    // therefore true without a pass, whereas initialized() becomes true once a pass has completed.
    QVERIFY(late->isInitialized());
    // A widget made straight under an initialized group joins at the next pass.
    auto* direct = new Label(QStringLiteral("diretto"), &root);
    // Construction with a parent does not go through addElement(), so the label stays
    // uninitialized until the turn.
    QVERIFY(!direct->isInitialized());
    turn();
    QVERIFY(direct->isInitialized());
    QVERIFY(direct->initialized());
}

void TestLifecycle::deferredContentMadeAtInitialize()
{
    SkinnableContainer box;
    int made = 0;
    QPointer<Label> inner;
    box.setMxmlContentFactory([&] {
        ++made;
        inner = new Label(QStringLiteral("contenuto"));
        return QList<UIComponent*>{inner};
    });
    // Setting the factory does not run it; initialize() does.
    QCOMPARE(made, 0);
    box.initialize();
    QCOMPARE(made, 1);
    QVERIFY(box.deferredContentCreated());
    QCOMPARE(box.numElements(), 1);
    QCOMPARE(box.getElementAt(0), inner.data());
    QVERIFY(box.contentGroup());
    // The two links differ: the parent component is the content group inside the box, while the
    // owner is the box itself.
    QCOMPARE(inner->parentComponent(), static_cast<UIComponent*>(box.contentGroup()));
    QCOMPARE(inner->owner(), static_cast<UIComponent*>(&box));
    LayoutManager::instance()->validateNow();
    QVERIFY(inner->initialized());
    // Asking again makes nothing new; made stays at 1.
    box.createDeferredContent();
    QCOMPARE(made, 1);
}

void TestLifecycle::deferredContentMadeOnceWhenFirstAdded()
{
    // A result row: a container whose one row of labels is made when it joins the column.
    VGroup column;
    // The column is initialized first, so that adding the row initializes the row too and runs its
    // factory before addElement() returns.
    column.initialize();
    auto* row = new SkinnableContainer;
    row->setPercentWidth(100);
    int made = 0;
    QPointer<HGroup> content;
    row->setMxmlContentFactory([&] {
        ++made;
        content = new HGroup;
        content->setPercentWidth(100);
        // Both insets count in the row's height, which is not set explicitly: it becomes the
        // content's height + 5 + 5.
        content->setStyle(QStringLiteral("top"), 5);
        content->setStyle(QStringLiteral("bottom"), 5);
        content->addElement(new Label(QStringLiteral("Trasmittanza termica")));
        return QList<UIComponent*>{content};
    });
    // Must be attached before addElement(), since the event fires inside that call.
    Counter created(row, FlexEvent::CONTENT_CREATION_COMPLETE);
    QCOMPARE(made, 0);
    column.addElement(row);
    QCOMPARE(made, 1);
    QCOMPARE(created.count, 1);
    LayoutManager::instance()->validateNow();
    // The row holds its content 5 from the top and from the bottom.
    QVERIFY(content->getHeight() > 0);
    QCOMPARE(content->getY(), 5.0);
    QCOMPARE(row->getHeight(), content->getHeight() + 10);
    // Taken out and put back, it keeps what it made.
    column.removeElement(row);
    // The row outlives its removal with its content in place, so joining again neither calls the
    // factory nor fires the event.
    column.addElement(row);
    LayoutManager::instance()->validateNow();
    QCOMPARE(made, 1);
    QCOMPARE(created.count, 1);
    QCOMPARE(row->numElements(), 1);
    QCOMPARE(row->getElementAt(0), content.data());
}

void TestLifecycle::elementsAddedBeforeTheSkinReachTheContent()
{
    SkinnableContainer box;
    auto* a = new Label(QStringLiteral("a"));
    auto* b = new Label(QStringLiteral("b"));
    box.addElement(a);
    // Index 0 puts b ahead of a. initialize() must carry the order b, a over to the content group,
    // where a is then found at index 1.
    box.addElementAt(b, 0);
    QCOMPARE(box.numElements(), 2);
    QCOMPARE(box.getElementAt(0), static_cast<UIComponent*>(b));
    box.initialize();
    QCOMPARE(box.contentGroup()->numElements(), 2);
    QCOMPARE(box.contentGroup()->getElementAt(1), static_cast<UIComponent*>(a));
}

// Leaving a state puts back the values found on entering it, here alpha 1 and the text "x".
void TestLifecycle::statesSetAndRestoreProperties()
{
    Group g;
    auto* label = new Label(QStringLiteral("x"));
    g.addElement(label);
    State normal{QStringLiteral("normal"), {}, {}};
    State disabled{QStringLiteral("disabled"), {}, {}};
    // Without a target the property belongs to the component that has the states, here g; the next
    // override names the label as its target.
    disabled.overrides.push_back(std::make_shared<SetProperty>(QStringLiteral("alpha"), 0.5));
    disabled.overrides.push_back(std::make_shared<SetProperty>(label, QStringLiteral("text"), QStringLiteral("spento")));
    g.setStates({normal, disabled});
    g.setCurrentState(QStringLiteral("normal"));
    g.setCurrentState(QStringLiteral("disabled"));
    QCOMPARE(g.alpha(), 0.5);
    QCOMPARE(label->text(), QStringLiteral("spento"));
    g.setCurrentState(QStringLiteral("normal"));
    QCOMPARE(g.alpha(), 1.0);
    QCOMPARE(label->text(), QStringLiteral("x"));
    // A state named before the states exist takes effect when they arrive.
    Group early;
    // The name is kept although no state matches it yet; setStates() then applies the overrides
    // without a second setCurrentState() call.
    early.setCurrentState(QStringLiteral("disabled"));
    State dim{QStringLiteral("disabled"), {}, {}};
    dim.overrides.push_back(std::make_shared<SetProperty>(QStringLiteral("alpha"), 0.5));
    early.setStates({dim});
    QCOMPARE(early.alpha(), 0.5);
}

void TestLifecycle::statesAddItemsOnceAndTakeThemOut()
{
    VGroup g;
    auto* first = g.addElement(new Spacer);
    auto* last = g.addElement(new Spacer);
    int made = 0;
    QPointer<UIComponent> added;
    State normal{QStringLiteral("normal"), {}, {}};
    State more{QStringLiteral("more"), {QStringLiteral("withControls")}, {}};
    // The factory runs on the first entry to the state and its items are kept for later ones.
    // Position::After with first as reference places them at index 1, between first and last.
    more.overrides.push_back(std::make_shared<AddItems>(
        [&] {
            ++made;
            added = new Spacer;
            return QList<UIComponent*>{added};
        },
        &g, AddItems::Position::After, first));
    g.setStates({normal, more});
    g.setCurrentState(QStringLiteral("normal"));
    // Neither defining the state nor entering another one calls the factory.
    QCOMPARE(made, 0);
    g.setCurrentState(QStringLiteral("more"));
    QCOMPARE(made, 1);
    QCOMPARE(g.numElements(), 3);
    QCOMPARE(g.getElementAt(1), added.data());
    g.setCurrentState(QStringLiteral("normal"));
    QCOMPARE(g.numElements(), 2);
    QVERIFY(added);   // kept for the next entry
    g.setCurrentState(QStringLiteral("more"));
    // The second entry puts the same spacer back at the same index instead of making another.
    QCOMPARE(made, 1);
    QCOMPARE(g.getElementAt(1), added.data());
    QCOMPARE(g.getElementAt(2), last);
    delete added.data();   // not owned by the group while out
}

void TestLifecycle::propertiesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("id") << "id" << QVariant(QStringLiteral("finestra")) << "finestra";
    QTest::newRow("styleName") << "styleName" << QVariant(QStringLiteral("grigio rosso")) << "grigio rosso";
    QTest::newRow("percentWidth") << "percentWidth" << QVariant(100.0) << "100";
    QTest::newRow("explicit width") << "width" << QVariant(500.0) << "500";
    // The property keeps its own type: the number 0 reads back as "false", not "0".
    QTest::newRow("enabled from number") << "enabled" << QVariant(0.0) << "false";
    QTest::newRow("visible") << "visible" << QVariant(false) << "false";
    QTest::newRow("includeInLayout") << "includeInLayout" << QVariant(false) << "false";
    QTest::newRow("maxWidth") << "maxWidth" << QVariant(300.0) << "300";
    QTest::newRow("alpha") << "alpha" << QVariant(0.25) << "0.25";
    QTest::newRow("text of a label") << "text" << QVariant(QStringLiteral("Comune")) << "Comune";
}

void TestLifecycle::propertiesByName()
{
    QFETCH(QString, name);
    QFETCH(QVariant, written);
    QFETCH(QString, readBack);
    // A Label serves for all rows because it has the general component properties as well as text.
    Label label;
    // Whatever is neither a string nor a bool is written as a double, so an integer in a row would
    // be converted too.
    Value v = written.typeId() == QMetaType::QString ? Value(written.toString())
        : written.typeId() == QMetaType::Bool        ? Value(written.toBool())
                                                     : Value(written.toDouble());
    QVERIFY(label.set(name, v));
    QCOMPARE(label.get(name).toString(), readBack);
}

// Each value is set twice but announced once, so four calls give two entries, in the order of the
// changes.
void TestLifecycle::bindablePropertyAnnouncesRealChanges()
{
    Label label;
    QList<QPair<QString, QString>> seen;
    Listener h = label.on(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& e) {
        // The cast relies on PROPERTY_CHANGE events being PropertyChangeEvent objects, which carry
        // the property name and the new value.
        auto& pc = static_cast<PropertyChangeEvent&>(e);
        seen << qMakePair(pc.property(), pc.newValue().toString());
    });
    label.setText(QStringLiteral("zona"));
    label.setText(QStringLiteral("zona"));
    label.setEnabled(false);
    label.setEnabled(false);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0], qMakePair(QStringLiteral("text"), QStringLiteral("zona")));
    QCOMPARE(seen[1], qMakePair(QStringLiteral("enabled"), QStringLiteral("false")));
    // An undeclared name is refused: set() returns false, and reading it gives undefined rather
    // than a value created by the attempt.
    QVERIFY(!label.set(QStringLiteral("nonDichiarata"), 1));
    QVERIFY(label.get(QStringLiteral("nonDichiarata")).isUndefined());
    QCOMPARE(label.className(), QStringLiteral("spark.components.Label"));
    QVERIFY(label.styleType()->isSubclassOf(QStringLiteral("mx.core.UIComponent")));
}

void TestLifecycle::constraintFromStyleSheet()
{
    // The selector matches a component of any type whose style name is inset17. The declaration
    // goes to the shared StyleManager and this test does not take it back.
    auto* decl = new CSSStyleDeclaration(CSSSelector(QStringLiteral("*"), {CSSCondition(QStringLiteral("class"), QStringLiteral("inset17"))}),
                                         StyleManager::instance());
    decl->setFactory([](StyleObject& s) {
        s.set(QStringLiteral("left"), 17);
        s.set(QStringLiteral("right"), 17);
        s.set(QStringLiteral("top"), 5);
    });
    Group root;
    root.setWidth(200);
    root.setHeight(100);
    auto* child = root.addElement(new Spacer);
    child->setHeight(10);
    child->setStyleName(QStringLiteral("inset17"));
    root.initialize();
    LayoutManager::instance()->validateNow();
    // Both side insets come from the sheet, so the width is 200 - 17 - 17 = 166; the height is the
    // child's own 10.
    QCOMPARE(child->layoutBounds(), QRectF(17, 5, 166, 10));
    // The component's own value wins over the sheet's.
    child->setStyle(QStringLiteral("left"), 0);
    LayoutManager::instance()->validateNow();
    // Just left is overridden; right and top still come from the sheet, so the width grows to 200
    // - 0 - 17 = 183.
    QCOMPARE(child->layoutBounds(), QRectF(0, 5, 183, 10));
}

void TestLifecycle::deletedElementLeavesItsGroup()
{
    VGroup g;
    auto* a = g.addElement(new Spacer);
    auto* b = g.addElement(new Spacer);
    b->setHeight(10);
    g.initialize();
    // Deleted directly, without removeElement() and before the first pass has run, so the group
    // must drop the element by itself and the pass must do without it.
    delete a;
    QCOMPARE(g.numElements(), 1);
    QCOMPARE(g.getElementAt(0), b);
    LayoutManager::instance()->validateNow();
    // A leftover entry for a would still cost a gap and push b down from 0.
    QCOMPARE(b->getY(), 0.0);
}

// Supplies the QApplication, whose event processing turn() depends on to run validation passes.
QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
