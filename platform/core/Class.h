#pragma once

#include "platform/core/Object.h"

#include <QHash>
#include <QString>

#include <functional>

namespace platform {

class EventDispatcher;

// A class of the application: a fully qualified name, its base, a factory and its statics.
class Class {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;   // a new instance, owned by the caller

    Class(QString name, const Class* base = nullptr, Factory factory = {});

    const QString& name() const { return m_name; }
    const Class* base() const { return m_base; }
    bool isSubclassOf(const Class* other) const;   // true for the class itself too
    bool isSubclassOf(const QString& qualifiedName) const;

    bool canCreate() const { return bool(m_factory); }
    std::unique_ptr<Object> create() const { return m_factory ? m_factory() : nullptr; }
    // A new instance as a T; null, with the instance freed, when it is not one.
    template <class T> std::unique_ptr<T> createAs() const { return ownedAs<T>(create()); }
    // A shared instance, for classes whose instances are shared records.
    template <class T> std::shared_ptr<T> createShared() const { return createAs<T>(); }

    // Static properties, read by name (bindings read statics through this).
    PropertyTable& statics() { return m_statics; }
    const PropertyTable& statics() const { return m_statics; }
    Value getStatic(const QString& name) const;
    bool setStatic(const QString& name, const Value& v) const;
    // The dispatcher of the static change notices, where the class has one.
    std::function<EventDispatcher*()> staticEventDispatcher;

    QString toString() const { return QStringLiteral("[class %1]").arg(shortName()); }
    QString shortName() const;

private:
    QString m_name;
    const Class* m_base;
    Factory m_factory;
    PropertyTable m_statics;
};

// Maps class names to classes. Each application variant has its own domain; the
// current domain is the running variant's.
class ApplicationDomain {
public:
    ApplicationDomain() = default;
    explicit ApplicationDomain(const ApplicationDomain* parent) : m_parent(parent) {}

    void registerClass(const Class* c);
    // The class of that full name (package and class), here or in a parent domain.
    const Class* getDefinition(const QString& name) const;
    bool hasDefinition(const QString& name) const { return getDefinition(name) != nullptr; }

    static ApplicationDomain* currentDomain();
    static void setCurrentDomain(ApplicationDomain* d);
    // The domain that holds the platform's own classes; the parent of every variant's domain.
    static ApplicationDomain* systemDomain();

private:
    const ApplicationDomain* m_parent = nullptr;
    QHash<QString, const Class*> m_classes;
};

} // namespace platform
