#pragma once

#include "platform/core/Object.h"
#include "platform/events/EventDispatcher.h"

#include <cmath>

namespace platform {

// Strict equality of backing fields, without making Values.
inline bool sameValue(double a, double b) { return a == b; }   // NaN differs from NaN; +0 == -0
inline bool sameValue(int a, int b) { return a == b; }
inline bool sameValue(bool a, bool b) { return a == b; }
inline bool sameValue(const QString& a, const QString& b) { return a.isNull() == b.isNull() && a == b; }
inline bool sameValue(const Value& a, const Value& b) { return a.strictEquals(b); }
template <class T> bool sameValue(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a == b; }
template <class T> bool sameValue(T* a, T* b) { return a == b; }

// The setter rule of a bindable property: compare, store, and announce the change only
// when `listeners` holds a "propertyChange" listener; announce(oldValue, newValue) sends
// the notice. True when the value changed.
template <class T, class U, class Announce>
bool assignBindable(const EventDispatcher& listeners, T& field, U&& value, Announce&& announce)
{
    if (sameValue(field, static_cast<const T&>(value)))
        return false;
    if (!listeners.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE)) {
        field = std::forward<U>(value);
        return true;
    }
    Value oldValue = detail::toValue(field);
    field = std::forward<U>(value);
    announce(oldValue, detail::toValue(field));
    return true;
}

// A record that announces the real changes of its bindable properties with
// "propertyChange", through a private dispatcher whose target is the record, and only
// while someone listens.
class BindableObject : public EventDispatchingObject {
protected:
    BindableObject() = default;

    // True when nothing at all is registered: a setter may then store without more checks.
    bool hasNoListeners() const noexcept { return events().isEmpty(); }

    template <class T, class U>
    bool assignProperty(const QString& name, T& field, U&& value)
    {
        return assignBindable(events(), field, std::forward<U>(value),
                              [&](const Value& oldValue, const Value& newValue) { notifyChange(name, oldValue, newValue); });
    }

    void notifyChange(const QString& name, const Value& oldValue, const Value& newValue)
    {
        auto ev = PropertyChangeEvent::createUpdateEvent(selfValue(), name, oldValue, newValue);
        dispatchEvent(*ev);
    }
};

} // namespace platform
