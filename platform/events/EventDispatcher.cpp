/*
 * Keeps listeners in one list per event type, sorted by priority, and runs them when an event is
 * sent. Entries may hold their listener strongly or weakly; expired weak ones are swept out when a
 * listener is added or a query is made, not by a timer. A type whose list runs empty is removed
 * from the map, and the queries rely on that. Sending works on a copy of the list, so handlers may
 * add and remove listeners freely.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListener(const QString& type, const Listener& listener, bool useCapture, int priority,
                                       bool weakRef)
{
    if (!listener)
        return;
    auto& list = m_entries[type];
    // Weak entries whose owner let go of the handle are dropped here too: a type that is
    // only listened to and rarely sent would otherwise keep them all.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.weak.expired(); }), list.end());
    // Expired entries are gone by now, so an equal address means the same listener. A repeated
    // call keeps the first priority.
    for (const Entry& e : list)
        if (e.key == listener.get() && e.capture == useCapture)
            return;   // registered once per phase
    // A weak entry leaves the strong handle empty so as not to keep its listener alive. The weak
    // handle is filled in both cases, which lets the expiry test and the dispatch treat all
    // entries alike.
    Entry e{weakRef ? Listener() : listener, listener, listener.get(), priority, useCapture, m_nextOrder++};
    // Inserts before the first lower priority, so equals keep their order of arrival: a new 5
    // added to 5, 0 lands between them.
    auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& x) { return x.priority < priority; });
    list.insert(pos, std::move(e));
}

// Needs the same handle and the same phase as the registration; an equal function in another
// handle does not match.
void EventDispatcher::removeEventListener(const QString& type, const Listener& listener, bool useCapture)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end() || !listener)
        return;
    auto& list = *it;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) { return e.key == listener.get() && e.capture == useCapture; }),
               list.end());
    if (list.empty())
        m_entries.erase(it);
}

// Changes the map although it is const, so iterators and references into it must be taken after
// this call, not before.
void EventDispatcher::prune(const QString& type) const
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        return;
    auto& list = *it;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.weak.expired(); }), list.end());
    if (list.empty())
        m_entries.erase(it);
}

bool EventDispatcher::hasListenersFor(const QString& type, bool capture) const
{
    if (m_entries.isEmpty())
        return false;
    prune(type);
    auto it = m_entries.constFind(type);
    if (it == m_entries.constEnd())
        return false;
    return std::any_of(it->begin(), it->end(), [&](const Entry& e) { return e.capture == capture; });
}

bool EventDispatcher::hasEventListenerSlow(const QString& type) const
{
    prune(type);
    // The presence of the key is enough, since emptied lists are erased; listeners of either phase
    // count.
    return m_entries.contains(type);
}

bool EventDispatcher::willTrigger(const QString& type) const { return hasEventListener(type); }

void EventDispatcher::invokeListeners(Event& event, EventPhase phase, Object* current)
{
    auto it = m_entries.find(event.type());
    if (it == m_entries.end())
        return;
    // At the target this is false, so dispatchEvent() does not run listeners registered for
    // capture.
    const bool capture = phase == EventPhase::Capturing;
    // Snapshot: changes made by handlers apply to the next dispatch.
    std::vector<Listener> snapshot;
    snapshot.reserve(it->size());
    for (const Entry& e : *it) {
        if (e.capture != capture)
            continue;
        // The locked handle keeps the listener alive through the loop, even if a handler removes
        // it or its owner lets go.
        if (Listener l = e.weak.lock())
            snapshot.push_back(std::move(l));
    }
    if (snapshot.empty())
        return;
    event.setEventPhase(phase);
    event.setCurrentTarget(current);
    for (const Listener& l : snapshot) {
        (*l)(event);
        if (event.isImmediatePropagationStopped())
            break;
    }
}

// The stop flags are cleared first so that an event stopped earlier can be sent again. The result
// is false when a handler has prevented the default.
bool EventDispatcher::dispatchEvent(Event& event)
{
    event.setTarget(m_target);
    event.resetPropagation();
    invokeListeners(event, EventPhase::AtTarget, m_target);
    event.setCurrentTarget(nullptr);
    event.setEventPhase(EventPhase::None);
    return !event.isDefaultPrevented();
}

// The dispatcher holds the listener strongly; the returned handle is what removeEventListener()
// needs to find it again.
Listener EventDispatcher::on(const QString& type, ListenerFn fn, int priority)
{
    Listener l = makeListener(std::move(fn));
    addEventListener(type, l, false, priority, false);
    return l;
}

int EventDispatcher::listenerCount(const QString& type) const
{
    prune(type);
    auto it = m_entries.constFind(type);
    return it == m_entries.constEnd() ? 0 : int(it->size());
}

// Counts without sweeping, so expired weak entries are included.
int EventDispatcher::entryCount() const
{
    int n = 0;
    for (const auto& list : std::as_const(m_entries))
        n += int(list.size());
    return n;
}

int EventDispatcher::listenerCount() const
{
    int n = 0;
    // Walks a copy of the keys, because listenerCount(t) may erase the type from the map during
    // the loop.
    for (const QString& t : m_entries.keys())
        n += listenerCount(t);
    return n;
}

} // namespace platform
