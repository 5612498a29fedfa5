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

// A record that announces the real changes of its bindable properties with
// "propertyChange", through a private dispatcher whose target is the record, and only
// while someone listens.
class BindableObject : public Object, public IEventDispatcher {
public:
    void addEventListener(const QString& type, const Listener& listener, bool useCapture = false, int priority = 0,
                          bool weakRef = false) override
    {
        _bindingEventDispatcher.addEventListener(type, listener, useCapture, priority, weakRef);
    }
    bool dispatchEvent(Event& event) override { return _bindingEventDispatcher.dispatchEvent(event); }
    bool hasEventListener(const QString& type) const override { return _bindingEventDispatcher.hasEventListener(type); }
    void removeEventListener(const QString& type, const Listener& listener, bool useCapture = false) override
    {
        _bindingEventDispatcher.removeEventListener(type, listener, useCapture);
    }
    bool willTrigger(const QString& type) const override { return _bindingEventDispatcher.willTrigger(type); }

    int listenerCount(const QString& type) const { return _bindingEventDispatcher.listenerCount(type); }

protected:
    BindableObject() : _bindingEventDispatcher(this) {}

    // True when nothing at all is registered: a setter may then store without more checks.
    bool hasNoListeners() const noexcept { return _bindingEventDispatcher.isEmpty(); }

    // The setter rule: compare, store, and notify only when someone listens.
    template <class T, class U>
    bool assignProperty(const QString& name, T& field, U&& value)
    {
        if (sameValue(field, static_cast<const T&>(value)))
            return false;
        if (!_bindingEventDispatcher.hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE)) {
            field = std::forward<U>(value);
            return true;
        }
        Value oldValue = detail::toValue(field);
        field = std::forward<U>(value);
        notifyChange(name, oldValue, detail::toValue(field));
        return true;
    }

    void notifyChange(const QString& name, const Value& oldValue, const Value& newValue)
    {
        auto ev = PropertyChangeEvent::createUpdateEvent(Value(static_cast<Object*>(this)), name, oldValue, newValue);
        dispatchEvent(*ev);
    }

private:
    EventDispatcher _bindingEventDispatcher;
};

} // namespace platform
