#pragma once

#include "platform/app/Application.h"
#include "platform/app/SystemManager.h"
#include "platform/components/navigation/View.h"
#include "platform/components/navigation/ViewNavigator.h"

namespace views {

// What views reach late, through their application: its outer navigator, and classes by
// name in the domain the running variant's start-up root names.

// Null in an application that has no outer navigator.
inline platform::ViewNavigator* navigatoreGenerale(const platform::View& vista)
{
    platform::Object* app = vista.parentApplication();
    return app ? app->get(QStringLiteral("navigatoreGenerale")).as<platform::ViewNavigator>() : nullptr;
}

inline const platform::Class* classeDellApplicazione(const platform::View& vista, const QString& nome)
{
    auto* app = dynamic_cast<platform::Application*>(vista.parentApplication());
    return app && app->moduleFactory() ? app->moduleFactory()->getDefinitionByName(nome)
                                       : platform::ApplicationDomain::currentDomain()->getDefinition(nome);
}

} // namespace views
