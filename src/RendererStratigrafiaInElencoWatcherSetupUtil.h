#pragma once

#include "platform/binding/BindingList.h"

// The watchers of a list row, built from the paths its bindings declare: the row's data
// ("dataChange") and four fields of its record re-run the bindings that show them; the two
// chooser properties and the choosers' selections re-run the bindings that write the
// record. Found by name: "_RendererStratigrafiaInElencoWatcherSetupUtil".
class RendererStratigrafiaInElencoWatcherSetupUtil : public platform::DeclaredWatcherSetup {
public:
    static const platform::Class& staticClass();
    static void init(const platform::Value& fbs);
};
