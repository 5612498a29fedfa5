/*
 * Holds one screen's title, data and action bar content, and has the navigator refresh its bar
 * when the bar-related values are set on the active view. Content items wait under a hidden widget
 * inside the view until a bar borrows them, and return there afterwards. Data takes a separate
 * path: it is announced by an event and does not touch the bar.
 */
#include "platform/components/navigation/View.h"

#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/FlexGlobals.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/navigation/ActionBar.h"
#include "platform/components/navigation/ViewNavigator.h"

namespace platform {

const Class& View::staticClass()
{
    static const Class c(QStringLiteral("spark.components.View"), &SkinnableContainer::staticClass(),
                         [] { return std::make_unique<View>(); });
    return c;
}

const PropertyTable& View::staticProperties()
{
    using C = View;
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableContainer::staticProperties());
        t.add(propertyOf<C>("title", PropType::String, [](const C& c) { return c.title(); },
                            [](C& c, const Value& v) { c.setTitle(v.toStringOrNull()); }, true));
        t.add(propertyOf<C>("actionBarVisible", PropType::Boolean, [](const C& c) { return c.actionBarVisible(); },
                            [](C& c, const Value& v) { c.setActionBarVisible(v.toBoolean()); }, true));
        t.add(propertyOf<C>("data", PropType::Any, [](const C& c) { return c.data(); },
                            [](C& c, const Value& v) { c.setData(v); }, true, DATA_CHANGE));
        // This property and the next have no setter, so property access can only read them.
        t.add(propertyOf<C>("navigator", PropType::Object,
                            [](const C& c) { return Value(c.navigator()); }));
        t.add(propertyOf<C>("parentApplication", PropType::Object,
                            [](const C& c) { return Value::tracked(c.parentApplication()); }));
        return t;
    }();
    return table;
}

View::View(QWidget* parent) : SkinnableContainer(parent)
{
    // As a child of the view, the parking widget is destroyed with it, along with the items
    // waiting there. Being hidden, it keeps them from showing inside the view.
    m_parking = new QWidget(this);
    m_parking->hide();
}

View::~View() = default;

void View::tellNavigator()
{
    // An inactive view just stores its values, so it cannot disturb the bar of the view on show.
    // The pointer is null before a navigator is set and after it is destroyed.
    if (m_navigator && m_navigator->activeView() == this)
        m_navigator->updateActionBar();
}

void View::setTitle(const QString& title)
{
    if (assignProperty(QStringLiteral("title"), m_title, title))
        tellNavigator();
}

void View::setActionBarVisible(bool visible)
{
    if (assignProperty(QStringLiteral("actionBarVisible"), m_actionBarVisible, visible))
        tellNavigator();
}

void View::setNavigationContent(const QList<UIComponent*>& items)
{
    // Parking comes before the navigator is told, so that a group taking a new item records the
    // parking widget as its home. The other two content setters rely on the same order.
    m_navigationContent = parkComponents(items, m_parking);
    tellNavigator();
}

void View::setActionContent(const QList<UIComponent*>& items)
{
    m_actionContent = parkComponents(items, m_parking);
    tellNavigator();
}

void View::setTitleContent(const QList<UIComponent*>& items)
{
    m_titleContent = parkComponents(items, m_parking);
    tellNavigator();
}

void View::setData(const Value& data)
{
    // Stored before the event goes out, so a listener that calls data() gets the new value.
    m_data = data;
    if (hasEventListener(DATA_CHANGE)) {
        FlexEvent e(DATA_CHANGE);
        dispatchEvent(e);
    }
}

ViewNavigator* View::navigator() const { return m_navigator; }

// Only stores the pointer; the bar is not refreshed from here.
void View::setNavigator(ViewNavigator* navigator) { m_navigator = navigator; }

Object* View::parentApplication() const { return FlexGlobals::topLevelApplication(); }

} // namespace platform
