#include "views/AreaDiLavoro.h"

using namespace platform;

namespace views {

const Class& AreaDiLavoro::staticClass()
{
    static const Class c(QStringLiteral("views.AreaDiLavoro"), &View::staticClass(),
                         [] { return static_cast<Object*>(new AreaDiLavoro); });
    return c;
}

const PropertyTable& AreaDiLavoro::staticProperties()
{
    static const PropertyTable t(&View::staticProperties());
    return t;
}

AreaDiLavoro::AreaDiLavoro(QWidget* parent) : View(parent)
{
}

AreaDiLavoro::~AreaDiLavoro() = default;

} // namespace views
