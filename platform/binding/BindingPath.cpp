/*
 * Resolves chains of property names against a document or a class, for reading and writing, and
 * reports names that the classes do not declare. Both directions go through follow, which stops at
 * the first holder without properties. checkDeclared walks the property tables first; where a
 * declaration no longer tells the class, it records that link in the shared Check. From then on
 * read and write take the checking route, and checkArrived examines the holders that turn up.
 */
#include "platform/binding/BindingPath.h"

#include "platform/core/Class.h"

#include <QMutex>
#include <QSet>

#include <algorithm>
#include <vector>

namespace platform {

Q_LOGGING_CATEGORY(lcBinding, "platform.binding")

namespace {

bool hasProperties(const Value& v)
{
    return v.isObject() || v.isClass();
}

// Follows the first `links` names from `root`, showing `arrive` each holder before its
// name is read.
template <class Arrive>
BindingRead follow(const Value& root, const QStringList& names, qsizetype links, Arrive arrive)
{
    Value v = root;
    for (qsizetype i = 0; i < links; ++i) {
        // The holder is tested before its name is read, so a null link ends the walk without a
        // value. The value returned at the end is not tested: with "a.b.c" and two links, it is
        // whatever a.b holds.
        if (!hasProperties(v))
            return std::nullopt;
        arrive(v, i);
        v = v.get(names[i]);
    }
    return v;
}

// Gives back the holder's own verdict on the write; a holder that is neither object nor class
// refuses it.
bool writeLast(const Value& holder, const QString& name, const Value& value)
{
    if (Object* o = holder.asObject())
        return o->set(name, value);
    if (const Class* c = holder.asClass())
        return c->setStatic(name, value);
    return false;
}

// A list's item: its class is the value's.
bool isIndex(const QString& name)
{
    // all_of is true for an empty range, so an empty name has to be excluded separately.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
}

// Once per class, path and view for the whole run, however many views declare it.
void report(const QString& className, const QString& path, const QString& name, const QString& view)
{
    static QMutex mutex;
    static QSet<QString> reported;
    {
        // The lock covers only the set and is released before logging, because a message handler
        // that came back here would block on this non-recursive mutex.
        QMutexLocker lock(&mutex);
        const QString key = className + QLatin1Char(' ') + path + QLatin1Char(' ') + view;
        if (reported.contains(key))
            return;
        reported.insert(key);
    }
    qCWarning(lcBinding).noquote().nospace() << view << ": the binding path \"" << path << "\" names \"" << name
                                             << "\", which " << className << " does not declare";
}

} // namespace

// What is left to check when values arrive: the links from `runtimeFrom` on, and the
// classes already seen at each.
struct BindingPath::Check {
    // While negative, nothing is left to check on arrival, and read and write use the plain chain
    // functions.
    qsizetype runtimeFrom = -1;
    QString view;
    // Slot k belongs to link runtimeFrom + k.
    std::vector<std::vector<const PropertyTable*>> seen;
};

QStringList splitPath(const QString& text)
{
    QStringList parts;
    QString current;
    for (QChar c : text) {
        if (c == QLatin1Char('.') || c == QLatin1Char('[') || c == QLatin1Char(']')) {
            // Neighbouring separators yield no empty names. In "a[0].b", "[" closes "a", "]"
            // closes "0", the "." finds nothing collected, and "b" is added after the loop.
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
    return follow(root, path, path.size(), [](const Value&, qsizetype) {});
}

bool tryWriteChain(const Value& root, const QStringList& path, const Value& value)
{
    if (path.isEmpty())
        return false;
    const BindingRead holder = follow(root, path, path.size() - 1, [](const Value&, qsizetype) {});
    return holder && writeLast(*holder, path.last(), value);
}

BindingPath BindingPath::own(const QString& chain)
{
    BindingPath p;
    p.m_names = splitPath(chain);
    p.m_check = std::make_shared<Check>();
    return p;
}

BindingPath BindingPath::ofStatic(const Class* cls, const QString& chain)
{
    BindingPath p;
    p.m_class = cls;
    p.m_names = splitPath(chain);
    p.m_check = std::make_shared<Check>();
    return p;
}

BindingPath BindingPath::operator/(const QString& chain) const
{
    BindingPath p = *this;
    p.m_names << splitPath(chain);
    // The copy above still shares the original's check, whose slots fit the shorter chain; the
    // longer path needs its own, to be filled by its own checkDeclared.
    p.m_check = std::make_shared<Check>();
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
    // A static path ignores the document, which may therefore be null.
    if (m_class)
        return Value(m_class);
    return Value::tracked(document);
}

BindingRead BindingPath::read(Object* document) const
{
    if (!m_class && !document)
        return std::nullopt;
    // A default-constructed path has no check at all, hence the null test first.
    if (!m_check || m_check->runtimeFrom < 0)
        return tryReadChain(root(document), m_names);
    return walk(root(document), m_names.size());
}

bool BindingPath::write(Object* document, const Value& value) const
{
    if (!m_class && !document)
        return false;
    if (!m_check || m_check->runtimeFrom < 0)
        return tryWriteChain(root(document), m_names, value);
    // Checked from some link on: there is at least one name.
    const qsizetype last = m_names.size() - 1;
    const BindingRead holder = walk(root(document), last);
    if (!holder)
        return false;
    // walk shows checkArrived only the holders it reads from, and the last one is merely returned,
    // so it is checked here before the write.
    checkArrived(*holder, last);
    return writeLast(*holder, m_names[last], value);
}

BindingRead BindingPath::walk(const Value& root, qsizetype links) const
{
    return follow(root, m_names, links, [this](const Value& holder, qsizetype link) { checkArrived(holder, link); });
}

void BindingPath::checkArrived(const Value& holder, qsizetype link) const
{
    Check& check = *m_check;
    if (link < check.runtimeFrom)
        return;
    const PropertyTable* table = nullptr;
    const Object* object = holder.asObject();
    const Class* cls = object ? nullptr : holder.asClass();
    if (object && !object->isDynamic())
        table = &object->propertyTable();
    else if (cls)
        table = &cls->statics();
    // Dynamic objects and plain values have no table to check against.
    if (!table)
        return;
    // With runtimeFrom 2, link 3 uses slot 1.
    std::vector<const PropertyTable*>& seen = check.seen[size_t(link - check.runtimeFrom)];
    if (std::find(seen.begin(), seen.end(), table) != seen.end())
        return;
    // Recorded before the lookup, so later values of this class cost one search in the list,
    // whether or not the name was found.
    seen.push_back(table);
    const QString& name = m_names[link];
    if (!isIndex(name) && !table->find(name))
        report(object ? object->className() : cls->name(), text(), name, check.view);
}

// Follows the declarations link by link: each property's value class supplies the table for the
// next name. It reads no property values, so it can run before the links hold anything.
void BindingPath::checkDeclared(Object* document, const QString& view) const
{
    if (!m_check)
        return;
    const PropertyTable* table = nullptr;
    if (m_class)
        table = &m_class->statics();
    else if (document && !document->isDynamic())
        table = &document->propertyTable();
    else
        return;
    // The class of the link being checked, named only for a report: a name may demangle.
    const ValueClass* linkClass = nullptr;
    auto className = [&] {
        if (linkClass)
            return linkClass->name();
        return m_class ? m_class->name() : document->className();
    };
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QString& name = m_names[i];
        if (!table) {
            // From here on the class is the value's.
            m_check->runtimeFrom = i;
            m_check->view = view;
            // One slot for each remaining link: three names with the class unknown from link 1
            // give two slots.
            m_check->seen.assign(size_t(m_names.size() - i), {});
            return;
        }
        // An item's class is not declared, so the next name, if there is one, starts the runtime
        // check. For "a[0].b", where a's class is known, runtimeFrom becomes 2.
        if (isIndex(name)) {
            table = nullptr;
            continue;
        }
        const Property* p = table->find(name);
        if (!p) {
            // Without the property, the classes of later links cannot be told; the check stops
            // here and leaves runtimeFrom as it was.
            report(className(), text(), name, view);
            return;
        }
        linkClass = p->valueClass;
        table = linkClass ? &linkClass->table() : nullptr;
    }
}

} // namespace platform
