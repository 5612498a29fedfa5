/*
 * Supplies what navigators share: a title, the scripted properties and the search for an enclosing
 * navigator. The base has no active view of its own; derived navigators override activeView and
 * may extend setTitle.
 */
#include "platform/components/navigation/ViewNavigatorBase.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/navigation/View.h"

namespace platform {

const Class& ViewNavigatorBase::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.ViewNavigatorBase"),
                         &UIComponent::staticClass(), [] { return std::make_unique<ViewNavigatorBase>(); });
    return c;
}

const PropertyTable& ViewNavigatorBase::staticProperties()
{
    using C = ViewNavigatorBase;
    static const PropertyTable table = [] {
        PropertyTable t(&UIComponent::staticProperties());
        // The setter calls the virtual setTitle, so assigning the property on a ViewNavigator also
        // refreshes its action bar.
        t.add(propertyOf<C>("title", PropType::String, [](const C& c) { return c.title(); },
                            [](C& c, const Value& v) { c.setTitle(v.toStringOrNull()); }, true));
        // Registered without a setter; the getter is virtual and gives null on the plain base.
        t.add(propertyOf<C>("activeView", PropType::Object,
                            [](const C& c) { return Value(c.activeView()); }));
        return t;
    }();
    return table;
}

ViewNavigatorBase::ViewNavigatorBase(QWidget* parent) : UIComponent(parent) {}

ViewNavigatorBase::~ViewNavigatorBase() = default;

void ViewNavigatorBase::setTitle(const QString& title) { assignProperty(QStringLiteral("title"), m_title, title); }

ViewNavigatorBase* ViewNavigatorBase::parentNavigator() const
{
    // Starts at the parent, so a navigator never finds itself, and stops at the nearest match.
    for (UIComponent* p = eventParent(); p; p = p->eventParent())
        if (auto* n = dynamic_cast<ViewNavigatorBase*>(p))
            return n;
    return nullptr;
}

} // namespace platform
