/*
 * Answers subclass questions by walking the chain of base pointers, and resolves full class names
 * by walking from a domain through its parents. Statics are read and written by name through a
 * property table, with the same coercion as instance properties. Domains keep plain pointers and
 * own no class, so a registered class must outlive its use through the domain.
 */
#include "platform/core/Class.h"

namespace platform {

Class::Class(QString name, const Class* base, Factory factory)
    : m_name(std::move(name)), m_base(base), m_factory(std::move(factory))
{
}

bool Class::isSubclassOf(const Class* other) const
{
    for (const Class* c = this; c; c = c->m_base)
        if (c == other)
            return true;
    return false;
}

bool Class::isSubclassOf(const QString& qualifiedName) const
{
    for (const Class* c = this; c; c = c->m_base)
        if (c->m_name == qualifiedName)
            return true;
    return false;
}

QString Class::shortName() const
{
    int dot = m_name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? m_name.mid(dot + 1) : m_name;
}

Value Class::getStatic(const QString& name) const
{
    const Property* p = m_statics.find(name);
    if (p && p->getter) {
        // Getters take an object; one declared as a callable of nothing ignores it, so a shared
        // placeholder is enough.
        static const Object dummy;
        return p->getter(dummy);
    }
    return Value();
}

bool Class::setStatic(const QString& name, const Value& v) const
{
    const Property* p = m_statics.find(name);
    if (!p || !p->setter)
        return false;
    bool ok = true;
    Value c = coerce(v, p->type, &ok);
    if (!ok)
        return false;
    static Object dummy;
    p->setter(dummy, c);
    return true;
}

void ApplicationDomain::registerClass(const Class* c)
{
    m_classes.insert(c->name(), c);
}

const Class* ApplicationDomain::getDefinition(const QString& name) const
{
    // The nearest domain wins: a name registered here hides the same name in a parent.
    for (const ApplicationDomain* d = this; d; d = d->m_parent) {
        auto it = d->m_classes.constFind(name);
        if (it != d->m_classes.constEnd())
            return *it;
    }
    return nullptr;
}

namespace {
ApplicationDomain*& current()
{
    static ApplicationDomain* d = nullptr;
    return d;
}
} // namespace

ApplicationDomain* ApplicationDomain::systemDomain()
{
    static ApplicationDomain d;
    return &d;
}

ApplicationDomain* ApplicationDomain::currentDomain()
{
    // Null means that no domain was set, or that it was reset.
    return current() ? current() : systemDomain();
}

void ApplicationDomain::setCurrentDomain(ApplicationDomain* d)
{
    current() = d;
}

} // namespace platform
