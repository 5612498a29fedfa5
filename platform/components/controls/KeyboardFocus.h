#pragma once

class QFocusEvent;

namespace platform {

// Controls draw a focus ring only for a keyboard user: the focus must have moved by Tab or
// Backtab, and the user's last input must have been a key. Qt also moves the focus "by Tab"
// when the focused widget goes away, which after a touch or a click shows no ring.
bool focusShowsRing(const QFocusEvent* e);
// Starts following the user's input; controls that draw a focus ring call it when made.
void followInputDevice();

} // namespace platform
