/*
 * Puts one shared watcher setup into the static pointer of ImpostazioniProgetto when the init
 * function held by its class object runs.
 */
#include "views/ImpostazioniProgettoWatcherSetupUtil.h"

#include "views/ImpostazioniProgetto.h"

using namespace platform;

namespace views {

const Class& views_ImpostazioniProgettoWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_views_ImpostazioniProgettoWatcherSetupUtil"), &init);
    return c;
}

void views_ImpostazioniProgettoWatcherSetupUtil::init(const Value&)
{
    // Another call destroys the previous instance and puts a new one in its place.
    ImpostazioniProgetto::watcherSetupUtil = std::make_unique<views_ImpostazioniProgettoWatcherSetupUtil>();
}

} // namespace views
