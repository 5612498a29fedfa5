/*
 * Carries the kind, place and items of one list change, and copies itself so that a collection
 * view can dispatch the change again.
 */
#include "platform/collections/CollectionEvent.h"

namespace platform {

CollectionEvent::CollectionEvent(QString type, bool bubbles, bool cancelable, QString kind, int location,
                                 int oldLocation, ValueList items)
    : Event(std::move(type), bubbles, cancelable),
      m_kind(std::move(kind)),
      m_location(location),
      m_oldLocation(oldLocation),
      m_items(std::move(items))
{
}

std::unique_ptr<Event> CollectionEvent::clone() const
{
    auto e = std::make_unique<CollectionEvent>(type(), bubbles(), cancelable(), m_kind, m_location, m_oldLocation,
                                               m_items);
    // The constructor takes no old items, so they are copied separately; without this a relayed
    // replace would lose the replaced item.
    e->m_oldItems = m_oldItems;
    return e;
}

QString CollectionEvent::toString() const
{
    return QStringLiteral("[CollectionEvent kind=\"%1\" location=%2 items=%3]")
        .arg(m_kind)
        .arg(m_location)
        .arg(m_items.size());
}

} // namespace platform
