/*
 * Sets up the variant's navigator in its constructor: a title, the shared login as first view and
 * one button in the navigation area.
 */
#include "second_variant/components/Navigatore.h"

#include "views/Login.h"

#include "platform/components/controls/Button.h"

using namespace platform;

namespace second_variant::components {

const Class& Navigatore::staticClass()
{
    static const Class c(QStringLiteral("components.Navigatore"), &ViewNavigator::staticClass(),
                         [] { return std::make_unique<Navigatore>(); });
    return c;
}

const PropertyTable& Navigatore::staticProperties()
{
    // Adds no property of its own; the table only leads on to the parent's.
    static const PropertyTable t(&ViewNavigator::staticProperties());
    return t;
}

Navigatore::Navigatore(QWidget* parent) : ViewNavigator(parent)
{
    setTitle(QStringLiteral("TOLV"));
    // Passes the class, not an instance; no login view is constructed on this line.
    setFirstView(&views::Login::staticClass());
    setNavigationContent({Navigatore_Button1_c()});
}

Navigatore::~Navigatore() = default;

// No action: the variant has nothing for it to open.
Button* Navigatore::Navigatore_Button1_c()
{
    // Kept in the member so that pulsanteTOLV() can return the button later.
    m_button = new Button;
    m_button->setLabel(QStringLiteral("TOLV"));
    if (!m_button->document())
        m_button->setDocument(this);
    return m_button;
}

} // namespace second_variant::components
