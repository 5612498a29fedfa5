#pragma once

#include "platform/collections/ArrayList.h"

namespace platform {

// A view over an ArrayList with the same list operations. Changes of the underlying list,
// made through this view or directly, are announced again with this view as the target.
class ArrayCollection : public EventDispatchingObject {
public:
    ArrayCollection();
    explicit ArrayCollection(std::shared_ptr<Array> source);
    explicit ArrayCollection(std::shared_ptr<ArrayList> list);
    ~ArrayCollection() override;
    static std::shared_ptr<ArrayCollection> make(std::shared_ptr<Array> source = nullptr)
    {
        return std::make_shared<ArrayCollection>(std::move(source));
    }

    QString className() const override { return QStringLiteral("mx.collections.ArrayCollection"); }
    static const PropertyTable& staticProperties();
    const PropertyTable& propertyTable() const override { return staticProperties(); }
    Value get(const QString& name) const override;
    QString toString() const override { return m_list->toString(); }

    const std::shared_ptr<ArrayList>& list() const { return m_list; }
    void setList(std::shared_ptr<ArrayList> list);
    const std::shared_ptr<Array>& source() const { return m_list->source(); }
    void setSource(std::shared_ptr<Array> source) { m_list->setSource(std::move(source)); }

    int length() const { return m_list->length(); }
    void addItem(const Value& item) { m_list->addItem(item); }
    bool addItemAt(const Value& item, int index) { return m_list->addItemAt(item, index); }
    Value getItemAt(int index) const { return m_list->getItemAt(index); }
    int getItemIndex(const Value& item) const { return m_list->getItemIndex(item); }
    Value removeItemAt(int index) { return m_list->removeItemAt(index); }
    Value setItemAt(const Value& item, int index) { return m_list->setItemAt(item, index); }
    bool removeItem(const Value& item) { return m_list->removeItem(item); }
    void removeAll() { m_list->removeAll(); }
    std::shared_ptr<Array> toArray() const { return m_list->toArray(); }
    void refresh() { m_list->refresh(); }

    // The first registration attaches the view to its list.
    void addEventListener(const QString& type, const Listener& listener, bool useCapture = false, int priority = 0,
                          bool weakRef = false) override
    {
        attach();
        EventDispatchingObject::addEventListener(type, listener, useCapture, priority, weakRef);
    }

private:
    void attach();
    void detach();

    std::shared_ptr<ArrayList> m_list;
    // Held here, registered weakly on the list: the list never calls into a dead view.
    // Registered only once someone listens to this view: a collection nobody watches (a
    // record's empty list) costs no listener table on its list.
    Listener m_relay;
    bool m_attached = false;
};

// The item list a data provider stands for: the list itself, or the list under a collection.
std::shared_ptr<ArrayList> listOf(const Value& provider);

} // namespace platform
