#pragma once

#include "platform/core/Object.h"

namespace tipi {

// Declares a plain public field of a record in its property table: read and written by
// name, no change notice.
template <class T, auto Member>
void aggiungiCampo(platform::PropertyTable& table, const QString& name, platform::PropType type)
{
    table.add(platform::declareProperty<T>(name, type, Member, Member));
}

// A constant field: readable by name, never writable.
template <class T, auto Member>
void aggiungiCostante(platform::PropertyTable& table, const QString& name, platform::PropType type)
{
    table.add(platform::declareProperty<T>(name, type, Member));
}

} // namespace tipi
