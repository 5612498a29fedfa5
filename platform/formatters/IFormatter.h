#pragma once

#include "platform/core/Value.h"

#include <QString>

namespace platform {

// Something that turns a value into display text. A null QString means "no text":
// the value could not be formatted.
class IFormatter {
public:
    virtual ~IFormatter() = default;
    virtual QString format(const Value& value) const = 0;
};

} // namespace platform
