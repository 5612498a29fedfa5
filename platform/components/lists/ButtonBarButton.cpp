/*
 * A toggle button that hands its clicks to the bar it belongs to instead of changing its own
 * state. The bar sets the item, index and label when it creates the button, and later sets
 * `selected` to match its own selection.
 */
#include "platform/components/lists/ButtonBarButton.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/lists/ButtonBarBase.h"

namespace platform {

const Class& ButtonBarButton::staticClass()
{
    static const Class c(QStringLiteral("spark.components.ButtonBarButton"), &ToggleButton::staticClass(),
                         [] { return std::make_unique<ButtonBarButton>(); });
    return c;
}

const PropertyTable& ButtonBarButton::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&ToggleButton::staticProperties());
        t.add(propertyOf<ButtonBarButton>(
            "itemIndex", PropType::Int, [](const ButtonBarButton& b) { return b.itemIndex(); },
            [](ButtonBarButton& b, const Value& v) { b.setItemIndex(v.toInt32()); }));
        t.add(propertyOf<ButtonBarButton>(
            "data", PropType::Any, [](const ButtonBarButton& b) { return b.data(); },
            [](ButtonBarButton& b, const Value& v) { b.setData(v); }, true, QStringLiteral("dataChange")));
        return t;
    }();
    return table;
}

ButtonBarButton::ButtonBarButton(QWidget* parent) : ToggleButton(parent) {}

// The event goes out on every call, even when the new item equals the old one.
void ButtonBarButton::setData(const Value& item)
{
    m_data = item;
    dispatchSimpleEvent(QStringLiteral("dataChange"));
}

void ButtonBarButton::buttonReleased()
{
    // The pointer becomes null by itself when the bar is destroyed; a button without a bar handles
    // the click as an ordinary ToggleButton.
    if (m_bar)
        m_bar->buttonClicked(this);
    else
        ToggleButton::buttonReleased();
}

} // namespace platform
