/*
 * Connects a binding client to the watcher set-up registered for it by class name. setupWatchers
 * runs that class's static init when the slot is empty, lets the set-up build the watchers, then
 * appends bindings and watchers to the client.
 */
#include "platform/binding/IWatcherSetupUtil2.h"

#include "platform/binding/BindingManager.h"

namespace platform {

WatcherSetupUtilClass::WatcherSetupUtilClass(QString name, Init init) : Class(std::move(name))
{
    Value fn = Value::function([init](const Value&, const ValueList& args) {
        // A call without arguments reaches init as null.
        init(args.isEmpty() ? Value::null() : args.first());
        return Value();
    });
    statics().add(declareProperty<Object>(QStringLiteral("init"), PropType::Function, [fn] { return fn; }));
    // Registered last, so "init" is already declared once the class can be found by name.
    ApplicationDomain::systemDomain()->registerClass(this);
}

bool initWatcherSetupUtil(const QString& className, const Value& moduleFactory)
{
    const Class* c = ApplicationDomain::currentDomain()->getDefinition(className);
    if (!c)
        return false;
    Value init = c->getStatic(QStringLiteral("init"));
    if (!init.isFunction())
        return false;
    init.call(Value::null(), {moduleFactory});
    return true;
}

void setupWatchers(IBindingClient& client, Object* target, std::unique_ptr<IWatcherSetupUtil2>& slot,
                   const QString& setupClassName, const std::vector<BindingPtr>& bindings,
                   const PropertyGetter& propertyGetter, const PropertyGetter& staticPropertyGetter)
{
    // init fills the slot as a side effect, which is why the slot is tested again below instead of
    // the result.
    if (!slot)
        initWatcherSetupUtil(setupClassName, Value::null());
    // The set-up numbers its positions from zero, so it gets a fresh list; watchers the client
    // already has keep their places.
    std::vector<WatcherPtr> watchers;
    if (slot)
        slot->setup(target, propertyGetter, staticPropertyGetter, bindings, watchers);
    client._bindings.insert(client._bindings.end(), bindings.begin(), bindings.end());
    client._watchers.insert(client._watchers.end(), watchers.begin(), watchers.end());
}

PropertyGetter propertyGetterOf(Object* object)
{
    // Serves the watchers that `object` owns, so it never outlives it.
    return [object](const QString& name) { return object ? object->get(name) : Value(); };
}

PropertyGetter staticPropertyGetterOf(const Class* cls)
{
    // A null class still gives a callable getter, which answers with an empty Value.
    return [cls](const QString& name) { return cls ? cls->getStatic(name) : Value(); };
}

} // namespace platform
