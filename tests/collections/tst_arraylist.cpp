/*
 * Checks that an ArrayList works directly on the Array it is given and announces its edits as
 * collection events, and that an ArrayCollection passes its list's events on with itself as
 * target. Edits go in through a list or a collection, and a Recorder attached beforehand keeps
 * what comes out. Later tests count the listeners on the list, because a collection hooks into its
 * list only while something watches the collection.
 */
#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"

#include <QTest>

using namespace platform;

namespace {
// The lambda captures this, so a Recorder has to stay where it was built: a copied listener would
// still write into the first object's lists.
struct Recorder {
    QList<CollectionEvent> events;
    QList<Object*> targets;
    Listener listener = makeListener([this](Event& e) {
        auto* ce = dynamic_cast<CollectionEvent*>(&e);
        // On a wrong event type QVERIFY marks the test as failed but returns from the lambda only,
        // so nothing is recorded and the test body runs on.
        QVERIFY(ce);
        events << *ce;
        targets << e.target();
    });
};
} // namespace

class TestArrayList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wrapsSourceWithoutCopy()
    {
        auto source = Array::make({1, 2});
        auto list = ArrayList::make(source);
        QCOMPARE(list->source(), source);
        list->addItem(3);
        QCOMPARE(source->items.size(), 3);   // the same array
        source->items.append(4);
        QCOMPARE(list->length(), 4);
        QCOMPARE(list->getItemAt(3).toNumber(), 4.0);
    }

    void nullSourceIsEmpty()
    {
        // A null source is replaced by an empty array, so source() still gives an object to work
        // with.
        auto list = ArrayList::make(nullptr);
        QVERIFY(list->source());
        QCOMPARE(list->length(), 0);
        QVERIFY(list->getItemAt(0).isUndefined());
    }

    void operationsAnnounceChanges_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("location");
        QTest::addColumn<QStringList>("after");
        // The location is the index at which the change happened: appending to three items gives
        // 3.
        QTest::newRow("addItem") << "addItem" << CollectionEvent::Kind::ADD << 3 << QStringList{"a", "b", "c", "x"};
        QTest::newRow("addItemAt") << "addItemAt" << CollectionEvent::Kind::ADD << 1 << QStringList{"a", "x", "b", "c"};
        QTest::newRow("removeItemAt") << "removeItemAt" << CollectionEvent::Kind::REMOVE << 1 << QStringList{"a", "c"};
        QTest::newRow("setItemAt") << "setItemAt" << CollectionEvent::Kind::REPLACE << 2 << QStringList{"a", "b", "x"};
        // A reset concerns no single item, so its location is -1.
        QTest::newRow("removeAll") << "removeAll" << CollectionEvent::Kind::RESET << -1 << QStringList{};
        QTest::newRow("source") << "source" << CollectionEvent::Kind::RESET << -1 << QStringList{"x"};
    }
    void operationsAnnounceChanges()
    {
        QFETCH(QString, op);
        QFETCH(QString, kind);
        QFETCH(int, location);
        QFETCH(QStringList, after);
        auto list = ArrayList::make(Array::make({"a", "b", "c"}));
        Recorder r;
        list->addEventListener(CollectionEvent::COLLECTION_CHANGE, r.listener);
        if (op == "addItem")
            list->addItem("x");
        else if (op == "addItemAt")
            QVERIFY(list->addItemAt("x", 1));
        else if (op == "removeItemAt")
            QCOMPARE(list->removeItemAt(1).toString(), QString("b"));
        else if (op == "setItemAt")
            QCOMPARE(list->setItemAt("x", 2).toString(), QString("c"));
        else if (op == "removeAll")
            list->removeAll();
        else if (op == "source")
            list->setSource(Array::make({"x"}));
        // One edit gives exactly one event. The count comes first because the lines below read
        // element 0.
        QCOMPARE(r.events.size(), 1);
        QCOMPARE(r.events[0].kind(), kind);
        QCOMPARE(r.events[0].location(), location);
        QCOMPARE(r.targets[0], list.get());
        QStringList items;
        for (int i = 0; i < list->length(); ++i)
            items << list->getItemAt(i).toString();
        QCOMPARE(items, after);
    }

    void outOfRangeChangesNothing()
    {
        auto list = ArrayList::make(Array::make({"a"}));
        Recorder r;
        list->addEventListener(CollectionEvent::COLLECTION_CHANGE, r.listener);
        // Inserting is tried at 2, as 1 would be an append to the one item; removing already fails
        // at 1, one past the last.
        QVERIFY(!list->addItemAt("x", 2));
        QVERIFY(!list->addItemAt("x", -1));
        QVERIFY(list->removeItemAt(1).isUndefined());
        QVERIFY(list->setItemAt("x", -1).isUndefined());
        QVERIFY(list->getItemAt(5).isUndefined());
        QCOMPARE(list->length(), 1);
        QVERIFY(r.events.isEmpty());
    }

    void itemIndexByIdentity()
    {
        auto a = DynamicObject::make({{"k", 1}});
        // Equal content in a separate object: the search compares objects, so this one is not
        // found.
        auto b = DynamicObject::make({{"k", 1}});
        auto list = ArrayList::make(Array::make({Value(a)}));
        QCOMPARE(list->getItemIndex(Value(a)), 0);
        QCOMPARE(list->getItemIndex(Value(b)), -1);
    }

    void propertiesByName()
    {
        auto source = Array::make({1, 2});
        auto list = ArrayList::make(source);
        QCOMPARE(list->get("length").toNumber(), 2.0);
        QCOMPARE(list->get("source").asShared(), ObjectPtr(source));
        const Property* length = list->propertyTable().find("length");
        QVERIFY(length && length->bindable);
        QCOMPARE(length->changeEvent, CollectionEvent::COLLECTION_CHANGE);
        auto other = Array::make({"z"});
        QVERIFY(list->set("source", Value(other)));
        QCOMPARE(list->source(), other);
        // Bindings can watch length, but writing it is refused and set() reports false.
        QVERIFY(!list->set("length", 5));
        // toArray() hands out a separate array with the same number of items, not the one the list
        // works on.
        QVERIFY(list->toArray() != other);
        QCOMPARE(list->toArray()->items.size(), 1);
    }

    void collectionRelaysListEvents()
    {
        auto list = ArrayList::make();
        auto collection = std::make_shared<ArrayCollection>(list);
        Recorder r;
        collection->addEventListener(CollectionEvent::COLLECTION_CHANGE, r.listener);
        collection->addItem("a");
        list->addItem("b");   // directly on the list
        QCOMPARE(collection->length(), 2);
        QCOMPARE(r.events.size(), 2);
        // The direct edit is relayed with the list's own index: "b" landed at 1, after "a".
        QCOMPARE(r.events[1].location(), 1);
        // The relayed event names the collection as its target, so a listener never has to know
        // the list behind it.
        QCOMPARE(r.targets[0], collection.get());
        QCOMPARE(collection->get("length").toNumber(), 2.0);
    }

    void deadCollectionLeavesNoListener()
    {
        auto list = ArrayList::make();
        Recorder r;
        {
            // The only owner of the collection lives in this inner scope, so the closing brace
            // destroys it while the list goes on.
            auto collection = std::make_shared<ArrayCollection>(list);
            collection->addEventListener(CollectionEvent::COLLECTION_CHANGE, r.listener);
            QCOMPARE(list->listenerCount(CollectionEvent::COLLECTION_CHANGE), 1);
        }
        QCOMPARE(list->listenerCount(CollectionEvent::COLLECTION_CHANGE), 0);
        list->addItem(1);   // nothing calls into the gone view
        QCOMPARE(r.events.size(), 0);
    }

    void unwatchedCollectionTakesNothingFromItsList()
    {
        // A record's empty collection that nothing watches costs its list no listener.
        auto list = ArrayList::make();
        auto collection = std::make_shared<ArrayCollection>(list);
        collection->addItem("a");
        QCOMPARE(list->listenerCount(CollectionEvent::COLLECTION_CHANGE), 0);
        // Watched later, it relays from then on, also after its list is replaced.
        Recorder r;
        collection->addEventListener(CollectionEvent::COLLECTION_CHANGE, r.listener);
        list->addItem("b");
        QCOMPARE(r.events.size(), 1);
        auto other = ArrayList::make();
        // Replacing the list moves the relay: the old list loses its listener and the new one
        // gains it.
        collection->setList(other);
        QCOMPARE(list->listenerCount(CollectionEvent::COLLECTION_CHANGE), 0);
        QCOMPARE(other->listenerCount(CollectionEvent::COLLECTION_CHANGE), 1);
        // setList() may announce a change of its own, so the count is taken after it and just the
        // next edit is measured.
        const int before = int(r.events.size());
        other->addItem("c");
        QCOMPARE(int(r.events.size()), before + 1);
    }

    void emptyCollection()
    {
        auto c = ArrayCollection::make();
        QCOMPARE(c->length(), 0);
        QVERIFY(c->source());
        QCOMPARE(c->className(), QString("mx.collections.ArrayCollection"));
    }
};

// Nothing here draws or opens a window, so a main without the GUI application is enough.
QTEST_GUILESS_MAIN(TestArrayList)
#include "tst_arraylist.moc"
