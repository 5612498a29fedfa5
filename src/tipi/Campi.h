#pragma once

#include "platform/core/Object.h"

namespace tipi {

// Declares a plain public field of a record in its property table: read and written by
// name, no change notice.
template <class T, auto Member>
void aggiungiCampo(platform::PropertyTable& table, const QString& name, platform::PropType type)
{
    using Field = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
    platform::Property p;
    p.name = name;
    p.type = type;
    p.getter = [](const platform::Object& o) { return platform::detail::toValue(static_cast<const T&>(o).*Member); };
    p.setter = [](platform::Object& o, const platform::Value& v) {
        static_cast<T&>(o).*Member = platform::detail::fromValueAny<Field>(v);
    };
    table.add(std::move(p));
}

// A constant field: readable by name, never writable.
template <class T, auto Member>
void aggiungiCostante(platform::PropertyTable& table, const QString& name, platform::PropType type)
{
    platform::Property p;
    p.name = name;
    p.type = type;
    p.getter = [](const platform::Object& o) { return platform::detail::toValue(static_cast<const T&>(o).*Member); };
    table.add(std::move(p));
}

} // namespace tipi
