/*
 * Makes the changes of a view state on live objects and takes them back: one class writes a
 * property, the other puts items into a container. Both pair apply() with remove(), where apply()
 * keeps what remove() needs later, so the two should be given the same parent. Property targets
 * that are Qt objects, and the items themselves, are held weakly and skipped once deleted.
 */
#include "platform/components/core/ViewStates.h"

#include "platform/components/core/IVisualElementContainer.h"
#include "platform/components/core/UIComponent.h"

#include <algorithm>

namespace platform {

SetProperty::SetProperty(Object* target, QString name, Value value)
    : m_qtarget(target ? target->qobject() : nullptr), m_target(target), m_tracked(m_qtarget != nullptr),
      m_name(std::move(name)), m_value(std::move(value))
{
}

Object* SetProperty::target(UIComponent* parent) const
{
    // Tests the raw pointer, which is not cleared on deletion. A dead Qt target therefore gives
    // null at the end instead of falling back to the parent.
    if (!m_target)
        return parent;
    if (!m_tracked)
        return m_target;   // a plain object, kept alive by its owner
    return m_qtarget ? m_target : nullptr;
}

void SetProperty::apply(UIComponent* parent)
{
    Object* t = target(parent);
    if (!t)
        return;
    // Must be read before the write below replaces it; remove() restores this value.
    m_oldValue = t->get(m_name);
    t->set(m_name, m_value);
    m_applied = true;
}

void SetProperty::remove(UIComponent* parent)
{
    Object* t = target(parent);
    if (!t || !m_applied)
        return;
    t->set(m_name, m_oldValue);
    m_applied = false;
}

AddItems::AddItems(ItemsFactory factory, UIComponent* destination, Position position, UIComponent* relativeTo)
    : m_factory(std::move(factory)), m_destination(destination), m_position(position), m_relativeTo(relativeTo)
{
}

void AddItems::apply(UIComponent* parent)
{
    UIComponent* destComp = m_destination ? m_destination.data() : parent;
    auto* dest = dynamic_cast<IVisualElementContainer*>(destComp);
    if (!dest)
        return;
    // The flag is set before the factory runs, so even an empty result is final.
    if (!m_made) {
        m_made = true;
        if (m_factory)
            for (UIComponent* c : m_factory())
                m_items.append(c);
    }
    int index = dest->numElements();
    switch (m_position) {
    case Position::First: index = 0; break;
    case Position::Last: index = dest->numElements(); break;
    case Position::Before:
    case Position::After: {
        // With the relative item at 2, Before gives 2 and After gives 3. A missing one leaves the
        // end position.
        int rel = m_relativeTo ? dest->getElementIndex(m_relativeTo) : -1;
        if (rel >= 0)
            index = m_position == Position::Before ? rel : rel + 1;
        break;
    }
    }
    for (const auto& item : m_items) {
        if (!item)
            continue;
        dest->addElementAt(item, std::min(index, dest->numElements()));
        ++index;
    }
}

void AddItems::remove(UIComponent* parent)
{
    UIComponent* destComp = m_destination ? m_destination.data() : parent;
    auto* dest = dynamic_cast<IVisualElementContainer*>(destComp);
    if (!dest)
        return;
    for (const auto& item : m_items)
        if (item && dest->getElementIndex(item) >= 0)
            dest->removeElement(item);
}

} // namespace platform
