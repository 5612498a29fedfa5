#pragma once

#include "platform/binding/Binding.h"
#include "platform/events/EventDispatcher.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform {

class Class;
class Watcher;
using WatcherPtr = std::shared_ptr<Watcher>;

// The change notices a watcher listens to: event type -> true.
using WatcherEvents = QMap<QString, bool>;
// Reads a named property (of a view, or a static of its class).
using PropertyGetter = std::function<Value(const QString&)>;

// A node of a watcher tree: it reads one property of its parent, re-runs its bindings
// when that property announces a change, and keeps its children on the value it read.
class Watcher {
public:
    explicit Watcher(std::vector<BindingPtr> listeners);
    virtual ~Watcher();
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Leaves the previous parent, listens on the new one, reads the property and moves the
    // children to the value read. Runs no binding.
    virtual void updateParent(const Value& parent) = 0;
    // Adds a child and attaches it to the current value. Runs no binding.
    void addChild(const WatcherPtr& child);

    Value getValue() const { return m_value; }
    const std::vector<WatcherPtr>& children() const { return m_children; }
    const std::vector<BindingPtr>& listeners() const { return m_listeners; }

protected:
    // A notice arrived on the parent.
    virtual void handleEvent(Event& event) = 0;
    void updateChildren();
    void notifyListeners();

    Value m_value;
    // The handle of this watcher's registrations; the dispatchers hold it weakly.
    Listener m_listener;

private:
    // Lets a listener that is already running find out that its watcher is gone.
    struct Link {
        Watcher* watcher;
    };
    std::shared_ptr<Link> m_link;
    std::vector<WatcherPtr> m_children;
    std::vector<BindingPtr> m_listeners;
};

// Watches a property of an object: a bindable record, a component or a view. The parent
// is not kept alive by the watcher (a shared parent is held weakly, a Qt-backed one is
// tracked), so a view's watchers on the view itself make no cycle and a destroyed
// control is simply left. Moving removes the registration from the old parent; dying
// removes it from a shared record (Qt-backed parents die with their view).
class PropertyWatcher : public Watcher {
public:
    // Without events the watcher listens for the change notices that the parent's class
    // declares for the property. Without a property getter it reads the parent's property.
    PropertyWatcher(QString propertyName, WatcherEvents events, std::vector<BindingPtr> listeners,
                    PropertyGetter propertyGetter = {});
    ~PropertyWatcher() override;

    void updateParent(const Value& parent) override;

    const QString& propertyName() const { return m_propertyName; }
    Value parent() const;

private:
    void attach(const Value& parent);
    void detach();
    void updateProperty();
    void handleEvent(Event& event) override;
    QStringList listenedTypes(const Value& parent) const;

    QString m_propertyName;
    WatcherEvents m_events;
    PropertyGetter m_propertyGetter;

    // The parent, held without owning it.
    Value m_parentValue;                  // non-shared objects (tracked Qt objects, singletons)
    std::weak_ptr<Object> m_parentShared; // shared records
    bool m_parentIsShared = false;

    IEventDispatcher* m_dispatcher = nullptr;  // where m_listener is registered
    QStringList m_registeredTypes;
};

// Watches a static property of a class, through the class's static event dispatcher.
class StaticPropertyWatcher : public Watcher {
public:
    StaticPropertyWatcher(QString propertyName, WatcherEvents events, std::vector<BindingPtr> listeners,
                          PropertyGetter propertyGetter = {});
    ~StaticPropertyWatcher() override;

    // `parent` is the class (a Value holding a Class).
    void updateParent(const Value& parent) override;
    void updateParent(const Class* parent);

    const QString& propertyName() const { return m_propertyName; }
    const Class* parent() const { return m_parent; }

private:
    void detach();
    void updateProperty();
    void handleEvent(Event& event) override;

    QString m_propertyName;
    WatcherEvents m_events;
    PropertyGetter m_propertyGetter;
    const Class* m_parent = nullptr;
    EventDispatcher* m_dispatcher = nullptr;
    QStringList m_registeredTypes;
};

} // namespace platform
