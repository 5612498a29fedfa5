#pragma once

#include "platform/binding/IWatcherSetupUtil2.h"

namespace views {

// The watchers of the climate parameters view: its number formatter re-runs the month
// columns' formatter bindings, its two radio buttons (and their `selected`) the enabled
// state of the fields beside them. Found by name: "_views_ParametriClimaticiWatcherSetupUtil".
class views_ParametriClimaticiWatcherSetupUtil : public platform::IWatcherSetupUtil2 {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);

    void setup(platform::Object* target, const platform::PropertyGetter& propertyGetter,
               const platform::PropertyGetter& staticPropertyGetter, const std::vector<platform::BindingPtr>& bindings,
               std::vector<platform::WatcherPtr>& watchers) override;
};

} // namespace views
