#pragma once

#include "platform/collections/CollectionEvent.h"
#include "platform/core/Object.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

// An ordered list of items over a source array. The array is wrapped, not copied: the
// list and whoever holds the source see the same items. Every change made through the
// list is announced with "collectionChange".
//
// Indexes out of range change nothing: reads give undefined, writes return false or
// undefined.
class ArrayList : public EventDispatchingObject {
public:
    ArrayList();
    explicit ArrayList(std::shared_ptr<Array> source);
    static std::shared_ptr<ArrayList> make(std::shared_ptr<Array> source = nullptr)
    {
        return std::make_shared<ArrayList>(std::move(source));
    }

    QString className() const override { return QStringLiteral("mx.collections.ArrayList"); }
    static const PropertyTable& staticProperties();
    const PropertyTable& propertyTable() const override { return staticProperties(); }
    // Indexes read items, like the list's own getItemAt.
    Value get(const QString& name) const override;
    QString toString() const override;

    int length() const { return int(m_source->items.size()); }
    // The wrapped array itself. Setting it replaces the list's content (a reset).
    const std::shared_ptr<Array>& source() const { return m_source; }
    void setSource(std::shared_ptr<Array> source);

    void addItem(const Value& item);
    bool addItemAt(const Value& item, int index);
    Value getItemAt(int index) const;
    int getItemIndex(const Value& item) const;      // by strict equality; -1 if absent
    Value removeItemAt(int index);                   // the removed item
    Value setItemAt(const Value& item, int index);   // the item replaced
    bool removeItem(const Value& item);
    void removeAll();
    // A new array with the same items.
    std::shared_ptr<Array> toArray() const { return Array::make(m_source->items); }
    // Announces a reset, for changes made to the source array behind the list's back.
    void refresh();


private:
    void announce(const QString& kind, int location, ValueList items, ValueList oldItems = {});

    std::shared_ptr<Array> m_source;
};

} // namespace platform
