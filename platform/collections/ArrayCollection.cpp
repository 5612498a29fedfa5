#include "platform/collections/ArrayCollection.h"

namespace platform {

ArrayCollection::ArrayCollection() : ArrayCollection(std::shared_ptr<Array>()) {}

ArrayCollection::ArrayCollection(std::shared_ptr<Array> source)
    : ArrayCollection(ArrayList::make(std::move(source)))
{
}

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
    detach();
    m_list = std::move(list);
    if (attached)
        attach();
    m_list->refresh();
}

const PropertyTable& ArrayCollection::propertyTable() const
{
    static const PropertyTable table = [] {
        PropertyTable t;
        Property length;
        length.name = QStringLiteral("length");
        length.type = PropType::Int;
        length.bindable = true;
        length.changeEvent = CollectionEvent::COLLECTION_CHANGE;
        length.getter = [](const Object& o) { return Value(static_cast<const ArrayCollection&>(o).length()); };
        t.add(std::move(length));
        Property source;
        source.name = QStringLiteral("source");
        source.type = PropType::Array;
        source.bindable = true;
        source.changeEvent = CollectionEvent::COLLECTION_CHANGE;
        source.getter = [](const Object& o) { return Value(static_cast<const ArrayCollection&>(o).source()); };
        source.setter = [](Object& o, const Value& v) {
            static_cast<ArrayCollection&>(o).setSource(v.asSharedOf<Array>());
        };
        t.add(std::move(source));
        Property list;
        list.name = QStringLiteral("list");
        list.type = PropType::Object;
        list.getter = [](const Object& o) { return Value(static_cast<const ArrayCollection&>(o).list()); };
        list.setter = [](Object& o, const Value& v) {
            static_cast<ArrayCollection&>(o).setList(v.asSharedOf<ArrayList>());
        };
        t.add(std::move(list));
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
    if (auto l = provider.asSharedOf<ArrayList>())
        return l;
    if (auto c = provider.asSharedOf<ArrayCollection>())
        return c->list();
    return nullptr;
}

} // namespace platform
