/*
 * Gives the button bar its own class object and a property table that adds nothing to the base
 * one; building, selecting and sizing buttons stay in ButtonBarBase.
 */
#include "platform/components/lists/ButtonBar.h"

namespace platform {

const Class& ButtonBar::staticClass()
{
    static const Class c(QStringLiteral("spark.components.ButtonBar"), &ButtonBarBase::staticClass(),
                         [] { return std::make_unique<ButtonBar>(); });
    return c;
}

const PropertyTable& ButtonBar::staticProperties()
{
    static const PropertyTable table(&ButtonBarBase::staticProperties());
    return table;
}

ButtonBar::ButtonBar(QWidget* parent) : ButtonBarBase(parent) {}

} // namespace platform
