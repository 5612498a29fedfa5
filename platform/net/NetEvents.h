#pragma once

#include "platform/events/Event.h"

namespace platform {

// The HTTP status of a load, sent before "complete" or "ioError" whenever a reply came.
class HTTPStatusEvent : public Event {
public:
    static inline const QString HTTP_STATUS = QStringLiteral("httpStatus");
    explicit HTTPStatusEvent(QString type, bool bubbles = false, bool cancelable = false, int status = 0)
        : Event(std::move(type), bubbles, cancelable), m_status(status) {}
    int status() const { return m_status; }
    std::unique_ptr<Event> clone() const override
    {
        return std::make_unique<HTTPStatusEvent>(type(), bubbles(), cancelable(), m_status);
    }

private:
    int m_status;
};

// A failed load: no connection, a broken transfer, or a status outside 200-299.
class IOErrorEvent : public Event {
public:
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    explicit IOErrorEvent(QString type, bool bubbles = false, bool cancelable = false, QString text = {})
        : Event(std::move(type), bubbles, cancelable), m_text(std::move(text)) {}
    const QString& text() const { return m_text; }
    std::unique_ptr<Event> clone() const override
    {
        return std::make_unique<IOErrorEvent>(type(), bubbles(), cancelable(), m_text);
    }

private:
    QString m_text;
};

} // namespace platform
