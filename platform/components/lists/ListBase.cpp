/*
 * Keeps the item list, the label rules and the selection, and leaves showing them to derived
 * classes. A new provider and a change inside the current one take the same path: work out the
 * index to select, let itemsChanged() rebuild the view, then call commitSelection(). That method
 * alone writes m_selectedIndex and m_selectedItem, so the two stay a pair. While there is no item
 * list, a requested selection waits in m_pendingIndex or m_pendingItem, of which at most one is
 * set.
 */
#include "platform/components/lists/ListBase.h"

#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"
#include "platform/collections/CollectionEvent.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/core/PropertyHelpers.h"

namespace platform {

const Class& ListBase::staticClass()
{
    // No factory is given, since the class has pure virtual methods and cannot be created itself.
    static const Class c(QStringLiteral("spark.components.supportClasses.ListBase"),
                         &SkinnableComponent::staticClass(), nullptr);
    return c;
}

const PropertyTable& ListBase::staticProperties()
{
    using C = ListBase;
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        // The selection is announced by both: a choice of the user also sends "change".
        const QStringList commit = {FlexEvent::VALUE_COMMIT, Event::CHANGE};
        t.add(propertyOf<C>("dataProvider", PropType::Any, [](const C& c) { return c.dataProvider(); },
                            [](C& c, const Value& v) { c.setDataProvider(v); }, true));
        t.add(propertyOf<C>("labelField", PropType::String, [](const C& c) { return c.labelField(); },
                            [](C& c, const Value& v) { c.setLabelField(v.toStringOrNull()); }));
        t.add(propertyOf<C>("labelFunction", PropType::Any, [](const C& c) { return c.labelFunction(); },
                            [](C& c, const Value& v) { c.setLabelFunction(v); }));
        t.add(propertyOf<C>("requireSelection", PropType::Boolean, [](const C& c) { return c.requireSelection(); },
                            [](C& c, const Value& v) { c.setRequireSelection(v.toBoolean()); }));
        t.add(propertyOf<C>("selectedIndex", PropType::Int, [](const C& c) { return c.selectedIndex(); },
                            [](C& c, const Value& v) { c.setSelectedIndex(v.toInt32()); }, true, commit));
        t.add(propertyOf<C>("selectedItem", PropType::Any, [](const C& c) { return c.selectedItem(); },
                            [](C& c, const Value& v) { c.setSelectedItem(v); }, true, commit));
        t.add(propertyOf<C>("length", PropType::Int, [](const C& c) { return c.length(); }));
        return t;
    }();
    return table;
}

ListBase::ListBase(QWidget* parent) : SkinnableComponent(parent)
{
    // The provider holds this listener weakly, so the member keeps it alive; it is also what
    // detachProvider() needs to remove it.
    m_collectionListener = makeListener([this](Event& e) { onCollectionChange(e); });
}

ListBase::~ListBase()
{
    // The listener captures this object, so it must be off the provider before the object is gone.
    detachProvider();
}

// Works on the current m_dataProvider, so it must run before that is replaced. A provider that
// dispatches no events is left alone.
void ListBase::detachProvider()
{
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_dataProvider.asObject()))
        d->removeEventListener(CollectionEvent::COLLECTION_CHANGE, m_collectionListener);
}

// ---- the item list ----

void ListBase::setDataProvider(const Value& provider)
{
    // Giving the same provider again changes nothing, and the selection stays.
    if (provider.strictEquals(m_dataProvider))
        return;
    const Value old = m_dataProvider;
    detachProvider();
    m_dataProvider = provider.isUndefined() ? Value::null() : provider;
    m_items = listOf(m_dataProvider);
    // Weak: the item list must not keep a control alive.
    if (m_items)
        if (auto* d = dynamic_cast<IEventDispatcher*>(m_dataProvider.asObject()))
            d->addEventListener(CollectionEvent::COLLECTION_CHANGE, m_collectionListener, false, 0, true);

    int index = NO_SELECTION;
    if (m_items) {
        // A waiting item or index wins over the derived class's default and is used once. If the
        // new provider yields no item list, the request goes on waiting.
        if (m_pendingItem)
            index = m_items->getItemIndex(*m_pendingItem);
        else if (m_pendingIndex)
            index = *m_pendingIndex;
        else
            index = selectionForNewList();
        m_pendingIndex.reset();
        m_pendingItem.reset();
    }
    itemsChanged(nullptr);
    // The previous list's selection means nothing in this one.
    if (index < 0 || index >= length())
        index = m_requireSelection && length() > 0 ? 0 : NO_SELECTION;
    // With requireSelection the first item is picked above, not left to commitSelection(), which
    // would keep the old index if the new list had the same item there.
    commitSelection(index, false);
    if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyPropertyChange(QStringLiteral("dataProvider"), old, m_dataProvider);
}

int ListBase::length() const
{
    return m_items ? m_items->length() : 0;
}

Value ListBase::getItemAt(int index) const
{
    return m_items ? m_items->getItemAt(index) : Value();
}

void ListBase::onCollectionChange(Event& e)
{
    const auto* ce = dynamic_cast<const CollectionEvent*>(&e);
    // Must come before commitSelection(), as it starts from the old selection. Rows that
    // itemsChanged() assigns still see the old index; commitSelection() corrects them through
    // showSelection().
    const int index = selectionAfter(ce);
    itemsChanged(ce);
    commitSelection(index, false);
}

// With item 4 selected, adding 2 items at 1 gives 6, removing 2 at 1 gives 2, and removing 2 at 3
// clears the selection because item 4 itself went.
int ListBase::selectionAfter(const CollectionEvent* e) const
{
    if (m_selectedIndex == NO_SELECTION || !m_items)
        return NO_SELECTION;
    int index = m_selectedIndex;
    if (e && e->location() >= 0) {
        const int n = int(e->items().size());
        if (e->kind() == CollectionEvent::Kind::ADD) {
            if (index >= e->location())
                index += n;
        } else if (e->kind() == CollectionEvent::Kind::REMOVE) {
            if (index >= e->location() + n)
                index -= n;
            else if (index >= e->location())
                return NO_SELECTION;
        }
    }
    // By position first, so that equal items keep the one chosen; by identity otherwise.
    if (index < length() && getItemAt(index).strictEquals(m_selectedItem))
        return index;
    // Reached when the item is no longer at the expected place, for example after a reorder or a
    // replacement; an item that is gone ends up as no selection.
    return m_items->getItemIndex(m_selectedItem);
}

// ---- labels ----

void ListBase::setLabelField(const QString& field)
{
    if (field == m_labelField)
        return;
    m_labelField = field;
    labelsChanged();
}

void ListBase::setLabelFunction(const Value& fn)
{
    if (fn.strictEquals(m_labelFunction))
        return;
    m_labelFunction = fn.isUndefined() ? Value::null() : fn;
    labelsChanged();
}

QString ListBase::itemToLabel(const Value& item) const
{
    // The function is tried before the null check, so it is also called for null items and can
    // give them a text.
    if (m_labelFunction.isFunction())
        return m_labelFunction.call(Value::null(), {item}).toString();
    if (item.isNullish())
        return QString();
    if (const Object* o = item.asObject()) {
        // An item without the field falls through to its own text, while a field that is null
        // gives an empty label.
        if (!m_labelField.isEmpty() && o->has(m_labelField)) {
            const Value v = o->get(m_labelField);
            return v.isNullish() ? QString() : v.toString();
        }
    }
    return item.toString();
}

// ---- selection ----

void ListBase::setRequireSelection(bool on)
{
    if (on == m_requireSelection)
        return;
    m_requireSelection = on;
    // Without items nothing is selected yet; setDataProvider() or the next collection change does
    // it. Turning the rule off leaves the selection as it is.
    if (on && m_selectedIndex == NO_SELECTION && length() > 0)
        commitSelection(0, false);
}

int ListBase::selectedIndex() const
{
    // A waiting index reads back as it was set, even if it proves out of range later. A waiting
    // item does not show up here, as its index is unknown without a list.
    if (!m_items && m_pendingIndex)
        return *m_pendingIndex;
    return m_selectedIndex;
}

Value ListBase::selectedItem() const
{
    if (!m_items && m_pendingItem)
        return *m_pendingItem;
    return m_selectedItem;
}

void ListBase::setSelectedIndex(int index)
{
    if (!m_items) {
        // The latest request replaces an earlier one of either kind. No event is sent until a list
        // arrives.
        m_pendingItem.reset();
        m_pendingIndex = index;
        return;
    }
    commitSelection(index, false);
}

void ListBase::setSelectedItem(const Value& item)
{
    if (!m_items) {
        m_pendingIndex.reset();
        // A null item withdraws the request, so a new list starts with its default selection.
        if (item.isNullish())
            m_pendingItem.reset();
        else
            m_pendingItem = item;
        return;
    }
    commitSelection(item.isNullish() ? NO_SELECTION : m_items->getItemIndex(item), false);
}

// The path for selection changes by user and code alike. A caller that passes false for `show` has
// to update the view itself.
bool ListBase::commitSelection(int index, bool byUser, bool show)
{
    const int n = length();
    if (index < 0 || index >= n)
        index = NO_SELECTION;
    if (index == NO_SELECTION && m_requireSelection && n > 0) {
        // Keep the current item while it stands where it was; else the first.
        const bool kept = m_selectedIndex >= 0 && m_selectedIndex < n
                          && getItemAt(m_selectedIndex).strictEquals(m_selectedItem);
        // With 3 items and item 2 selected, a request for 7 keeps 2; if another item now stands at
        // 2, the first is taken.
        index = kept ? m_selectedIndex : 0;
    }
    const Value item = index == NO_SELECTION ? Value::null() : getItemAt(index);
    const int oldIndex = m_selectedIndex;
    // The same index with a different item also counts as a change, as when a new list starts at 0
    // like the old one.
    const bool changed = index != oldIndex || !item.strictEquals(m_selectedItem);
    if (changed && byUser && hasEventListener(IndexChangeEvent::CHANGING)) {
        // Sent before the fields are written, so listeners still read the old selection. If one
        // cancels, showSelection() puts the rows back to it.
        IndexChangeEvent changing(IndexChangeEvent::CHANGING, false, true, oldIndex, index);
        dispatchEvent(changing);
        if (changing.isDefaultPrevented()) {
            if (show)
                showSelection();
            return false;
        }
    }
    // Stored and shown before the events below, so their listeners find the new selection. Rows
    // are refreshed even without a change, since they may have been given other items.
    m_selectedIndex = index;
    m_selectedItem = item;
    if (show)
        showSelection();
    if (!changed)
        return false;
    if (byUser) {
        IndexChangeEvent change(IndexChangeEvent::CHANGE, false, false, oldIndex, index);
        dispatchEvent(change);
    }
    FlexEvent commit(FlexEvent::VALUE_COMMIT);
    dispatchEvent(commit);
    return true;
}

} // namespace platform
