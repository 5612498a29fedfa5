#pragma once

#include "platform/binding/BindingList.h"

namespace views {

// The watchers of the list of build-ups, built from the path its one binding declares:
// Dati.progettoInCorso and the project's stratigrafie ("propertyChange") re-run the list's
// binding. Found by name: "_views_ElencoStratigrafieWatcherSetupUtil".
class views_ElencoStratigrafieWatcherSetupUtil : public platform::DeclaredWatcherSetup {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);
};

} // namespace views
