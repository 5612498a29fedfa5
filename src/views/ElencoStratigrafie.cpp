#include "views/ElencoStratigrafie.h"

using namespace platform;

namespace views {

const Class& ElencoStratigrafie::staticClass()
{
    static const Class c(QStringLiteral("views.ElencoStratigrafie"), &View::staticClass(),
                         [] { return std::make_unique<ElencoStratigrafie>(); });
    return c;
}

const PropertyTable& ElencoStratigrafie::staticProperties()
{
    static const PropertyTable t(&View::staticProperties());
    return t;
}

ElencoStratigrafie::ElencoStratigrafie(QWidget* parent) : View(parent)
{
    setTitle(QStringLiteral("DettagliProgetto"));
    setActionBarVisible(false);
}

ElencoStratigrafie::~ElencoStratigrafie() = default;

} // namespace views
