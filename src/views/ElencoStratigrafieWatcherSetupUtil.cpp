/*
 * Offers the watchers of the build-up list as a class found by name; when init runs, a new
 * instance becomes ElencoStratigrafie's shared watcherSetupUtil.
 */
#include "views/ElencoStratigrafieWatcherSetupUtil.h"

#include "views/ElencoStratigrafie.h"

using namespace platform;

namespace views {

const Class& views_ElencoStratigrafieWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_views_ElencoStratigrafieWatcherSetupUtil"), &init);
    return c;
}

void views_ElencoStratigrafieWatcherSetupUtil::init(const Value&)
{
    ElencoStratigrafie::watcherSetupUtil = std::make_unique<views_ElencoStratigrafieWatcherSetupUtil>();
}

} // namespace views
