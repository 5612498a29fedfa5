/*
 * Describes a notice and the state it carries while being sent. Type and flags are fixed at
 * construction, while target, phase and stop flags are written by the dispatcher and read by
 * handlers. The property change variant adds what changed, from which value to which, and on what
 * source.
 */
#pragma once

#include "platform/core/Value.h"

#include <QString>

#include <memory>

namespace platform {

class Object;

// The numbers show up in Event::toString(), so changing them changes that text.
enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false);
    virtual ~Event();

    const QString& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    // The object the event was sent to, and the one whose listeners run now.
    Object* target() const { return m_target; }
    // Null outside a dispatch: the dispatcher clears it once the listeners have run, while
    // target() stays set.
    Object* currentTarget() const { return m_currentTarget; }
    EventPhase eventPhase() const { return m_phase; }

    void stopPropagation() { m_stopped = true; }
    // Sets both flags, so code that tests only isPropagationStopped() sees this stop as well. The
    // dispatcher tests the immediate flag between two listeners.
    void stopImmediatePropagation() { m_stopped = m_stoppedImmediate = true; }
    bool isPropagationStopped() const { return m_stopped; }
    bool isImmediatePropagationStopped() const { return m_stoppedImmediate; }
    // Has no effect on an event that is not cancelable, so dispatchEvent() returns true for such
    // an event whatever its handlers do.
    void preventDefault() { if (m_cancelable) m_defaultPrevented = true; }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

    virtual std::unique_ptr<Event> clone() const;
    virtual QString toString() const;

    // Set by the dispatching machinery.
    void setTarget(Object* t) { m_target = t; }
    void setCurrentTarget(Object* t) { m_currentTarget = t; }
    void setEventPhase(EventPhase p) { m_phase = p; }
    // Leaves the prevented flag alone: an event sent a second time still counts as prevented if a
    // handler said so the first time.
    void resetPropagation() { m_stopped = m_stoppedImmediate = false; }

    // Common event types.
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString CHANGE = QStringLiteral("change");

private:
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
    // Both pointers are plain addresses that keep nothing alive.
    Object* m_target = nullptr;
    Object* m_currentTarget = nullptr;
    EventPhase m_phase = EventPhase::None;
    bool m_stopped = false;
    bool m_stoppedImmediate = false;
    bool m_defaultPrevented = false;
};

// The change notice of a bindable property.
class PropertyChangeEvent : public Event {
public:
    // assignBindable() asks for listeners of this type before it builds any values, so setter and
    // event must use the same constant.
    static inline const QString PROPERTY_CHANGE = QStringLiteral("propertyChange");

    PropertyChangeEvent(QString type, bool bubbles = false, bool cancelable = false,
                        QString kind = {}, QString property = {}, Value oldValue = {},
                        Value newValue = {}, Value source = {});

    // type "propertyChange", kind "update", not bubbling, not cancelable.
    static std::unique_ptr<PropertyChangeEvent> createUpdateEvent(const Value& source, const QString& property,
                                                                  const Value& oldValue, const Value& newValue);

    const QString& kind() const { return m_kind; }
    const QString& property() const { return m_property; }
    const Value& oldValue() const { return m_oldValue; }
    const Value& newValue() const { return m_newValue; }
    const Value& source() const { return m_source; }

    std::unique_ptr<Event> clone() const override;

private:
    QString m_kind;
    QString m_property;
    // Shared objects in these three values are kept alive by the event; Qt objects are merely
    // tracked and may read as null later.
    Value m_oldValue;
    Value m_newValue;
    Value m_source;
};

} // namespace platform
