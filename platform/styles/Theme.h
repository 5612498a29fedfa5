#pragma once

#include <QString>

namespace platform {

class StyleManager;

// The theme's default style sheet: the values every component starts from, beneath
// whatever the application's own sheet declares.
namespace Theme {

// Declares the theme's rules on the manager as `defaultFactory` values. A declaration
// that already has a `defaultFactory` keeps it, so installing twice changes nothing.
void install(StyleManager* manager);

// The qualified class names the theme names as skins, by the type they draw. The classes
// themselves are looked up in ApplicationDomain::systemDomain() each time the manager
// produces the theme's values, so a skin class registered there before the first style
// look-up (or followed by StyleManager::initProtoChainRoots()) is picked up.
QString defaultSkinClassName(const QString& componentType);

} // namespace Theme

} // namespace platform
