/*
 * Offers the watchers of the build-up definition view as a class found by name; when init runs, a
 * new instance becomes ElaboraStratigrafia's shared watcherSetupUtil.
 */
#include "views/ElaboraStratigrafiaWatcherSetupUtil.h"

#include "views/ElaboraStratigrafia.h"

using namespace platform;

namespace views {

const Class& views_ElaboraStratigrafiaWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_views_ElaboraStratigrafiaWatcherSetupUtil"), &init);
    return c;
}

void views_ElaboraStratigrafiaWatcherSetupUtil::init(const Value&)
{
    ElaboraStratigrafia::watcherSetupUtil = std::make_unique<views_ElaboraStratigrafiaWatcherSetupUtil>();
}

} // namespace views
