#include "platform/binding/BindingPath.h"

#include "platform/core/Class.h"

namespace platform {

namespace {

bool hasProperties(const Value& v)
{
    return v.isObject() || v.isClass();
}

} // namespace

QStringList splitPath(const QString& text)
{
    QStringList parts;
    QString current;
    for (QChar c : text) {
        if (c == QLatin1Char('.') || c == QLatin1Char('[') || c == QLatin1Char(']')) {
            if (!current.isEmpty())
                parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        parts << current;
    return parts;
}

BindingRead tryReadChain(const Value& root, const QStringList& path)
{
    Value v = root;
    for (const QString& name : path) {
        if (!hasProperties(v))
            return std::nullopt;
        v = v.get(name);
    }
    return v;
}

bool tryWriteChain(const Value& root, const QStringList& path, const Value& value)
{
    if (path.isEmpty())
        return false;
    const BindingRead holder = tryReadChain(root, path.mid(0, path.size() - 1));
    if (!holder)
        return false;
    const QString& last = path.last();
    if (Object* o = holder->asObject())
        return o->set(last, value);
    if (const Class* c = holder->asClass())
        return c->setStatic(last, value);
    return false;
}

BindingPath BindingPath::own(const QString& chain)
{
    BindingPath p;
    p.m_names = splitPath(chain);
    return p;
}

BindingPath BindingPath::ofStatic(const Class* cls, const QString& chain)
{
    BindingPath p;
    p.m_class = cls;
    p.m_names = splitPath(chain);
    return p;
}

BindingPath BindingPath::operator/(const QString& chain) const
{
    BindingPath p = *this;
    p.m_names << splitPath(chain);
    return p;
}

BindingPath BindingPath::unwatched() const
{
    BindingPath p = *this;
    p.m_watched = false;
    return p;
}

QString BindingPath::text() const
{
    QString joined = m_names.join(QLatin1Char('.'));
    if (m_class)
        return m_class->name() + QLatin1Char('.') + joined;
    return joined;
}

Value BindingPath::root(Object* document) const
{
    if (m_class)
        return Value(m_class);
    return Value::tracked(document);
}

BindingRead BindingPath::read(Object* document) const
{
    if (!m_class && !document)
        return std::nullopt;
    return tryReadChain(root(document), m_names);
}

bool BindingPath::write(Object* document, const Value& value) const
{
    if (!m_class && !document)
        return false;
    return tryWriteChain(root(document), m_names, value);
}

} // namespace platform
