/*
 * Keeps one toggle button per list item inside a horizontal group that fills the bar, and turns
 * clicks into selection changes. A changed list rebuilds the buttons, while changed labels only
 * rewrite their text. Clicks come back from the buttons through buttonClicked(), which goes
 * through commitSelection() to change the selection; showSelection() then sets the buttons from
 * selectedIndex(). Position in the group and index in the list must stay equal, because the
 * selection code uses one for the other.
 */
#include "platform/components/lists/ButtonBarBase.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ButtonBarButton.h"

namespace platform {

const Class& ButtonBarBase::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.ButtonBarBase"), &ListBase::staticClass(),
                         [] { return std::make_unique<ButtonBarBase>(); });
    return c;
}

const PropertyTable& ButtonBarBase::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&ListBase::staticProperties());
        t.add(propertyOf<ButtonBarBase>("dataGroup", PropType::Object,
                                        [](const ButtonBarBase& b) { return Value(b.dataGroup()); }));
        return t;
    }();
    return table;
}

ButtonBarBase::ButtonBarBase(QWidget* parent) : ListBase(parent), m_dataGroup(new HGroup)
{
    m_dataGroup->setId(QStringLiteral("dataGroup"));
    // The cast relies on the initializer above having created an HGroup; the member itself is
    // typed as a plain Group.
    static_cast<HGroup*>(m_dataGroup)->setGap(0);
    m_dataGroup->setPercentWidth(100);
    m_dataGroup->setPercentHeight(100);
    attachChild(m_dataGroup);
}

ButtonBarBase::~ButtonBarBase() = default;

ButtonBarButton* ButtonBarBase::buttonAt(int index) const
{
    return dynamic_cast<ButtonBarButton*>(m_dataGroup->getElementAt(index));
}

// Relabels the buttons in place, so a button disabled on its own stays disabled.
void ButtonBarBase::labelsChanged()
{
    for (int i = 0; i < length(); ++i)
        if (ButtonBarButton* b = buttonAt(i))
            b->setLabel(itemToLabel(getItemAt(i)));
}

void ButtonBarBase::itemsChanged(const CollectionEvent*)
{
    // The old buttons go; their enabled state belonged to the old items.
    while (m_dataGroup->numElements() > 0)
        delete m_dataGroup->removeElementAt(m_dataGroup->numElements() - 1);
    for (int i = 0, n = length(); i < n; ++i) {
        auto* b = new ButtonBarButton;
        b->setBar(this);
        b->setItemIndex(i);
        b->setData(getItemAt(i));
        b->setLabel(itemToLabel(getItemAt(i)));
        // Equal percents give equal shares: with no gap and no limits in the way, four buttons in
        // a 400 wide bar get 100 each, whatever their labels.
        b->setPercentWidth(100);
        b->setPercentHeight(100);
        m_dataGroup->addElement(b);
    }
    invalidateSize();
    invalidateDisplayList();
}

// With nothing selected (-1) no position matches, so every button is switched off.
void ButtonBarBase::showSelection()
{
    for (int i = 0, n = m_dataGroup->numElements(); i < n; ++i)
        if (ButtonBarButton* b = buttonAt(i))
            b->setSelected(i == selectedIndex());
}

void ButtonBarBase::buttonClicked(ButtonBarButton* button)
{
    if (!button || !button->enabled() || !enabled())
        return;
    // The position in the group is used, not the button's settable itemIndex; a button that is not
    // in the group gives a negative index and is ignored.
    const int index = m_dataGroup->getElementIndex(button);
    if (index < 0)
        return;
    if (index == selectedIndex()) {
        if (!requireSelection())
            commitSelection(NO_SELECTION, true);
        else
            showSelection();
        return;
    }
    commitSelection(index, true);
}

void ButtonBarBase::measure()
{
    setMeasuredWidth(m_dataGroup->getPreferredBoundsWidth());
    setMeasuredHeight(m_dataGroup->getPreferredBoundsHeight());
    setMeasuredMinWidth(m_dataGroup->minWidth());
    setMeasuredMinHeight(m_dataGroup->minHeight());
}

void ButtonBarBase::updateDisplayList(double unscaledWidth, double unscaledHeight)
{
    ListBase::updateDisplayList(unscaledWidth, unscaledHeight);
    m_dataGroup->setLayoutBoundsPosition(0, 0);
    m_dataGroup->setLayoutBoundsSize(unscaledWidth, unscaledHeight);
}

} // namespace platform
