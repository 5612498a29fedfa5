/*
 * Event classes that components dispatch for their life cycle, value changes and mouse input. The
 * type string selects the listeners, and the constants keep senders and listeners on the same
 * spelling. Both classes override clone so that a copy keeps its own class and data, not just the
 * base event's part.
 */
#pragma once

#include "platform/events/Event.h"

namespace platform {

// The life-cycle and value events of components.
class FlexEvent : public Event {
public:
    using Event::Event;

    static inline const QString PREINITIALIZE = QStringLiteral("preinitialize");
    static inline const QString INITIALIZE = QStringLiteral("initialize");
    static inline const QString CREATION_COMPLETE = QStringLiteral("creationComplete");
    static inline const QString UPDATE_COMPLETE = QStringLiteral("updateComplete");
    static inline const QString VALUE_COMMIT = QStringLiteral("valueCommit");
    static inline const QString CONTENT_CREATION_COMPLETE = QStringLiteral("contentCreationComplete");
    static inline const QString SHOW = QStringLiteral("show");
    static inline const QString HIDE = QStringLiteral("hide");
    static inline const QString ADD = QStringLiteral("add");
    static inline const QString REMOVE = QStringLiteral("remove");
    static inline const QString STATE_CHANGE_COMPLETE = QStringLiteral("stateChangeComplete");
    static inline const QString CURRENT_STATE_CHANGE = QStringLiteral("currentStateChange");
    static inline const QString READY = QStringLiteral("ready");

    // The copy is built from type and flags alone, so a field added to this class must be passed
    // on here too.
    std::unique_ptr<Event> clone() const override { return std::make_unique<FlexEvent>(type(), bubbles(), cancelable()); }
};

// A mouse event of the component tree ("click" bubbles).
class MouseEvent : public Event {
public:
    // Bubbles by default, unlike the index and close events, so a container can listen for clicks
    // on what it holds.
    MouseEvent(QString type, bool bubbles = true, bool cancelable = false, double localX = 0, double localY = 0)
        : Event(std::move(type), bubbles, cancelable), m_localX(localX), m_localY(localY)
    {
    }

    static inline const QString CLICK = QStringLiteral("click");
    static inline const QString MOUSE_DOWN = QStringLiteral("mouseDown");
    static inline const QString MOUSE_UP = QStringLiteral("mouseUp");

    double localX() const { return m_localX; }
    double localY() const { return m_localY; }
    std::unique_ptr<Event> clone() const override
    {
        return std::make_unique<MouseEvent>(type(), bubbles(), cancelable(), m_localX, m_localY);
    }

private:
    // Set once at construction; UIComponent fills them with the pointer position relative to the
    // dispatching widget.
    double m_localX, m_localY;
};

} // namespace platform
