#include "platform/components/lists/TabBar.h"

namespace platform {

const Class& TabBar::staticClass()
{
    static const Class c(QStringLiteral("spark.components.TabBar"), &ButtonBarBase::staticClass(),
                         [] { return std::make_unique<TabBar>(); });
    return c;
}

const PropertyTable& TabBar::staticProperties()
{
    static const PropertyTable table(&ButtonBarBase::staticProperties());
    return table;
}

TabBar::TabBar(QWidget* parent) : ButtonBarBase(parent)
{
    // A tab bar always shows one tab as the current one.
    setRequireSelection(true);
}

} // namespace platform
