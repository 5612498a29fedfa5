#pragma once

#include "platform/binding/IWatcherSetupUtil2.h"

namespace views {

// The watchers of the settings view: its five controls, the shared lists and the current
// project with its climate record, chained so that a replaced link moves what hangs below
// it. Found by name: "_views_ImpostazioniProgettoWatcherSetupUtil". One instance serves every
// settings view.
class views_ImpostazioniProgettoWatcherSetupUtil : public platform::IWatcherSetupUtil2 {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);

    void setup(platform::Object* target, const platform::PropertyGetter& propertyGetter,
               const platform::PropertyGetter& staticPropertyGetter, const std::vector<platform::BindingPtr>& bindings,
               std::vector<platform::WatcherPtr>& watchers) override;
};

} // namespace views
