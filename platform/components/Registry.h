#pragma once

namespace platform {

// Makes every component class of the platform known by its full name in the system domain,
// so that style sheets, the theme and by-name look-ups find them. Start-up calls it once,
// before anything asks for a class by name; a later call changes nothing.
void registerComponentClasses();

} // namespace platform
