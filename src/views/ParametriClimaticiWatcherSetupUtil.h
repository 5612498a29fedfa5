#pragma once

#include "platform/binding/BindingList.h"

namespace views {

// The watchers of the climate parameters view, built from the paths its bindings declare:
// its number formatter re-runs the month columns' formatter bindings, its two radio buttons
// (and their `selected`) the enabled state of the fields beside them. Found by name:
// "_views_ParametriClimaticiWatcherSetupUtil".
class views_ParametriClimaticiWatcherSetupUtil : public platform::DeclaredWatcherSetup {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);
};

} // namespace views
