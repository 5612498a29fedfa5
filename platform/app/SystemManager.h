#pragma once

#include "platform/core/Class.h"
#include "platform/core/Object.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

#include <QList>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace platform {

// An application domain as a value: what the start-up record's "currentDomain" holds.
// One object per domain, so two reads of the same domain are the same object.
class ApplicationDomainObject : public Object {
public:
    static std::shared_ptr<ApplicationDomainObject> of(ApplicationDomain* domain);
    explicit ApplicationDomainObject(ApplicationDomain* domain) : m_domain(domain) {}
    QString className() const override { return QStringLiteral("flash.system.ApplicationDomain"); }
    ApplicationDomain* domain() const { return m_domain; }

private:
    ApplicationDomain* m_domain;
};

// A table keyed by objects it does not keep alive: an entry goes with its key.
class WeakKeyDictionary {
public:
    void set(const ObjectPtr& key, const Value& value);
    Value get(const ObjectPtr& key) const;
    bool remove(const ObjectPtr& key);
    // The keys still alive, in no particular order.
    QList<ObjectPtr> keys() const;

private:
    std::map<std::weak_ptr<Object>, Value, std::owner_less<std::weak_ptr<Object>>> m_entries;
};

// Trust of other domains: remembered, nothing more, since nothing is ever loaded from one.
namespace Security {
void allowDomain(const QStringList& domains);
void allowInsecureDomain(const QStringList& domains);
QStringList allowedDomains();
QStringList allowedInsecureDomains();
} // namespace Security

// Sent on the start-up root when a shared library loaded before the application is added.
class RSLEvent : public Event {
public:
    static inline const QString RSL_ADD_PRELOADED = QStringLiteral("rslAddPreloaded");
    RSLEvent(QString type, ObjectPtr loaderInfo) : Event(std::move(type)), loaderInfo(std::move(loaderInfo)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<RSLEvent>(type(), loaderInfo); }
    // Has "content"; the content may have "allowDomainInRSL" and "allowInsecureDomainInRSL".
    ObjectPtr loaderInfo;
};

// The start-up root of an application variant: it describes the application through its
// start-up record (info), initialises the record's mixins in order, runs its preloader and
// makes the application object by class name in the variant's domain.
//
// A mixin is a class of the domain with a static function "init", called with the root.
class SystemManager : public EventDispatchingObject {
public:
    SystemManager();
    ~SystemManager() override;

    QString className() const override { return QStringLiteral("mx.managers.SystemManager"); }

    // The start-up record. The base one is empty.
    virtual ObjectPtr info();
    // A new instance of the record's main class; null when there is none.
    virtual std::unique_ptr<Object> create(const ValueList& params = {});
    // Calls fn with thisArg and the elements of argArray; undefined unless `returns`.
    virtual Value callInContext(const Value& fn, const Value& thisArg, const ValueList& argArray,
                                bool returns = true);
    // The class of that name in the record's domain, or null.
    const Class* getDefinitionByName(const QString& name);

    // Shared libraries loaded before the application, by loader information (none here).
    virtual WeakKeyDictionary& preloadedRSLs();
    virtual void allowDomain(const QStringList& domains);
    virtual void allowInsecureDomain(const QStringList& domains);
    bool allowDomainsInNewRSLs = true;
    bool allowInsecureDomainsInNewRSLs = true;

    // Start-up: the mixins in the record's order, the preloader, then create() with no
    // argument. Returns the application object, or null.
    std::unique_ptr<Object> start();
    // The same, as a T: null, with the object freed, when the main class makes no T.
    template <class T> std::unique_ptr<T> startAs() { return ownedAs<T>(start()); }
    // Mixin names initialised so far, in order; the preloader class that ran.
    const QStringList& initializedMixins() const { return m_initializedMixins; }
    const Class* preloaderClass() const { return m_preloaderClass; }


    const std::optional<QList<QStringList>>& allowDomainParameters() const { return _allowDomainParameters; }
    const std::optional<QList<QStringList>>& allowInsecureDomainParameters() const
    {
        return _allowInsecureDomainParameters;
    }

    // The platform's own mixins ("mx.styles.StyleManagerImpl",
    // "mx.managers.systemClasses.ActiveWindowManager") and the preloader
    // ("spark.preloaders.SplashScreen"), in the system domain.
    static void registerPlatformClasses();
    static const Class& splashScreenClass();

    // A class whose static "init" calls fn with the root: how a mixin is declared.
    static std::unique_ptr<Class> makeMixin(const QString& name, std::function<void(SystemManager*)> fn);

protected:
    std::unique_ptr<WeakKeyDictionary> _preloadedRSLs;
    std::optional<QList<QStringList>> _allowDomainParameters;
    std::optional<QList<QStringList>> _allowInsecureDomainParameters;

    // Both domain operations: trust, tell the preloaded libraries, remember for later ones.
    void allowDomainsIn(const QStringList& domains, bool insecure);

private:
    static void fillFontDatabaseInBackground();
    void addPreloadedRSLHandler(Event& event);
    static void callInRSL(const ObjectPtr& loaderInfo, const QString& function, const QStringList& domains);

    Listener m_addPreloadedRSLHandler;
    QStringList m_initializedMixins;
    const Class* m_preloaderClass = nullptr;
};

// The generated start-up root of one application variant. Its start-up record names the
// variant's main class and its two generated mixins ("_<main>_FlexInit", the framework's
// initialiser, and "_<main>_Styles", the theme's defaults); create() makes a class of the
// variant's domain by its full name and hands it this root as its module factory.
class VariantSystemManager : public SystemManager {
public:
    // Makes `domain` the current one: the application's classes are the variant's from here on.
    VariantSystemManager(ApplicationDomain* domain, QString mainClassName);
    ~VariantSystemManager() override;

    // Built on the first call, the same object afterwards.
    ObjectPtr info() override;
    // No argument: the main class. A text: the class of that full name, or null. Anything
    // else: what the base makes of the same arguments.
    std::unique_ptr<Object> create(const ValueList& params = {}) override;

    // A variant's domain over the system domain: its two generated mixins, then `classes`.
    // It lives as long as the process.
    static ApplicationDomain* makeDomain(const QString& mainClassName, std::initializer_list<const Class*> classes);

private:
    QString m_mainClassName;
    std::shared_ptr<DynamicObject> _info;
};

} // namespace platform
