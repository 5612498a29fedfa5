#pragma once

#include "platform/binding/BindingList.h"

namespace views {

// The watcher of the build-up work area, built from the path its one binding declares:
// BARRANAVIGAZIONE ("propertyChange") re-runs the tab bar's binding. Found by name:
// "_views_GestioneStratigrafieWatcherSetupUtil".
class views_GestioneStratigrafieWatcherSetupUtil : public platform::DeclaredWatcherSetup {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);
};

} // namespace views
