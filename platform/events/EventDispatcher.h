#pragma once

#include "platform/core/Object.h"
#include "platform/events/Event.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

using ListenerFn = std::function<void(Event&)>;
// A listener is a handle to a callable; removing it needs the same handle. The owner of a
// weak registration keeps the handle alive; once the handle is gone, so is the listener.
using Listener = std::shared_ptr<ListenerFn>;

inline Listener makeListener(ListenerFn fn) { return std::make_shared<ListenerFn>(std::move(fn)); }

// The five operations of an event dispatcher.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual void addEventListener(const QString& type, const Listener& listener, bool useCapture = false,
                                  int priority = 0, bool weakRef = false) = 0;
    virtual bool dispatchEvent(Event& event) = 0;
    virtual bool hasEventListener(const QString& type) const = 0;
    virtual void removeEventListener(const QString& type, const Listener& listener, bool useCapture = false) = 0;
    virtual bool willTrigger(const QString& type) const = 0;
};

// Listeners per event type, ordered by priority (higher first), then by registration.
// Dispatch is synchronous and works on a snapshot: adding or removing a listener inside a
// handler takes effect for the next dispatch.
class EventDispatcher : public IEventDispatcher {
public:
    static constexpr int BINDING_PRIORITY = 100;

    // Events dispatched here report `target` as their target (this dispatcher's owner).
    explicit EventDispatcher(Object* target = nullptr) : m_target(target) {}
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    Object* target() const { return m_target; }
    // No registration at all, of any type: the cheapest "nobody listens".
    bool isEmpty() const noexcept { return m_entries.isEmpty(); }

    void addEventListener(const QString& type, const Listener& listener, bool useCapture = false,
                          int priority = 0, bool weakRef = false) override;
    // Sends the event to the listeners of the target phase; true unless default prevented.
    bool dispatchEvent(Event& event) override;
    bool hasEventListener(const QString& type) const override
    {
        return !m_entries.isEmpty() && hasEventListenerSlow(type);
    }
    void removeEventListener(const QString& type, const Listener& listener, bool useCapture = false) override;
    // Without a tree of its own, the same as hasEventListener.
    bool willTrigger(const QString& type) const override;

    // Convenience: registers a callable and returns its handle (strong registration).
    Listener on(const QString& type, ListenerFn fn, int priority = 0);

    // Runs the listeners of one phase (capture listeners in the capture phase, the others
    // at target and in bubbling) with currentTarget set to `current`. Used by the event flow
    // along the component tree.
    void invokeListeners(Event& event, EventPhase phase, Object* current);
    bool hasListenersFor(const QString& type, bool capture) const;

    // Live listeners of a type (both phases); for leak checks.
    int listenerCount(const QString& type) const;
    int listenerCount() const;
    // Registrations held, live or expired, of every type, as they stand (nothing is pruned):
    // what a leak check counts.
    int entryCount() const;

private:
    struct Entry {
        Listener strong;
        std::weak_ptr<ListenerFn> weak;
        ListenerFn* key;        // identity of the handle
        int priority;
        bool capture;
        quint64 order;
    };
    void prune(const QString& type) const;
    bool hasEventListenerSlow(const QString& type) const;

    Object* m_target;
    mutable QHash<QString, std::vector<Entry>> m_entries;
    quint64 m_nextOrder = 0;
};

// An object with a dispatcher of its own, whose events report the object as their target:
// the five operations go straight to that dispatcher.
class EventDispatchingObject : public Object, public IEventDispatcher {
public:
    void addEventListener(const QString& type, const Listener& listener, bool useCapture = false, int priority = 0,
                          bool weakRef = false) override
    {
        m_dispatcher.addEventListener(type, listener, useCapture, priority, weakRef);
    }
    bool dispatchEvent(Event& event) override { return m_dispatcher.dispatchEvent(event); }
    bool hasEventListener(const QString& type) const override { return m_dispatcher.hasEventListener(type); }
    void removeEventListener(const QString& type, const Listener& listener, bool useCapture = false) override
    {
        m_dispatcher.removeEventListener(type, listener, useCapture);
    }
    bool willTrigger(const QString& type) const override { return m_dispatcher.willTrigger(type); }
    int listenerCount(const QString& type) const { return m_dispatcher.listenerCount(type); }

protected:
    EventDispatchingObject() : m_dispatcher(this) {}

    // Non-virtual access for the object's own checks and dispatches.
    EventDispatcher& events() noexcept { return m_dispatcher; }
    const EventDispatcher& events() const noexcept { return m_dispatcher; }

private:
    EventDispatcher m_dispatcher;
};

} // namespace platform
