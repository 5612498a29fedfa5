#pragma once

#include "platform/core/Object.h"

#include <type_traits>

namespace platform {

// A property-table entry from two lambdas: (const T&) -> Value and (T&, const Value&).
// A null setter makes the property read-only. The entries of the components' tables;
// what an entry is and how it announces changes is declareProperty's.
template <class T, class G, class S = std::nullptr_t>
Property propertyOf(const QString& name, PropType type, G getter, S setter = nullptr, bool bindable = false,
                    const QString& changeEvent = QStringLiteral("propertyChange"))
{
    return declareProperty<T>(name, type, std::move(getter), std::move(setter),
                              bindable ? ChangeNotice::change(changeEvent) : ChangeNotice());
}

// The same, for a property announced by several events: the first is its changeEvent.
template <class T, class G, class S>
Property propertyOf(const QString& name, PropType type, G getter, S setter, bool bindable,
                    const QStringList& changeEvents)
{
    return declareProperty<T>(name, type, std::move(getter), std::move(setter),
                              bindable ? ChangeNotice::change(changeEvents.value(0), changeEvents.mid(1)) : ChangeNotice());
}

// Colours arrive as numbers; a Value holds them as doubles.
inline quint32 toColor(const Value& v) { return v.isNullish() ? 0u : v.toUint32() & 0xFFFFFFu; }

} // namespace platform
