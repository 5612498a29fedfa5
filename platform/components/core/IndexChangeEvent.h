/*
 * Carries the old and new position of a selection change to listeners. Both can be rewritten after
 * construction, and clone copies the values they hold at that moment.
 */
#pragma once

#include "platform/events/Event.h"

namespace platform {

// A change of the selected position of a list-like control ("change", "changing", "caretChange").
class IndexChangeEvent : public Event {
public:
    static inline const QString CHANGE = QStringLiteral("change");
    static inline const QString CHANGING = QStringLiteral("changing");
    static inline const QString CARET_CHANGE = QStringLiteral("caretChange");

    // Both positions default to -1, which cannot be a valid index, so an event built from a type
    // alone names no item.
    explicit IndexChangeEvent(QString type, bool bubbles = false, bool cancelable = false, int oldIndex = -1,
                              int newIndex = -1)
        : Event(std::move(type), bubbles, cancelable), m_oldIndex(oldIndex), m_newIndex(newIndex)
    {
    }

    int oldIndex() const { return m_oldIndex; }
    int newIndex() const { return m_newIndex; }
    void setOldIndex(int i) { m_oldIndex = i; }
    void setNewIndex(int i) { m_newIndex = i; }

    std::unique_ptr<Event> clone() const override
    {
        return std::make_unique<IndexChangeEvent>(type(), bubbles(), cancelable(), m_oldIndex, m_newIndex);
    }

private:
    int m_oldIndex;
    int m_newIndex;
};

} // namespace platform
