#pragma once

#include "platform/binding/BindingList.h"

namespace views {

// The watchers of the settings view, built from the paths its bindings declare: its five
// controls, the shared lists and the current project with its climate record, chained so
// that a replaced link moves what hangs below it. Found by name:
// "_views_ImpostazioniProgettoWatcherSetupUtil". One instance serves every settings view.
class views_ImpostazioniProgettoWatcherSetupUtil : public platform::DeclaredWatcherSetup {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);
};

} // namespace views
