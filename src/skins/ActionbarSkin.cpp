/*
 * Strips the platform's action bar skin of its border and its background and leaves the rest of it
 * as inherited.
 */
#include "skins/ActionbarSkin.h"

using namespace platform;

namespace skins {

const Class& ActionbarSkin::staticClass()
{
    static const Class c(QStringLiteral("skins.ActionbarSkin"), &ActionBarSkin::staticClass(),
                         [] { return std::make_unique<ActionbarSkin>(); });
    return c;
}

const PropertyTable& ActionbarSkin::staticProperties()
{
    static const PropertyTable t(&ActionBarSkin::staticProperties());
    return t;
}

ActionbarSkin::ActionbarSkin(QWidget* parent) : ActionBarSkin(parent)
{
    // With no border class there is nothing to make a border from.
    borderClass = nullptr;
}

// Leaves out the base call, so the inherited background is not painted.
void ActionbarSkin::drawBackground(QPainter&, double, double)
{
}

} // namespace skins
