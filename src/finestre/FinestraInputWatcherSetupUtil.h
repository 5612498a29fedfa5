#pragma once

#include "platform/binding/BindingList.h"

namespace finestre {

// The watcher of the window, built from the path its one binding declares: messaggio
// ("propertyChange") re-runs the message label's binding. Found by name:
// "_finestre_FinestraInputWatcherSetupUtil".
class finestre_FinestraInputWatcherSetupUtil : public platform::DeclaredWatcherSetup {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);
};

} // namespace finestre
