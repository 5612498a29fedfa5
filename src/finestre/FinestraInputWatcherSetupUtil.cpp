/*
 * Supplies the window's watcher setup: a class object, built once under the name the window's
 * constructor passes, carries init, which fills the static watcherSetupUtil.
 */
#include "finestre/FinestraInputWatcherSetupUtil.h"

#include "finestre/FinestraInput.h"

using namespace platform;

namespace finestre {

const Class& finestre_FinestraInputWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_finestre_FinestraInputWatcherSetupUtil"), &init);
    return c;
}

void finestre_FinestraInputWatcherSetupUtil::init(const Value&)
{
    FinestraInput::watcherSetupUtil = std::make_unique<finestre_FinestraInputWatcherSetupUtil>();
}

} // namespace finestre
