/*
 * Checks how an event travels down and up a component tree, and which listeners a dispatch
 * reaches. The test functions build small groups, attach lambdas that count or record their calls,
 * dispatch an event and compare the record. Dispatch is synchronous, so the results can be read on
 * the next line. The lambdas capture locals by reference, so groups, counters and listener handles
 * have to live in the same function as the dispatch. Component classes are registered once, before
 * the first test.
 */
#include "platform/components/core/FlexEvent.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/Registry.h"

#include <QtTest>

using namespace platform;

namespace {
// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a phase is added. None leaves the switch and shares the final return.
QString phaseName(EventPhase p)
{
    switch (p) {
    case EventPhase::Capturing: return QStringLiteral("capture");
    case EventPhase::AtTarget: return QStringLiteral("target");
    case EventPhase::Bubbling: return QStringLiteral("bubble");
    case EventPhase::None: break;
    }
    return QStringLiteral("none");
}

// root > mid > leaf, each named by its id.
struct Tree {
    Group root;
    Group* mid = new Group;
    Group* leaf = new Group;
    Tree()
    {
        root.setId(QStringLiteral("root"));
        mid->setId(QStringLiteral("mid"));
        leaf->setId(QStringLiteral("leaf"));
        root.addElement(mid);
        mid->addElement(leaf);
    }
};
} // namespace

class TestEventFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void flowAlongTheTree_data();
    void flowAlongTheTree();
    void prioritiesThenRegistrationOrder();
    void listenerRemovedInsideHandlerRunsUntilNextDispatch();
    void listenerAddedInsideHandlerWaitsForNextDispatch();
    void weakListenerGoesWithItsOwner();
    void popUpBubblesToItsLayer();
    void willTriggerSeesAncestors();
};

// Qt Test runs the function of the same name without the _data suffix once for each row added
// here.
void TestEventFlow::flowAlongTheTree_data()
{
    QTest::addColumn<bool>("bubbles");
    QTest::addColumn<QString>("stopAt");      // node:phase where the handler stops the event
    QTest::addColumn<bool>("immediate");
    QTest::addColumn<QString>("expected");

    // Capturing goes from the root down and stops short of the target, the target's own listeners
    // follow in registration order, then bubbling climbs back. The digit 2 marks a node's second
    // listener.
    const QString all = QStringLiteral("root:capture,mid:capture,leaf:target,leaf:target2,mid:bubble,mid:bubble2,"
                                       "root:bubble");
    QTest::newRow("bubbling") << true << QString() << false << all;
    QTest::newRow("not bubbling") << false << QString() << false
                                  << "root:capture,mid:capture,leaf:target,leaf:target2";
    // The node where the event is stopped finishes its listeners for that phase, and nothing later
    // runs. Only the immediate form also skips the remaining listeners of that node, which is why
    // leaf:target2 is missing two rows further down.
    QTest::newRow("stopped while capturing") << true << "mid:capture" << false << "root:capture,mid:capture";
    QTest::newRow("stopped at the target, same node goes on") << true << "leaf:target" << false
                                                              << "root:capture,mid:capture,leaf:target,leaf:target2";
    QTest::newRow("stopped at once at the target") << true << "leaf:target" << true
                                                   << "root:capture,mid:capture,leaf:target";
    QTest::newRow("stopped while bubbling") << true << "mid:bubble" << false
                                            << "root:capture,mid:capture,leaf:target,leaf:target2,mid:bubble,mid:bubble2";
    QTest::newRow("stopped at once while bubbling") << true << "mid:bubble" << true
                                                    << "root:capture,mid:capture,leaf:target,leaf:target2,mid:bubble";
}

void TestEventFlow::flowAlongTheTree()
{
    QFETCH(bool, bubbles);
    QFETCH(QString, stopAt);
    QFETCH(bool, immediate);
    QFETCH(QString, expected);
    Tree t;
    QStringList seen;
    // Holds the handles until the function ends, since the local one in listen goes out of scope
    // at each return.
    std::vector<Listener> keep;
    // c and suffix are copied into the handler because they are parameters of listen and are gone
    // by the time the event is dispatched. The other captures refer to locals of the test.
    auto listen = [&](UIComponent* c, bool capture, const QString& suffix) {
        Listener l = makeListener([&, c, suffix](Event& e) {
            // A failed QCOMPARE returns from this lambda only, so the tag is not recorded, but the
            // test is still marked as failed.
            QCOMPARE(e.target(), static_cast<Object*>(t.leaf));
            QCOMPARE(e.currentTarget(), static_cast<Object*>(c));
            // The suffix is part of the tag, so stopAt "mid:bubble" matches the first bubbling
            // listener on mid and not the second, whose tag is "mid:bubble2".
            const QString tag = c->id() + QLatin1Char(':') + phaseName(e.eventPhase()) + suffix;
            seen << tag;
            if (tag == stopAt)
                immediate ? e.stopImmediatePropagation() : e.stopPropagation();
        });
        c->addEventListener(QStringLiteral("ping"), l, capture);
        keep.push_back(l);
    };
    // Both ancestors get one listener per direction. With the extra one on mid, a bubbling event
    // that nobody stops yields seven tags.
    for (UIComponent* c : {static_cast<UIComponent*>(&t.root), static_cast<UIComponent*>(t.mid)}) {
        listen(c, true, QString());
        listen(c, false, QString());
    }
    listen(t.mid, false, QStringLiteral("2"));
    listen(t.leaf, false, QString());
    listen(t.leaf, false, QStringLiteral("2"));
    listen(t.leaf, true, QStringLiteral("-never"));   // capture listeners do not run at the target
    Event e(QStringLiteral("ping"), bubbles);
    t.leaf->dispatchEvent(e);
    QCOMPARE(seen.join(QLatin1Char(',')), expected);
}

// Higher priorities run first and equal ones keep the order of registration: b and d share the
// highest, then a with 0, then c with -5. The registration order a, b, c, d differs from the
// expected one on purpose, so an unsorted list would fail.
void TestEventFlow::prioritiesThenRegistrationOrder()
{
    Group g;
    QStringList seen;
    Listener a = makeListener([&](Event&) { seen << QStringLiteral("a0"); });
    Listener b = makeListener([&](Event&) { seen << QStringLiteral("b100"); });
    Listener c = makeListener([&](Event&) { seen << QStringLiteral("c-5"); });
    Listener d = makeListener([&](Event&) { seen << QStringLiteral("d100"); });
    g.addEventListener(QStringLiteral("change"), a, false, 0);
    g.addEventListener(QStringLiteral("change"), b, false, EventDispatcher::BINDING_PRIORITY);
    g.addEventListener(QStringLiteral("change"), c, false, -5);
    g.addEventListener(QStringLiteral("change"), d, false, EventDispatcher::BINDING_PRIORITY);
    Event e(QStringLiteral("change"));
    g.dispatchEvent(e);
    QCOMPARE(seen, (QStringList{"b100", "d100", "a0", "c-5"}));
}

void TestEventFlow::listenerRemovedInsideHandlerRunsUntilNextDispatch()
{
    Group g;
    int second = 0;
    // b has to be declared before a, whose handler names it.
    Listener b = makeListener([&](Event&) { ++second; });
    Listener a = makeListener([&](Event&) { g.removeEventListener(QStringLiteral("x"), b); });
    g.addEventListener(QStringLiteral("x"), a);
    g.addEventListener(QStringLiteral("x"), b);
    Event e1(QStringLiteral("x"));
    g.dispatchEvent(e1);
    // The handler of a has already removed b at this point, yet b still ran: removal does not
    // affect a dispatch in progress. In the second dispatch only a is left, so the count stays at
    // 1.
    QCOMPARE(second, 1);
    Event e2(QStringLiteral("x"));
    g.dispatchEvent(e2);
    QCOMPARE(second, 1);
    QVERIFY(g.hasEventListener(QStringLiteral("x")));
}

void TestEventFlow::listenerAddedInsideHandlerWaitsForNextDispatch()
{
    Tree t;
    int late = 0;
    Listener lateL = makeListener([&](Event&) { ++late; });
    // Added to the node whose listeners are running: that dispatch does not reach it.
    Listener adder = makeListener([&](Event&) { t.leaf->addEventListener(QStringLiteral("x"), lateL); });
    t.leaf->addEventListener(QStringLiteral("x"), adder);
    Event e1(QStringLiteral("x"), true);
    t.leaf->dispatchEvent(e1);
    Event e2(QStringLiteral("x"), true);
    t.leaf->dispatchEvent(e2);
    // The adder runs in both dispatches. The first leaves late at 0 and the second calls lateL
    // once, although the adder registers the same handle again meanwhile.
    QCOMPARE(late, 1);
}

void TestEventFlow::weakListenerGoesWithItsOwner()
{
    Group g;
    int calls = 0;
    {
        // The owner keeps the handle; the registration itself does not.
        Listener owned = makeListener([&](Event&) { ++calls; });
        // The last argument makes the registration weak, so the listener lives only as long as the
        // handle in this block.
        g.addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, owned, false, 0, true);
        g.setEnabled(false);
        QCOMPARE(calls, 1);
    }
    // A real change back to true, which would raise calls to 2 if the listener were still reached.
    // The checks below also require that its entry is gone, not just skipped.
    g.setEnabled(true);
    QCOMPARE(calls, 1);
    QVERIFY(!g.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE));
    QCOMPARE(g.eventDispatcher().listenerCount(), 0);
}

void TestEventFlow::popUpBubblesToItsLayer()
{
    Group opener;
    Group layer;
    auto* popUp = new Group;
    opener.addElement(popUp);
    // popUp stays an element of opener, but the override takes precedence both for bubbling and
    // for looking up the style parent.
    popUp->setParentOverride(&layer);
    int atOpener = 0, atLayer = 0;
    Listener a = opener.on(QStringLiteral("DATIOK"), [&](Event&) { ++atOpener; });
    Listener b = layer.on(QStringLiteral("DATIOK"), [&](Event&) { ++atLayer; });
    Event e(QStringLiteral("DATIOK"), true);
    popUp->dispatchEvent(e);
    QCOMPARE(atLayer, 1);
    QCOMPARE(atOpener, 0);
    QCOMPARE(popUp->styleParent(), static_cast<IStyleClient*>(&layer));
}

void TestEventFlow::willTriggerSeesAncestors()
{
    Tree t;
    // Asked before anything is registered, so the later true can only come from the listener on
    // root. willTrigger looks up the ancestors, while hasEventListener looks at the node alone.
    QVERIFY(!t.leaf->willTrigger(QStringLiteral("DATIKO")));
    Listener l = t.root.on(QStringLiteral("DATIKO"), [](Event&) {});
    QVERIFY(t.leaf->willTrigger(QStringLiteral("DATIKO")));
    QVERIFY(!t.leaf->hasEventListener(QStringLiteral("DATIKO")));
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestEventFlow)
#include "tst_eventflow.moc"
