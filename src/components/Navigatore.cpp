/*
 * Sets up a view navigator that starts at the login view and carries a call-out button with the
 * version text as its navigation content. The constructor builds all of this and adds a listener;
 * when the creation-complete event arrives, it passes through two handlers to the call that
 * requests the data.
 */
#include "components/Navigatore.h"

#include "views/Login.h"

#include "dati/IO.h"

#include "platform/components/controls/Label.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/layout/VerticalLayout.h"
#include "platform/components/popups/Callout.h"
#include "platform/components/popups/CalloutButton.h"

using namespace platform;

namespace components {

const Class& Navigatore::staticClass()
{
    static const Class c(QStringLiteral("components.Navigatore"), &ViewNavigator::staticClass(),
                         [] { return std::make_unique<Navigatore>(); });
    return c;
}

const PropertyTable& Navigatore::staticProperties()
{
    static const PropertyTable t(&ViewNavigator::staticProperties());
    return t;
}

Navigatore::Navigatore(QWidget* parent) : ViewNavigator(parent)
{
    setTitle(QStringLiteral("TOLV"));
    // The first view is given as a class object; this constructor makes no Login itself.
    setFirstView(&views::Login::staticClass());

    auto* label = new Label;
    label->setText(QStringLiteral("versione 1.00"));
    auto* group = new VGroup;
    group->setPaddingTop(10);
    group->setPaddingLeft(10);
    group->setPaddingRight(10);
    group->setPaddingBottom(10);
    group->setMxmlContent({label});

    m_callout = new CalloutButton;
    m_callout->setLabel(QStringLiteral("TOL-V"));
    m_callout->setVerticalPosition(QStringLiteral("before"));
    m_callout->setHorizontalPosition(QStringLiteral("middle"));
    m_callout->setCalloutLayout(std::make_shared<VerticalLayout>());
    m_callout->setCalloutContent({group});
    setNavigationContent({m_callout});

    // The lambda captures this, so the listener must not be called once the navigator is gone. The
    // member keeps the handle that was registered.
    m_creationComplete = makeListener([this](Event& e) { Navigatore_ViewNavigator1_creationComplete(e); });
    addEventListener(FlexEvent::CREATION_COMPLETE, m_creationComplete);
}

Navigatore::~Navigatore() = default;

void Navigatore::Navigatore_ViewNavigator1_creationComplete(Event& event)
{
    viewnavigator1_creationCompleteHandler(event);
}

void Navigatore::viewnavigator1_creationCompleteHandler(Event&)
{
    // Called from the event and not from the constructor, so the request goes out after the
    // navigator has been created.
    dati::IO::caricaDati();
}

} // namespace components
