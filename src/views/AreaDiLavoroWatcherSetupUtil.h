#pragma once

#include "platform/binding/IWatcherSetupUtil2.h"

namespace views {

// The watchers of the work area: its data ("dataChange") re-runs the first view's binding,
// its BARRANAVIGAZIONE ("propertyChange") the tab bar's. Found by name:
// "_views_AreaDiLavoroWatcherSetupUtil".
class views_AreaDiLavoroWatcherSetupUtil : public platform::IWatcherSetupUtil2 {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);

    void setup(platform::Object* target, const platform::PropertyGetter& propertyGetter,
               const platform::PropertyGetter& staticPropertyGetter, const std::vector<platform::BindingPtr>& bindings,
               std::vector<platform::WatcherPtr>& watchers) override;
};

} // namespace views
