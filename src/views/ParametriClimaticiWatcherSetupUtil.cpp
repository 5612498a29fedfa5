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

void views_ParametriClimaticiWatcherSetupUtil::setup(Object* target, const PropertyGetter& propertyGetter,
                                                     const PropertyGetter&, const std::vector<BindingPtr>& b,
                                                     std::vector<WatcherPtr>& w)
{
    const WatcherEvents propertyChange{{QStringLiteral("propertyChange"), true}};
    w.resize(5);
    w[1] = std::make_shared<PropertyWatcher>(QStringLiteral("Ucont"), propertyChange, std::vector<BindingPtr>{b[24]},
                                             propertyGetter);
    w[2] = std::make_shared<PropertyWatcher>(QStringLiteral("selected"), propertyChange,
                                             std::vector<BindingPtr>{b[24]});
    w[0] = std::make_shared<PropertyWatcher>(QStringLiteral("numberFormatter"), propertyChange,
                                             std::vector<BindingPtr>(b.begin(), b.begin() + 24), propertyGetter);
    w[3] = std::make_shared<PropertyWatcher>(QStringLiteral("Vmecc"), propertyChange, std::vector<BindingPtr>{b[25]},
                                             propertyGetter);
    w[4] = std::make_shared<PropertyWatcher>(QStringLiteral("selected"), propertyChange,
                                             std::vector<BindingPtr>{b[25]});

    const Value view(target);
    w[1]->updateParent(view);
    w[1]->addChild(w[2]);
    w[0]->updateParent(view);
    w[3]->updateParent(view);
    w[3]->addChild(w[4]);
}

} // namespace views
