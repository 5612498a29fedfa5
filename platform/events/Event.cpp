/*
 * Builds events, copies them and renders them as text. A copy is made from the constructor
 * arguments alone, so the state of a running dispatch stays with the original.
 */
#include "platform/events/Event.h"

namespace platform {

Event::Event(QString type, bool bubbles, bool cancelable)
    : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable)
{
}

Event::~Event() = default;

// The copy has no target, its phase is None and its stop and prevent flags are clear, so it can be
// sent as a new event.
std::unique_ptr<Event> Event::clone() const
{
    return std::make_unique<Event>(m_type, m_bubbles, m_cancelable);
}

QString Event::toString() const
{
    // The phase is printed as its number: an idle "complete" event with default flags ends in
    // eventPhase=0.
    return QStringLiteral("[Event type=\"%1\" bubbles=%2 cancelable=%3 eventPhase=%4]")
        .arg(m_type, m_bubbles ? QStringLiteral("true") : QStringLiteral("false"),
             m_cancelable ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(int(m_phase));
}

PropertyChangeEvent::PropertyChangeEvent(QString type, bool bubbles, bool cancelable, QString kind,
                                         QString property, Value oldValue, Value newValue, Value source)
    : Event(std::move(type), bubbles, cancelable),
      m_kind(std::move(kind)),
      m_property(std::move(property)),
      m_oldValue(std::move(oldValue)),
      m_newValue(std::move(newValue)),
      m_source(std::move(source))
{
}

std::unique_ptr<PropertyChangeEvent> PropertyChangeEvent::createUpdateEvent(const Value& source, const QString& property,
                                                                            const Value& oldValue, const Value& newValue)
{
    // The event stores copies of the values, so a shared source or shared old value stays alive as
    // long as the event does.
    return std::make_unique<PropertyChangeEvent>(PROPERTY_CHANGE, false, false, QStringLiteral("update"), property,
                                                 oldValue, newValue, source);
}

// Overridden so that copying through an Event pointer keeps the kind, the property and the three
// values.
std::unique_ptr<Event> PropertyChangeEvent::clone() const
{
    return std::make_unique<PropertyChangeEvent>(type(), bubbles(), cancelable(), m_kind, m_property, m_oldValue,
                                                 m_newValue, m_source);
}

} // namespace platform
