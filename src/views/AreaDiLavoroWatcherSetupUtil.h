#pragma once

#include "platform/binding/BindingList.h"

namespace views {

// The watchers of the work area, built from the paths its bindings declare: its data
// ("dataChange") re-runs the first view's binding, its BARRANAVIGAZIONE ("propertyChange")
// the tab bar's. Found by name: "_views_AreaDiLavoroWatcherSetupUtil".
class views_AreaDiLavoroWatcherSetupUtil : public platform::DeclaredWatcherSetup {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);
};

} // namespace views
