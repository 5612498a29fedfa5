#pragma once

#include "platform/binding/BindingList.h"

namespace views {

// The watchers of the build-up definition, built from the paths its bindings declare:
// Dati.stratigrafiaInCorso re-runs every binding that reads the record, and each field of
// the record the bindings that show it. Found by name:
// "_views_ElaboraStratigrafiaWatcherSetupUtil".
class views_ElaboraStratigrafiaWatcherSetupUtil : public platform::DeclaredWatcherSetup {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);
};

} // namespace views
