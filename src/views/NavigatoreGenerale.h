#pragma once

#include "platform/components/View.h"
#include "platform/components/ViewNavigator.h"

namespace views {

// The application's outer navigator, which views reach by name through their application;
// null in an application that has none.
inline platform::ViewNavigator* navigatoreGenerale(const platform::View& vista)
{
    platform::Object* app = vista.parentApplication();
    return app ? app->get(QStringLiteral("navigatoreGenerale")).as<platform::ViewNavigator>() : nullptr;
}

} // namespace views
