/*
 * Publishes the set-up class under its lookup name; its init gives the row class, through a static
 * setter, one set-up object for all rows.
 */
#include "RendererStratigrafiaInElencoWatcherSetupUtil.h"

#include "RendererStratigrafiaInElenco.h"

using namespace platform;

const Class& RendererStratigrafiaInElencoWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_RendererStratigrafiaInElencoWatcherSetupUtil"), &init);
    return c;
}

void RendererStratigrafiaInElencoWatcherSetupUtil::init(const Value&)
{
    RendererStratigrafiaInElenco::setWatcherSetupUtil(std::make_unique<RendererStratigrafiaInElencoWatcherSetupUtil>());
}
