/*
 * Wraps an ArrayList and announces its changes again from the view's own dispatcher. A change
 * travels from the list's announce to the relay listener, which dispatches a copy here. The relay
 * joins the list at the first addEventListener call on the view, and setList moves it from the old
 * list to the new one. With listOf, components accept either a list or a collection as their
 * provider.
 */
#include "platform/collections/ArrayCollection.h"

namespace platform {

ArrayCollection::ArrayCollection() : ArrayCollection(std::shared_ptr<Array>()) {}

ArrayCollection::ArrayCollection(std::shared_ptr<Array> source)
    : ArrayCollection(ArrayList::make(std::move(source)))
{
}

// A null list becomes an empty one, so m_list is never null and the forwarding methods use it
// unchecked.
ArrayCollection::ArrayCollection(std::shared_ptr<ArrayList> list)
    : m_list(list ? std::move(list) : ArrayList::make())
{
    m_relay = makeListener([this](Event& e) {
        if (!events().hasEventListener(e.type()))
            return;
        auto copy = e.clone();
        events().dispatchEvent(*copy);
    });
}

ArrayCollection::~ArrayCollection()
{
    detach();
}

void ArrayCollection::attach()
{
    if (m_attached)
        return;
    m_attached = true;
    m_list->addEventListener(CollectionEvent::COLLECTION_CHANGE, m_relay, false, 0, true);
}

void ArrayCollection::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    m_list->removeEventListener(CollectionEvent::COLLECTION_CHANGE, m_relay);
}

void ArrayCollection::setList(std::shared_ptr<ArrayList> list)
{
    if (!list || list == m_list)
        return;
    const bool attached = m_attached;
    // Must run while m_list is still the old list, or the relay would stay registered there.
    detach();
    m_list = std::move(list);
    if (attached)
        attach();
    m_list->refresh();
}

const PropertyTable& ArrayCollection::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t;
        using C = ArrayCollection;
        const ChangeNotice changed = ChangeNotice::change(CollectionEvent::COLLECTION_CHANGE);
        t.add(declareProperty<C>(QStringLiteral("length"), PropType::Int, &C::length, nullptr, changed));
        t.add(declareProperty<C>(QStringLiteral("source"), PropType::Array, &C::source, &C::setSource, changed));
        t.add(declareProperty<C>(QStringLiteral("list"), PropType::Object, &C::list, &C::setList));
        return t;
    }();
    return table;
}

Value ArrayCollection::get(const QString& name) const
{
    bool isIndex = false;
    int i = name.toInt(&isIndex);
    if (isIndex)
        return getItemAt(i);
    return Object::get(name);
}

std::shared_ptr<ArrayList> listOf(const Value& provider)
{
    // A provider of another type gives null, which the components treat as having no items.
    if (auto l = provider.asSharedOf<ArrayList>())
        return l;
    if (auto c = provider.asSharedOf<ArrayCollection>())
        return c->list();
    return nullptr;
}

} // namespace platform
