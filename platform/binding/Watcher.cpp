#include "platform/binding/Watcher.h"

#include "platform/core/Class.h"
#include "platform/events/Event.h"

namespace platform {

namespace {

bool ignoresNotice(const Event& event, const QString& propertyName)
{
    // A record announces every bindable property with the same event type; only the
    // notice for our own property counts.
    if (event.type() != PropertyChangeEvent::PROPERTY_CHANGE)
        return false;
    auto* pce = dynamic_cast<const PropertyChangeEvent*>(&event);
    return pce && pce->property() != propertyName;
}

QStringList eventTypes(const WatcherEvents& events)
{
    QStringList types;
    for (auto it = events.constBegin(); it != events.constEnd(); ++it)
        if (it.value())
            types << it.key();
    return types;
}

} // namespace

// ---- Watcher ----

Watcher::Watcher(std::vector<BindingPtr> listeners)
    : m_link(std::make_shared<Link>(Link{this})), m_listeners(std::move(listeners))
{
    // The dispatchers hold this handle weakly; a dispatch already under way keeps the
    // callable alive, so the callable asks the link whether the watcher still exists.
    std::shared_ptr<Link> link = m_link;
    m_listener = makeListener([link](Event& event) {
        if (link->watcher)
            link->watcher->handleEvent(event);
    });
}

Watcher::~Watcher()
{
    m_link->watcher = nullptr;
}

void Watcher::addChild(const WatcherPtr& child)
{
    if (!child)
        return;
    m_children.push_back(child);
    child->updateParent(m_value);
}

void Watcher::updateChildren()
{
    const std::vector<WatcherPtr> children = m_children;
    for (const WatcherPtr& child : children)
        child->updateParent(m_value);
}

void Watcher::notifyListeners()
{
    // A binding may end the life of the document that owns this watcher.
    std::shared_ptr<Link> link = m_link;
    const std::vector<BindingPtr> listeners = m_listeners;
    for (const BindingPtr& b : listeners) {
        if (!link->watcher)
            return;
        b->watcherFired();
    }
}

// ---- PropertyWatcher ----

PropertyWatcher::PropertyWatcher(QString propertyName, WatcherEvents events, std::vector<BindingPtr> listeners,
                                 PropertyGetter propertyGetter)
    : Watcher(std::move(listeners)), m_propertyName(std::move(propertyName)), m_events(std::move(events)),
      m_propertyGetter(std::move(propertyGetter))
{
}

PropertyWatcher::~PropertyWatcher()
{
    // A Qt-backed parent reads as alive until its QObject part is destroyed, and its
    // dispatcher may already be gone by then (a view destroying its own watchers). Such a
    // parent is left alone: the weak registration ends with our handle. Shared records,
    // which outlive views, are told.
    if (!m_parentIsShared)
        m_dispatcher = nullptr;
    detach();
}

Value PropertyWatcher::parent() const
{
    if (m_parentIsShared)
        return Value(m_parentShared.lock());
    return m_parentValue;
}

QStringList PropertyWatcher::listenedTypes(const Value& parent) const
{
    QStringList types = eventTypes(m_events);
    if (!types.isEmpty())
        return types;
    // No events named: the parent's class says which notice announces the property.
    if (Object* o = parent.asObject())
        if (const Property* p = o->propertyTable().find(m_propertyName); p && p->bindable)
            types << p->changeEvents();
    return types;
}

void PropertyWatcher::detach()
{
    if (m_dispatcher) {
        // Only touch a parent that still exists: a tracked Qt object reads null once gone,
        // an expired shared record took its dispatcher with it.
        ObjectPtr keep = m_parentIsShared ? m_parentShared.lock() : nullptr;
        bool alive = m_parentIsShared ? bool(keep) : m_parentValue.isObject();
        if (alive)
            for (const QString& type : std::as_const(m_registeredTypes))
                m_dispatcher->removeEventListener(type, m_listener);
    }
    m_dispatcher = nullptr;
    m_registeredTypes.clear();
    m_parentValue = Value();
    m_parentShared.reset();
    m_parentIsShared = false;
}

void PropertyWatcher::attach(const Value& parent)
{
    if (ObjectPtr shared = parent.asShared()) {
        m_parentShared = shared;
        m_parentIsShared = true;
    } else if (parent.isObject() || parent.isClass()) {
        m_parentValue = parent;
    }
    Object* o = parent.asObject();
    auto* dispatcher = dynamic_cast<IEventDispatcher*>(o);
    if (!dispatcher)
        return;
    m_dispatcher = dispatcher;
    m_registeredTypes = listenedTypes(parent);
    for (const QString& type : std::as_const(m_registeredTypes))
        dispatcher->addEventListener(type, m_listener, false, EventDispatcher::BINDING_PRIORITY, true);
}

void PropertyWatcher::updateParent(const Value& parent)
{
    detach();
    attach(parent);
    updateProperty();
}

void PropertyWatcher::updateProperty()
{
    Value p = parent();
    if (p.isObject() || p.isClass())
        m_value = m_propertyGetter ? m_propertyGetter(m_propertyName) : p.get(m_propertyName);
    else
        m_value = Value();
    updateChildren();
}

void PropertyWatcher::handleEvent(Event& event)
{
    if (ignoresNotice(event, m_propertyName))
        return;
    updateProperty();
    notifyListeners();
}

// ---- StaticPropertyWatcher ----

StaticPropertyWatcher::StaticPropertyWatcher(QString propertyName, WatcherEvents events,
                                             std::vector<BindingPtr> listeners, PropertyGetter propertyGetter)
    : Watcher(std::move(listeners)), m_propertyName(std::move(propertyName)), m_events(std::move(events)),
      m_propertyGetter(std::move(propertyGetter))
{
}

StaticPropertyWatcher::~StaticPropertyWatcher()
{
    detach();
}

void StaticPropertyWatcher::detach()
{
    if (m_dispatcher)
        for (const QString& type : std::as_const(m_registeredTypes))
            m_dispatcher->removeEventListener(type, m_listener);
    m_dispatcher = nullptr;
    m_registeredTypes.clear();
    m_parent = nullptr;
}

void StaticPropertyWatcher::updateParent(const Value& parent)
{
    updateParent(parent.asClass());
}

void StaticPropertyWatcher::updateParent(const Class* parent)
{
    detach();
    m_parent = parent;
    if (parent && parent->staticEventDispatcher) {
        m_dispatcher = parent->staticEventDispatcher();
        if (m_dispatcher) {
            m_registeredTypes = eventTypes(m_events);
            if (m_registeredTypes.isEmpty())
                if (const Property* p = parent->statics().find(m_propertyName); p && p->bindable)
                    m_registeredTypes << p->changeEvents();
            for (const QString& type : std::as_const(m_registeredTypes))
                m_dispatcher->addEventListener(type, m_listener, false, EventDispatcher::BINDING_PRIORITY, true);
        }
    }
    updateProperty();
}

void StaticPropertyWatcher::updateProperty()
{
    if (m_parent)
        m_value = m_propertyGetter ? m_propertyGetter(m_propertyName) : m_parent->getStatic(m_propertyName);
    else
        m_value = Value();
    updateChildren();
}

void StaticPropertyWatcher::handleEvent(Event& event)
{
    if (ignoresNotice(event, m_propertyName))
        return;
    updateProperty();
    notifyListeners();
}

} // namespace platform
