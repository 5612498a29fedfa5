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

void views_AreaDiLavoroWatcherSetupUtil::setup(Object* target, const PropertyGetter& propertyGetter,
                                               const PropertyGetter&, const std::vector<BindingPtr>& bindings,
                                               std::vector<WatcherPtr>& watchers)
{
    watchers.resize(2);
    watchers[0] = std::make_shared<PropertyWatcher>(QStringLiteral("data"),
                                                    WatcherEvents{{QStringLiteral("dataChange"), true}},
                                                    std::vector<BindingPtr>{bindings[0]}, propertyGetter);
    watchers[1] = std::make_shared<PropertyWatcher>(QStringLiteral("BARRANAVIGAZIONE"),
                                                    WatcherEvents{{QStringLiteral("propertyChange"), true}},
                                                    std::vector<BindingPtr>{bindings[1]}, propertyGetter);
    watchers[0]->updateParent(Value(target));
    watchers[1]->updateParent(Value(target));
}

} // namespace views
