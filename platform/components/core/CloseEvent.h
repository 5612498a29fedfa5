#pragma once

#include "platform/events/Event.h"

namespace platform {

// A window asks to be closed ("close"); `detail` tells which control asked.
class CloseEvent : public Event {
public:
    static inline const QString CLOSE = QStringLiteral("close");

    explicit CloseEvent(QString type = CLOSE, bool bubbles = false, bool cancelable = false, int detail = -1)
        : Event(std::move(type), bubbles, cancelable), m_detail(detail)
    {
    }
    int detail() const { return m_detail; }
    std::unique_ptr<Event> clone() const override
    {
        return std::make_unique<CloseEvent>(type(), bubbles(), cancelable(), m_detail);
    }

private:
    int m_detail;
};

} // namespace platform
