#pragma once

#include "platform/core/Object.h"

#include <type_traits>

namespace platform {

// A property-table entry from two lambdas: (const T&) -> Value and (T&, const Value&).
// A null setter makes the property read-only.
template <class T, class G, class S = std::nullptr_t>
Property propertyOf(const QString& name, PropType type, G getter, S setter = nullptr, bool bindable = false,
                    const QString& changeEvent = QStringLiteral("propertyChange"))
{
    Property p;
    p.name = name;
    p.type = type;
    p.bindable = bindable;
    if (bindable)
        p.changeEvent = changeEvent;
    p.getter = [getter](const Object& o) { return Value(getter(static_cast<const T&>(o))); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.setter = [setter](Object& o, const Value& v) { setter(static_cast<T&>(o), v); };
    return p;
}

// The same, for a property announced by several events: the first is its changeEvent.
template <class T, class G, class S>
Property propertyOf(const QString& name, PropType type, G getter, S setter, bool bindable,
                    const QStringList& changeEvents)
{
    Property p = propertyOf<T>(name, type, getter, setter, bindable, changeEvents.value(0));
    if (bindable)
        p.moreChangeEvents = changeEvents.mid(1);
    return p;
}

// Colours arrive as numbers; a Value holds them as doubles.
inline quint32 toColor(const Value& v) { return v.isNullish() ? 0u : v.toUint32() & 0xFFFFFFu; }

} // namespace platform
