/*
 * Offers the watcher of the build-up work area as a class found by name; when init runs, a new
 * instance becomes GestioneStratigrafie's shared watcherSetupUtil.
 */
#include "views/GestioneStratigrafieWatcherSetupUtil.h"

#include "views/GestioneStratigrafie.h"

using namespace platform;

namespace views {

const Class& views_GestioneStratigrafieWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_views_GestioneStratigrafieWatcherSetupUtil"), &init);
    return c;
}

void views_GestioneStratigrafieWatcherSetupUtil::init(const Value&)
{
    GestioneStratigrafie::watcherSetupUtil = std::make_unique<views_GestioneStratigrafieWatcherSetupUtil>();
}

} // namespace views
