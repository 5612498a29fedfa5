/*
 * Supplies the climate view's watcher setup: `init`, registered with the class object, puts a new
 * instance into the view's static `watcherSetupUtil`, replacing any earlier one.
 */
#include "views/ParametriClimaticiWatcherSetupUtil.h"

#include "views/ParametriClimatici.h"

using namespace platform;

namespace views {

const Class& views_ParametriClimaticiWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_views_ParametriClimaticiWatcherSetupUtil"), &init);
    return c;
}

void views_ParametriClimaticiWatcherSetupUtil::init(const Value&)
{
    ParametriClimatici::watcherSetupUtil = std::make_unique<views_ParametriClimaticiWatcherSetupUtil>();
}

} // namespace views
