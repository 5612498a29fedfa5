#pragma once

#include "platform/events/Event.h"

namespace platform {

// What changed in a list: the kind of change, where, and the items concerned.
class CollectionEvent : public Event {
public:
    static inline const QString COLLECTION_CHANGE = QStringLiteral("collectionChange");

    struct Kind {
        static inline const QString ADD = QStringLiteral("add");
        static inline const QString REMOVE = QStringLiteral("remove");
        static inline const QString REPLACE = QStringLiteral("replace");
        static inline const QString RESET = QStringLiteral("reset");
    };

    CollectionEvent(QString type, bool bubbles = false, bool cancelable = false, QString kind = {},
                    int location = -1, int oldLocation = -1, ValueList items = {});

    const QString& kind() const { return m_kind; }
    // Index of the first item concerned; -1 for a reset.
    int location() const { return m_location; }
    int oldLocation() const { return m_oldLocation; }
    // Added or removed items; for a replace, the new item (the old one is in oldItems).
    const ValueList& items() const { return m_items; }
    const ValueList& oldItems() const { return m_oldItems; }
    void setOldItems(ValueList v) { m_oldItems = std::move(v); }

    std::unique_ptr<Event> clone() const override;
    QString toString() const override;

private:
    QString m_kind;
    int m_location;
    int m_oldLocation;
    ValueList m_items;
    ValueList m_oldItems;
};

} // namespace platform
