#pragma once

#include "platform/core/Object.h"

#include <cmath>
#include <optional>

namespace views {

// The position that `indice` names in one of the fixed lists of texts of Dati (wall types,
// surroundings); none for a value that names no entry, which is never read.
inline std::optional<int> voceDellElenco(const platform::Value& indice, const platform::Array& elenco)
{
    if (!indice.isNumber())
        return std::nullopt;
    const double i = indice.toNumber();
    if (!(i >= 0 && i < elenco.length()) || i != std::floor(i))
        return std::nullopt;
    return int(i);
}

} // namespace views
