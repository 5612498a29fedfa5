/*
 * Keeps an ordered list over a shared Array and tells listeners what changed. Each write checks
 * its index where it takes one, alters the array and only then calls announce, so a listener that
 * reads the list sees the new state. Adding and removing single items go through addItemAt and
 * removeItemAt, so each gives one event.
 */
#include "platform/collections/ArrayList.h"

namespace platform {

ArrayList::ArrayList() : ArrayList(nullptr) {}

// Null is replaced by an empty array here and in setSource, so m_source is never null.
ArrayList::ArrayList(std::shared_ptr<Array> source)
    : m_source(source ? std::move(source) : Array::make())
{
}

const PropertyTable& ArrayList::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t;
        const ChangeNotice changed = ChangeNotice::change(CollectionEvent::COLLECTION_CHANGE);
        t.add(declareProperty<ArrayList>(QStringLiteral("length"), PropType::Int, &ArrayList::length, nullptr, changed));
        t.add(declareProperty<ArrayList>(QStringLiteral("source"), PropType::Array, &ArrayList::source,
                                         &ArrayList::setSource, changed));
        return t;
    }();
    return table;
}

Value ArrayList::get(const QString& name) const
{
    bool isIndex = false;
    int i = name.toInt(&isIndex);
    // A numeric name is settled here even when out of range: "7" on a list of three items does not
    // go on to the object's properties.
    if (isIndex)
        return getItemAt(i);
    return Object::get(name);
}

QString ArrayList::toString() const
{
    return m_source->toString();
}

void ArrayList::setSource(std::shared_ptr<Array> source)
{
    m_source = source ? std::move(source) : Array::make();
    announce(CollectionEvent::Kind::RESET, -1, {});
}

void ArrayList::addItem(const Value& item)
{
    addItemAt(item, length());
}

bool ArrayList::addItemAt(const Value& item, int index)
{
    // An index equal to the length appends: with three items, 3 is accepted and 4 is refused.
    if (index < 0 || index > length())
        return false;
    m_source->items.insert(index, item);
    announce(CollectionEvent::Kind::ADD, index, {item});
    return true;
}

Value ArrayList::getItemAt(int index) const
{
    return m_source->at(index);
}

int ArrayList::getItemIndex(const Value& item) const
{
    // The first match wins, so removeItem takes out just the first of several equal items.
    const ValueList& items = m_source->items;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].strictEquals(item))
            return int(i);
    return -1;
}

Value ArrayList::removeItemAt(int index)
{
    if (index < 0 || index >= length())
        return Value();
    Value removed = m_source->items.takeAt(index);
    announce(CollectionEvent::Kind::REMOVE, index, {removed});
    return removed;
}

Value ArrayList::setItemAt(const Value& item, int index)
{
    if (index < 0 || index >= length())
        return Value();
    Value old = m_source->items[index];
    m_source->items[index] = item;
    // Announced even if the new item equals the old one.
    announce(CollectionEvent::Kind::REPLACE, index, {item}, {old});
    return old;
}

bool ArrayList::removeItem(const Value& item)
{
    int i = getItemIndex(item);
    if (i < 0)
        return false;
    removeItemAt(i);
    return true;
}

void ArrayList::removeAll()
{
    // Clearing an empty list is silent, unlike refresh, which announces a reset in any case.
    if (m_source->items.isEmpty())
        return;
    m_source->items.clear();
    announce(CollectionEvent::Kind::RESET, -1, {});
}

void ArrayList::refresh()
{
    announce(CollectionEvent::Kind::RESET, -1, {});
}

void ArrayList::announce(const QString& kind, int location, ValueList items, ValueList oldItems)
{
    // No listener, no event object: lists nobody shows cost nothing extra.
    if (!events().hasEventListener(CollectionEvent::COLLECTION_CHANGE))
        return;
    // Replacing b by x at index 1 gives kind "replace", location 1, items {x} and old items {b}.
    // The old location is -1 for each kind.
    CollectionEvent ev(CollectionEvent::COLLECTION_CHANGE, false, false, kind, location, -1, std::move(items));
    ev.setOldItems(std::move(oldItems));
    events().dispatchEvent(ev);
}

} // namespace platform
