#pragma once

#include "platform/binding/Binding.h"
#include "platform/binding/Watcher.h"
#include "platform/core/Class.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class IBindingClient;

// How a view binds (its constructor, then each factory of a control with an id): it
// declares its bindings by path in a BindingList (BindingList.h, where the full recipe is),
// hands them to its set-up, runs each once, and has each created control take its values:
//
//   BindingList l(this);
//   const BindingPtr nome = l.bind("ProgettoNome.text", staticPath(Dati::classe(), "progettoInCorso.nomeProgetto"));
//   l.reverse(nome);
//   setupWatchers(*this, this, watcherSetupUtil, "_views_ImpostazioniProgettoWatcherSetupUtil", l.bindings(),
//                 propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));
//   for (const BindingPtr& x : _bindings) x->execute();
//   ...
//   setProgettoNome(input);                                          // sends "propertyChange"
//   BindingManager::executeBindings(this, "ProgettoNome", Value(input));
//
// List IBindingClient after the component base, so that the watchers go before the
// view's children and dispatcher.
//
// What a watcher set-up class does for each instance of its view: it makes the watchers
// over the view's bindings (DeclaredWatcherSetup: from their declared paths), chains them
// and attaches the roots.
// It runs no binding.
class IWatcherSetupUtil2 {
public:
    virtual ~IWatcherSetupUtil2() = default;
    // `watchers` is filled at the positions the set-up gives (it is grown as needed).
    virtual void setup(Object* target, const PropertyGetter& propertyGetter,
                       const PropertyGetter& staticPropertyGetter, const std::vector<BindingPtr>& bindings,
                       std::vector<WatcherPtr>& watchers) = 0;
};

// A watcher set-up class as it is found by name: a class whose static "init" (taking the
// module factory, unused) stores one instance of the set-up in its view class's static
// watcherSetupUtil. Declared as a static object next to the view it serves, it registers
// itself in the system domain, which every variant's domain sees.
class WatcherSetupUtilClass : public Class {
public:
    using Init = std::function<void(const Value& moduleFactory)>;
    WatcherSetupUtilClass(QString name, Init init);
    WatcherSetupUtilClass(const WatcherSetupUtilClass&) = delete;
    WatcherSetupUtilClass& operator=(const WatcherSetupUtilClass&) = delete;
};

// Finds the set-up class by name in the current domain and calls its static init with
// `moduleFactory`. False when no such class is known.
bool initWatcherSetupUtil(const QString& className, const Value& moduleFactory = nullptr);

// The construction step of a binding client: the first time (no set-up in `slot`), the
// set-up class is looked up by name and initialised; then it watches the chains of
// `bindings`, and both lists are appended to the client's bookkeeping. Without a set-up
// the bindings are kept but nothing watches them.
void setupWatchers(IBindingClient& client, Object* target, std::unique_ptr<IWatcherSetupUtil2>& slot,
                   const QString& setupClassName, const std::vector<BindingPtr>& bindings,
                   const PropertyGetter& propertyGetter, const PropertyGetter& staticPropertyGetter = {});

// Readers for the set-up: a named property of an object, a named static of a class.
PropertyGetter propertyGetterOf(Object* object);
PropertyGetter staticPropertyGetterOf(const Class* cls);

} // namespace platform
