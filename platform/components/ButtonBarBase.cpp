/*
 * Builds one button per provider item and keeps a selected index and item in step with them. A new
 * provider or a "collectionChange" event rebuilds the buttons and then settles the selection.
 * Setters, clicks and list changes all end in commitSelection, which corrects the index, stores it
 * with its item, marks the buttons through showSelection and dispatches the events. rebuildButtons
 * does not mark the selected button itself, so showSelection has to run after it.
 */
#include "platform/components/ButtonBarBase.h"

#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/ButtonBarButton.h"
#include "platform/components/FlexEvent.h"
#include "platform/components/GroupBase.h"
#include "platform/components/IndexChangeEvent.h"
#include "platform/components/PropertyHelpers.h"

namespace platform {

const Class& ButtonBarBase::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.ButtonBarBase"), &SkinnableComponent::staticClass(),
                         [] { return std::make_unique<ButtonBarBase>(); });
    return c;
}

const PropertyTable& ButtonBarBase::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        const QString commit = FlexEvent::VALUE_COMMIT;
        t.add(propertyOf<ButtonBarBase>(
            "dataProvider", PropType::Any, [](const ButtonBarBase& b) { return b.dataProvider(); },
            [](ButtonBarBase& b, const Value& v) { b.setDataProvider(v); }, true));
        t.add(propertyOf<ButtonBarBase>(
            "labelField", PropType::String, [](const ButtonBarBase& b) { return b.labelField(); },
            [](ButtonBarBase& b, const Value& v) { b.setLabelField(v.toStringOrNull()); }));
        t.add(propertyOf<ButtonBarBase>(
            "labelFunction", PropType::Any, [](const ButtonBarBase& b) { return b.labelFunction(); },
            [](ButtonBarBase& b, const Value& v) { b.setLabelFunction(v); }));
        t.add(propertyOf<ButtonBarBase>(
            "requireSelection", PropType::Boolean, [](const ButtonBarBase& b) { return b.requireSelection(); },
            [](ButtonBarBase& b, const Value& v) { b.setRequireSelection(v.toBoolean()); }));
        // Both selection properties name "valueCommit" as their change event, because
        // commitSelection dispatches it for changes made by code as well as by the user.
        t.add(propertyOf<ButtonBarBase>(
            "selectedIndex", PropType::Int, [](const ButtonBarBase& b) { return b.selectedIndex(); },
            [](ButtonBarBase& b, const Value& v) { b.setSelectedIndex(v.toInt32()); }, true, commit));
        t.add(propertyOf<ButtonBarBase>(
            "selectedItem", PropType::Any, [](const ButtonBarBase& b) { return b.selectedItem(); },
            [](ButtonBarBase& b, const Value& v) { b.setSelectedItem(v); }, true, commit));
        t.add(propertyOf<ButtonBarBase>("dataGroup", PropType::Object,
                                        [](const ButtonBarBase& b) { return Value(b.dataGroup()); }));
        return t;
    }();
    return table;
}

ButtonBarBase::ButtonBarBase(QWidget* parent) : SkinnableComponent(parent), m_dataGroup(new HGroup)
{
    m_dataGroup->setId(QStringLiteral("dataGroup"));
    static_cast<HGroup*>(m_dataGroup)->setGap(0);
    m_dataGroup->setPercentWidth(100);
    m_dataGroup->setPercentHeight(100);
    attachChild(m_dataGroup);
    // Kept in a member because the provider holds it only weakly, and because removal needs the
    // same listener that was added.
    m_collectionListener = makeListener([this](Event&) { collectionChanged(); });
}

ButtonBarBase::~ButtonBarBase()
{
    // The listener captures this bar, so it leaves the provider before the bar is gone. A provider
    // that dispatches no events fails the cast and is skipped.
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_dataProvider.asObject()))
        d->removeEventListener(QStringLiteral("collectionChange"), m_collectionListener);
}

int ButtonBarBase::length() const
{
    return m_list ? m_list->length() : 0;
}

ButtonBarButton* ButtonBarBase::buttonAt(int index) const
{
    // Gives null for an element that is not a ButtonBarButton, so callers test the result.
    return dynamic_cast<ButtonBarButton*>(m_dataGroup->getElementAt(index));
}

QString ButtonBarBase::itemToLabel(const Value& item) const
{
    // The label function comes first and is called even for a null item. Without one, an item
    // whose label field holds "Day" shows "Day", one whose field is null shows an empty label, and
    // one that lacks the field shows its own toString().
    if (m_labelFunction.isFunction())
        return m_labelFunction.call(Value::null(), {item}).toString();
    if (item.isNullish())
        return QString();
    if (const Object* o = item.asObject()) {
        if (!m_labelField.isEmpty() && o->has(m_labelField)) {
            const Value v = o->get(m_labelField);
            return v.isNullish() ? QString() : v.toString();
        }
    }
    return item.toString();
}

void ButtonBarBase::setDataProvider(const Value& list)
{
    // Setting the same provider again does nothing; changes to its content arrive through the
    // collection listener.
    if (list.strictEquals(m_dataProvider))
        return;
    // Kept for two uses: the listener must leave the old provider, and the property notice below
    // reports the old value.
    const Value old = m_dataProvider;
    if (auto* d = dynamic_cast<IEventDispatcher*>(old.asObject()))
        d->removeEventListener(QStringLiteral("collectionChange"), m_collectionListener);
    m_dataProvider = list.isUndefined() ? Value::null() : list;
    m_list = listOf(m_dataProvider);
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_dataProvider.asObject()))
        d->addEventListener(QStringLiteral("collectionChange"), m_collectionListener, false, 0, true);
    rebuildButtons();
    // A new list starts from its first item (or none); it is not the user's choice.
    m_selectedIndex = NO_SELECTION;
    // With the selection cleared first, commitSelection sees item 0 as a change, so a required
    // selection sends "valueCommit" even if index 0 was selected in the old list.
    m_selectedItem = Value::null();
    commitSelection(m_requireSelection && length() > 0 ? 0 : NO_SELECTION, false);
    showSelection();
    // Comes last, so that whoever reacts to it finds the new buttons and selection in place.
    notifyPropertyChange(QStringLiteral("dataProvider"), old, m_dataProvider);
}

void ButtonBarBase::setLabelField(const QString& field)
{
    if (field == m_labelField)
        return;
    m_labelField = field;
    // Only the texts change. The buttons are kept, and with them their enabled state and the
    // selection.
    for (int i = 0; i < length(); ++i)
        if (ButtonBarButton* b = buttonAt(i))
            b->setLabel(itemToLabel(m_list->getItemAt(i)));
}

void ButtonBarBase::setLabelFunction(const Value& fn)
{
    // Not compared with the present function, so setting the same one again refreshes the labels.
    m_labelFunction = fn.isUndefined() ? Value::null() : fn;
    for (int i = 0; i < length(); ++i)
        if (ButtonBarButton* b = buttonAt(i))
            b->setLabel(itemToLabel(m_list->getItemAt(i)));
}

void ButtonBarBase::setRequireSelection(bool on)
{
    if (on == m_requireSelection)
        return;
    m_requireSelection = on;
    // Switching on selects the first item at once if nothing is selected. Switching off leaves the
    // selection as it is.
    if (on && m_selectedIndex == NO_SELECTION && length() > 0)
        commitSelection(0, false);
}

void ButtonBarBase::rebuildButtons()
{
    // The old buttons go; their enabled state belonged to the old items.
    while (m_dataGroup->numElements() > 0)
        delete m_dataGroup->removeElementAt(m_dataGroup->numElements() - 1);
    // Item i becomes element i of the group; buttonAt, showSelection and buttonClicked rely on
    // this match.
    for (int i = 0, n = length(); i < n; ++i) {
        auto* b = new ButtonBarButton;
        b->setBar(this);
        b->setItemIndex(i);
        b->setData(m_list->getItemAt(i));
        b->setLabel(itemToLabel(m_list->getItemAt(i)));
        b->setPercentWidth(100);
        b->setPercentHeight(100);
        m_dataGroup->addElement(b);
    }
    invalidateSize();
    invalidateDisplayList();
}

void ButtonBarBase::collectionChanged()
{
    rebuildButtons();
    // The selection follows the item, not the position: with a, b, c and b selected, inserting x
    // in front moves the index from 1 to 2. Without a list nothing can be selected, so m_list is
    // not touched when it is null.
    int index = m_selectedIndex == NO_SELECTION ? NO_SELECTION : m_list->getItemIndex(m_selectedItem);
    // The selected item has left the list. Choosing 0 here keeps commitSelection from falling back
    // to the old index, which may now lie past the end.
    if (index == NO_SELECTION && m_requireSelection && length() > 0)
        index = 0;
    commitSelection(index, false);
    showSelection();
}

Value ButtonBarBase::selectedItem() const
{
    return m_selectedItem;
}

void ButtonBarBase::setSelectedIndex(int index)
{
    commitSelection(index, false);
}

void ButtonBarBase::setSelectedItem(const Value& item)
{
    // An item that is not in the list counts as no selection. If a selection is required,
    // commitSelection then keeps the current one.
    commitSelection(m_list && !item.isNullish() ? m_list->getItemIndex(item) : NO_SELECTION, false);
}

// Returns whether the index or the item changed. Events are sent only in that case, and "change"
// only when byUser is set.
bool ButtonBarBase::commitSelection(int index, bool byUser)
{
    if (index < 0 || index >= length())
        index = NO_SELECTION;
    // A required selection cannot be emptied while there are items: with index 2 selected, asking
    // for -1 or 99 stays at 2.
    if (index == NO_SELECTION && m_requireSelection && length() > 0)
        index = m_selectedIndex == NO_SELECTION ? 0 : m_selectedIndex;
    const Value item = index == NO_SELECTION ? Value::null() : m_list->getItemAt(index);
    const int oldIndex = m_selectedIndex;
    // The index alone is not enough. If the selected first item is replaced and a selection is
    // required, the index is 0 before and after, but the item differs.
    const bool changed = index != m_selectedIndex || !item.strictEquals(m_selectedItem);
    // Stored before any event goes out, so listeners read the new selection.
    m_selectedIndex = index;
    m_selectedItem = item;
    // Runs even when nothing changed, since the buttons may have just been rebuilt.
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

void ButtonBarBase::showSelection()
{
    for (int i = 0, n = m_dataGroup->numElements(); i < n; ++i)
        if (ButtonBarButton* b = buttonAt(i))
            b->setSelected(i == m_selectedIndex);
}

void ButtonBarBase::buttonClicked(ButtonBarButton* button)
{
    if (!button || !button->enabled() || !enabled())
        return;
    // The position in the group is taken as the item index; a button that is no longer in the
    // group is ignored.
    const int index = m_dataGroup->getElementIndex(button);
    if (index < 0)
        return;
    // A click on the selected button clears the selection when none is required. Otherwise the
    // mark is just set again, without an event.
    if (index == m_selectedIndex) {
        if (!m_requireSelection)
            commitSelection(NO_SELECTION, true);
        else
            showSelection();
        return;
    }
    commitSelection(index, true);
}

void ButtonBarBase::measure()
{
    // The bar has no size of its own: it takes the group's, and the group later fills the whole
    // bar.
    setMeasuredWidth(m_dataGroup->getPreferredBoundsWidth());
    setMeasuredHeight(m_dataGroup->getPreferredBoundsHeight());
    setMeasuredMinWidth(m_dataGroup->minWidth());
    setMeasuredMinHeight(m_dataGroup->minHeight());
}

void ButtonBarBase::updateDisplayList(double unscaledWidth, double unscaledHeight)
{
    SkinnableComponent::updateDisplayList(unscaledWidth, unscaledHeight);
    m_dataGroup->setLayoutBoundsPosition(0, 0);
    m_dataGroup->setLayoutBoundsSize(unscaledWidth, unscaledHeight);
}

} // namespace platform
