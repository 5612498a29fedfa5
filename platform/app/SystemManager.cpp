/*
 * Brings an application up from a record of names. A variant first builds its class domain, then a
 * manager that makes that domain current; starting the manager registers the platform classes,
 * runs the record's mixins in order and creates the main class, each looked up by name. Domain
 * lists, the class registrations and the current domain are shared by the whole process, while the
 * record and the loader dictionary belong to one manager. Permissions given to loaded libraries
 * are also remembered, so that libraries announced later receive them too.
 */
#include "platform/app/SystemManager.h"

#include "platform/app/Application.h"
#include "platform/components/Registry.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/Theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QThreadPool>

#include <deque>

namespace platform {

// ---- ApplicationDomainObject ----

std::shared_ptr<ApplicationDomainObject> ApplicationDomainObject::of(ApplicationDomain* domain)
{
    // One wrapper for each domain, held here until the program ends, so asking twice for the same
    // domain gives the same object.
    static QHash<ApplicationDomain*, std::shared_ptr<ApplicationDomainObject>> objects;
    auto& o = objects[domain];
    if (!o)
        o = std::make_shared<ApplicationDomainObject>(domain);
    return o;
}

// ---- WeakKeyDictionary ----

void WeakKeyDictionary::set(const ObjectPtr& key, const Value& value)
{
    // A null key is dropped silently; a key already present gets the new value.
    if (key)
        m_entries[key] = value;
}

Value WeakKeyDictionary::get(const ObjectPtr& key) const
{
    // A missing key gives a default Value, which can't be told from a stored default Value.
    auto it = m_entries.find(key);
    return it == m_entries.end() ? Value() : it->second;
}

bool WeakKeyDictionary::remove(const ObjectPtr& key)
{
    return m_entries.erase(key) > 0;
}

QList<ObjectPtr> WeakKeyDictionary::keys() const
{
    QList<ObjectPtr> out;
    for (const auto& [k, v] : m_entries) {
        // An entry whose key object has died stays in the map but is left out here. The returned
        // list holds strong references, so its objects stay alive while a caller walks it.
        if (ObjectPtr o = k.lock())
            out.append(o);
    }
    return out;
}

// ---- Security ----

namespace {
QStringList& allowed()
{
    static QStringList l;
    return l;
}
QStringList& allowedInsecure()
{
    static QStringList l;
    return l;
}
} // namespace

// These lists only grow, and a domain given twice is kept twice.
void Security::allowDomain(const QStringList& domains) { allowed().append(domains); }
void Security::allowInsecureDomain(const QStringList& domains) { allowedInsecure().append(domains); }
QStringList Security::allowedDomains() { return allowed(); }
QStringList Security::allowedInsecureDomains() { return allowedInsecure(); }

// ---- SystemManager ----

namespace {

class SplashScreen : public Object {
public:
    QString className() const override { return QStringLiteral("spark.preloaders.SplashScreen"); }
};

// A class whose static "init" is a function that hands its first argument to `fn` as the manager.
// Called without arguments, it does nothing. The callback is captured by value at both levels, so
// it doesn't depend on the constructor's argument staying alive.
class PlatformMixin : public Class {
public:
    PlatformMixin(const QString& name, std::function<void(SystemManager*)> fn) : Class(name)
    {
        statics().add(declareProperty<Object>(QStringLiteral("init"), PropType::Function, [fn] {
            return Value::function([fn](const Value&, const ValueList& args) {
                if (!args.isEmpty())
                    fn(args.first().as<SystemManager>());
                return Value();
            });
        }));
    }
};

} // namespace

SystemManager::SystemManager() = default;
SystemManager::~SystemManager() = default;

std::unique_ptr<Class> SystemManager::makeMixin(const QString& name, std::function<void(SystemManager*)> fn)
{
    return std::make_unique<PlatformMixin>(name, std::move(fn));
}

const Class& SystemManager::splashScreenClass()
{
    static const Class c(QStringLiteral("spark.preloaders.SplashScreen"), nullptr, [] { return std::make_unique<SplashScreen>(); });
    return c;
}

void SystemManager::registerPlatformClasses()
{
    // Both the variant's constructor and start() come through here; the flag makes the second call
    // harmless. The mixins are static because the domain is given bare pointers to them.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The style manager is made on first use, with the theme in place; the root's mixin
    // only makes sure it exists before the application does.
    static const auto styleManagerImpl = makeMixin(QStringLiteral("mx.styles.StyleManagerImpl"), [](SystemManager*) {});
    // One window, always active: nothing to track.
    static const auto activeWindowManager =
        makeMixin(QStringLiteral("mx.managers.systemClasses.ActiveWindowManager"), [](SystemManager*) {});
    ApplicationDomain* sys = ApplicationDomain::systemDomain();
    sys->registerClass(styleManagerImpl.get());
    sys->registerClass(activeWindowManager.get());
    sys->registerClass(&splashScreenClass());
}

ObjectPtr SystemManager::info()
{
    // The plain manager's record is empty and shared by its instances; a variant overrides info()
    // to supply real entries.
    static const ObjectPtr empty = DynamicObject::make();
    return empty;
}

const Class* SystemManager::getDefinitionByName(const QString& name)
{
    ApplicationDomain* domain = nullptr;
    // The record's own domain wins over the process-wide current one, so a manager goes on finding
    // its classes after another has changed the current domain.
    if (ObjectPtr record = info()) {
        if (auto* d = record->get(QStringLiteral("currentDomain")).as<ApplicationDomainObject>())
            domain = d->domain();
    }
    if (!domain)
        domain = ApplicationDomain::currentDomain();
    return domain->getDefinition(name);
}

std::unique_ptr<Object> SystemManager::create(const ValueList& /*params*/)
{
    // The name comes from the virtual info(), so a variant calling this base version still gets
    // its own main class. An unknown name gives null.
    ObjectPtr record = info();
    const QString mainClassName = record ? record->get(QStringLiteral("mainClassName")).toString() : QString();
    const Class* c = getDefinitionByName(mainClassName);
    return c ? c->create() : nullptr;
}

Value SystemManager::callInContext(const Value& fn, const Value& thisArg, const ValueList& argArray, bool returns)
{
    // The call is made either way; `returns` only decides whether its result is passed on.
    Value result = fn.call(thisArg, argArray);
    return returns ? result : Value();
}

WeakKeyDictionary& SystemManager::preloadedRSLs()
{
    if (!_preloadedRSLs)
        _preloadedRSLs = std::make_unique<WeakKeyDictionary>();
    return *_preloadedRSLs;
}

void SystemManager::allowDomain(const QStringList& domains) { allowDomainsIn(domains, false); }

void SystemManager::allowInsecureDomain(const QStringList& domains) { allowDomainsIn(domains, true); }

void SystemManager::callInRSL(const ObjectPtr& loaderInfo, const QString& function, const QStringList& domains)
{
    if (!loaderInfo)
        return;
    const Value contentValue = loaderInfo->get(QStringLiteral("content"));
    Object* content = contentValue.asObject();
    if (!content || !content->has(function))
        return;
    ValueList args;
    for (const QString& d : domains)
        args.append(d);
    // The domains travel as one array argument, not as separate arguments. Content that lacks the
    // function was already passed over above.
    content->get(function).call(contentValue, {Value(Array::make(args))});
}

void SystemManager::allowDomainsIn(const QStringList& domains, bool insecure)
{
    if (insecure)
        Security::allowInsecureDomain(domains);
    else
        Security::allowDomain(domains);
    const QString fn = insecure ? QStringLiteral("allowInsecureDomainInRSL") : QStringLiteral("allowDomainInRSL");
    // Tests the pointer instead of calling preloadedRSLs(), which would create an empty dictionary
    // just to walk it.
    if (_preloadedRSLs) {
        for (const ObjectPtr& loaderInfo : _preloadedRSLs->keys())
            callInRSL(loaderInfo, fn, domains);
    }
    auto& params = insecure ? _allowInsecureDomainParameters : _allowDomainParameters;
    if (!params)
        params.emplace();
    // Each call's list is kept as one entry. After allowing {a, b} and then {c}, a library
    // announced later gets two calls, first with {a, b}, then with {c}.
    params->append(domains);
    // One handle: registering it again changes nothing.
    if (!m_addPreloadedRSLHandler)
        m_addPreloadedRSLHandler = makeListener([this](Event& e) { addPreloadedRSLHandler(e); });
    addEventListener(RSLEvent::RSL_ADD_PRELOADED, m_addPreloadedRSLHandler, false, 50, false);
}

void SystemManager::addPreloadedRSLHandler(Event& event)
{
    auto* rsl = dynamic_cast<RSLEvent*>(&event);
    if (!rsl || !rsl->loaderInfo || !rsl->loaderInfo->get(QStringLiteral("content")).asObject())
        return;
    // The flags govern only this replay: with one off, libraries already in the dictionary are
    // still told by allowDomainsIn(), and the lists are still recorded.
    if (allowDomainsInNewRSLs && _allowDomainParameters) {
        for (const QStringList& d : *_allowDomainParameters)
            callInRSL(rsl->loaderInfo, QStringLiteral("allowDomainInRSL"), d);
    }
    if (allowInsecureDomainsInNewRSLs && _allowInsecureDomainParameters) {
        for (const QStringList& d : *_allowInsecureDomainParameters)
            callInRSL(rsl->loaderInfo, QStringLiteral("allowInsecureDomainInRSL"), d);
    }
}

// The font database reads every font configuration file and font of the system the first time
// text is measured; filled on a worker now, it is ready or nearly so by the time the first
// screen measures its labels. Its functions are thread-safe.
void SystemManager::fillFontDatabaseInBackground()
{
    static bool started = false;
    // Without an application object the flag stays unset, so a later call can still start the
    // work.
    if (started || !qGuiApp)
        return;
    started = true;
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}

// The order matters: platform classes must be registered before the mixins are looked up, and the
// mixins must have run before create() makes the application, which relies on the component
// classes and theme they install. A null record gives null.
std::unique_ptr<Object> SystemManager::start()
{
    fillFontDatabaseInBackground();
    registerPlatformClasses();
    ObjectPtr record = info();
    if (!record)
        return nullptr;
    if (auto* mixins = record->get(QStringLiteral("mixins")).as<Array>()) {
        for (const Value& name : mixins->items) {
            const Class* c = getDefinitionByName(name.toString());
            // An unknown mixin is skipped without a message and does not appear in the list of
            // initialized ones.
            if (!c)
                continue;
            c->getStatic(QStringLiteral("init")).call(Value(), {Value::unowned(this)});   // alive throughout
            m_initializedMixins.append(name.toString());
        }
    }
    // The record names no splash picture, so the splash screen has nothing to show.
    if (const Class* preloader = record->get(QStringLiteral("preloader")).asClass()) {
        m_preloaderClass = preloader;
        // The instance is dropped at once; only its class is remembered.
        preloader->create();
    }
    return create();
}

// ---- VariantSystemManager ----

ApplicationDomain* VariantSystemManager::makeDomain(const QString& mainClassName,
                                                    std::initializer_list<const Class*> classes)
{
    // The domain holds bare pointers, so the mixins are kept here until the program ends. The
    // deque grows by two for each call, and the classes don't move because each is held through
    // its own pointer.
    static std::deque<std::unique_ptr<Class>> mixins;
    // The framework's component classes become known by name before anything asks for a
    // skin or a view by its class name.
    mixins.push_back(makeMixin(QStringLiteral("_%1_FlexInit").arg(mainClassName),
                               [](SystemManager*) { registerComponentClasses(); }));
    const Class* flexInit = mixins.back().get();
    // The theme's defaults, beneath the application's own sheet.
    mixins.push_back(makeMixin(QStringLiteral("_%1_Styles").arg(mainClassName),
                               [](SystemManager*) { Theme::install(StyleManager::instance()); }));
    const Class* styles = mixins.back().get();

    // Made beneath the system domain, where the platform's own mixins are registered, while the
    // variant's classes go into this one.
    auto* domain = new ApplicationDomain(ApplicationDomain::systemDomain());
    domain->registerClass(flexInit);
    domain->registerClass(styles);
    for (const Class* c : classes)
        domain->registerClass(c);
    return domain;
}

VariantSystemManager::VariantSystemManager(ApplicationDomain* domain, QString mainClassName)
    : m_mainClassName(std::move(mainClassName))
{
    _info = nullptr;
    // Must come before the first call of info(), which stores whichever domain is current at that
    // moment.
    ApplicationDomain::setCurrentDomain(domain);
    registerPlatformClasses();
}

VariantSystemManager::~VariantSystemManager() = default;

ObjectPtr VariantSystemManager::info()
{
    // Built once and then reused, so a later change of the current domain doesn't reach the
    // record.
    if (_info)
        return _info;
    auto texts = [](const QStringList& l) {
        ValueList v;
        for (const QString& s : l)
            v.append(Value(s));
        return Value(Array::make(v));
    };
    _info = DynamicObject::make();
    _info->set(QStringLiteral("backgroundColor"), QStringLiteral("0xE00023"));
    _info->set(QStringLiteral("compiledLocales"), texts({QStringLiteral("en_US")}));
    _info->set(QStringLiteral("compiledResourceBundleNames"),
               texts({QStringLiteral("collections"), QStringLiteral("components"), QStringLiteral("core"),
                      QStringLiteral("effects"), QStringLiteral("layout"), QStringLiteral("skins"),
                      QStringLiteral("sparkEffects"), QStringLiteral("styles"), QStringLiteral("textLayout")}));
    _info->set(QStringLiteral("currentDomain"), Value(ApplicationDomainObject::of(ApplicationDomain::currentDomain())));
    _info->set(QStringLiteral("mainClassName"), m_mainClassName);
    // start() runs these in this order. The first two names must match those makeDomain() builds:
    // for "TOLV" they are "_TOLV_FlexInit" and "_TOLV_Styles". A mismatch would leave the
    // components unregistered or the theme uninstalled, with no error.
    _info->set(QStringLiteral("mixins"),
               texts({QStringLiteral("_%1_FlexInit").arg(m_mainClassName), QStringLiteral("_%1_Styles").arg(m_mainClassName),
                      QStringLiteral("mx.styles.StyleManagerImpl"),
                      QStringLiteral("mx.managers.systemClasses.ActiveWindowManager")}));
    _info->set(QStringLiteral("preloader"), Value(&SystemManager::splashScreenClass()));
    return _info;
}

std::unique_ptr<Object> VariantSystemManager::create(const ValueList& params)
{
    // A first parameter that isn't a string goes to the base version, which creates the main class
    // but doesn't hand it this manager. A string names the class to create instead of the main
    // one.
    if (!params.isEmpty() && !params.first().isString())
        return SystemManager::create(params);
    const QString className = params.isEmpty() ? m_mainClassName : params.first().toString();
    const Class* c = getDefinitionByName(className);
    std::unique_ptr<Object> instance = c ? c->create() : nullptr;
    // Done after construction, so the object's constructor can't use its module factory yet. An
    // Application keeps the bare pointer, so this manager has to outlive its use. A null instance
    // or one that is no module passes through unchanged.
    if (auto* module = dynamic_cast<IFlexModule*>(instance.get()))
        module->setModuleFactory(this);
    return instance;
}

} // namespace platform
