/*
 * Exercises one EventDispatcher per test, with lambdas that record what ran, so the call order and
 * the effect of each change can be read from a counter or a list. A listener enters through on(),
 * which also returns its handle, or through addEventListener() with a handle from makeListener();
 * dispatchEvent() then runs the listeners. The counters and lists live on the test's stack and are
 * captured by reference, so they must outlive the dispatches that use them.
 */
#include "platform/core/Object.h"
#include "platform/events/Bindable.h"
#include "platform/events/EventDispatcher.h"

#include <QtTest>

using namespace platform;

class TestEventDispatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void priorityThenRegistrationOrder();
    void removeInsideHandlerTakesEffectNextTime();
    void addInsideHandlerTakesEffectNextTime();
    void weakListenerGoesWithItsOwner();
    void addingDropsExpiredWeakEntries();
    void sameHandleRegistersOnce();
    void targetIsTheOwner();
    void stopImmediatePropagation();
};

void TestEventDispatcher::priorityThenRegistrationOrder()
{
    // Higher priority runs first, and equal priorities keep their registration order. Registered
    // as a0, b100, c0, e-5, the handlers run as b100, a0, c0, e-5.
    EventDispatcher d;
    QStringList order;
    auto a = d.on("x", [&](Event&) { order << "a0"; });
    auto b = d.on("x", [&](Event&) { order << "b100"; }, 100);
    auto c = d.on("x", [&](Event&) { order << "c0"; });
    auto e = d.on("x", [&](Event&) { order << "e-5"; }, -5);
    Event ev("x");
    d.dispatchEvent(ev);
    QCOMPARE(order, QStringList({"b100", "a0", "c0", "e-5"}));
}

void TestEventDispatcher::removeInsideHandlerTakesEffectNextTime()
{
    EventDispatcher d;
    int second = 0;
    // Declared empty before l1 so that the lambda can capture it; it is filled by the next on(),
    // before anything is dispatched.
    Listener l2;
    auto l1 = d.on("x", [&](Event&) { d.removeEventListener("x", l2); });
    l2 = d.on("x", [&](Event&) { ++second; });
    Event ev("x");
    d.dispatchEvent(ev);
    // l1 runs first and removes l2 before its turn, yet l2 still runs in this dispatch.
    QCOMPARE(second, 1);
    d.dispatchEvent(ev);
    QCOMPARE(second, 1);
    QCOMPARE(d.listenerCount("x"), 1);
}

void TestEventDispatcher::addInsideHandlerTakesEffectNextTime()
{
    EventDispatcher d;
    int added = 0;
    Listener late = makeListener([&](Event&) { ++added; });
    auto l = d.on("x", [&](Event&) { d.addEventListener("x", late); });
    Event ev("x");
    d.dispatchEvent(ev);
    QCOMPARE(added, 0);
    // The first dispatch only registered the late handler. This one runs it once, although the
    // first handler adds the same handle again.
    d.dispatchEvent(ev);
    QCOMPARE(added, 1);
}

void TestEventDispatcher::weakListenerGoesWithItsOwner()
{
    EventDispatcher d;
    int calls = 0;
    {
        Listener owned = makeListener([&](Event&) { ++calls; });
        // The last argument makes the entry weak, which leaves the local variable as the owner
        // that keeps the handler alive until the block ends.
        d.addEventListener("x", owned, false, 0, true);
        Event ev("x");
        d.dispatchEvent(ev);
        QCOMPARE(calls, 1);
        QVERIFY(d.hasEventListener("x"));
    }
    Event ev("x");
    d.dispatchEvent(ev);
    QCOMPARE(calls, 1);
    QVERIFY(!d.hasEventListener("x"));
    QCOMPARE(d.listenerCount(), 0);
}

// A type that is listened to over and over but never sent keeps one entry per live owner.
void TestEventDispatcher::addingDropsExpiredWeakEntries()
{
    EventDispatcher d;
    for (int i = 0; i < 100; ++i) {
        Listener owned = makeListener([](Event&) {});
        d.addEventListener("x", owned, false, 0, true);
    }
    // Each add drops the entry whose owner died in the previous pass. The hundredth has no add
    // after it, so its expired entry is still stored.
    QCOMPARE(d.entryCount(), 1);
    Listener kept = makeListener([](Event&) {});
    d.addEventListener("x", kept, false, 0, true);
    Listener strong = makeListener([](Event&) {});
    d.addEventListener("x", strong);
    QCOMPARE(d.entryCount(), 2);
    QCOMPARE(d.listenerCount("x"), 2);
}

void TestEventDispatcher::sameHandleRegistersOnce()
{
    EventDispatcher d;
    int calls = 0;
    Listener l = makeListener([&](Event&) { ++calls; });
    d.addEventListener("x", l);
    // The second add, though it asks for priority 50, makes no second entry, so one removal is
    // enough to clear the type.
    d.addEventListener("x", l, false, 50);
    Event ev("x");
    d.dispatchEvent(ev);
    QCOMPARE(calls, 1);
    d.removeEventListener("x", l);
    QVERIFY(!d.hasEventListener("x"));
}

void TestEventDispatcher::targetIsTheOwner()
{
    Object owner;
    EventDispatcher d(&owner);
    Object* seen = nullptr;
    auto l = d.on("y", [&](Event& e) { seen = e.target(); });
    Event ev("y");
    d.dispatchEvent(ev);
    QCOMPARE(seen, &owner);
}

void TestEventDispatcher::stopImmediatePropagation()
{
    EventDispatcher d;
    int later = 0;
    // Both handlers have the same priority, so this one runs first and keeps the next from
    // running.
    auto a = d.on("x", [](Event& e) { e.stopImmediatePropagation(); });
    auto b = d.on("x", [&](Event&) { ++later; });
    Event ev("x");
    d.dispatchEvent(ev);
    QCOMPARE(later, 0);
}

QTEST_APPLESS_MAIN(TestEventDispatcher)
#include "tst_eventdispatcher.moc"
