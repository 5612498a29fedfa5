#pragma once

#include "platform/core/Value.h"

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// JSON text (RFC 8259) to values: arrays become Array, objects DynamicObject with their
// keys in document order (a repeated key keeps its first place and its last value),
// numbers doubles, strings texts (the empty string an empty, non-null text).
// Any JSON value may stand at the top, the literal null included. On malformed text
// ok is false and the result undefined.
namespace JSON {
Value parse(QByteArrayView utf8, bool* ok = nullptr);
Value parse(const QString& text, bool* ok = nullptr);
inline Value parse(const QByteArray& utf8, bool* ok = nullptr) { return parse(QByteArrayView(utf8), ok); }
} // namespace JSON

} // namespace platform
