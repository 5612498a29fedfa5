/*
 * Offers a watcher utility under a fixed name; its init hands AreaDiLavoro a new setup object and
 * destroys the one held before.
 */
#include "views/AreaDiLavoroWatcherSetupUtil.h"

#include "views/AreaDiLavoro.h"

using namespace platform;

namespace views {

const Class& views_AreaDiLavoroWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_views_AreaDiLavoroWatcherSetupUtil"), &init);
    return c;
}

void views_AreaDiLavoroWatcherSetupUtil::init(const Value&)
{
    AreaDiLavoro::watcherSetupUtil = std::make_unique<views_AreaDiLavoroWatcherSetupUtil>();
}

} // namespace views
