/*
 * Gives objects named properties that can be read and written without knowing their C++ type. A
 * read finds the name in the object's property table, then in the base tables, and calls its
 * getter; a write first coerces the value to the declared type and reaches the setter only if that
 * succeeds. Dynamic objects add a list of their own keys, searched before the table on reads,
 * while arrays take numeric names as positions.
 */
#include "platform/core/Object.h"

#include "platform/core/Class.h"

#include <cxxabi.h>

#include <cstdlib>

namespace platform {

Value coerce(const Value& v, PropType type, bool* ok)
{
    if (ok)
        *ok = true;
    auto fail = [&]() {
        if (ok)
            *ok = false;
        return Value();
    };
    switch (type) {
    case PropType::Any: return v;
    case PropType::Boolean: return Value(v.toBoolean());
    case PropType::Int: return Value(int(v.toInt32()));
    case PropType::Number: return Value(v.toNumber());
    // Undefined becomes null too, so a coerced String is either null or text.
    case PropType::String: return v.isNullish() ? Value::null() : Value(v.toString());
    case PropType::Object:
        if (v.isNullish())
            return Value::null();
        if (v.isObject())
            return v;
        return fail();
    case PropType::Array:
        if (v.isNullish())
            return Value::null();
        if (v.as<Array>())
            return v;
        return fail();
    case PropType::Class:
        if (v.isNullish())
            return Value::null();
        if (v.isClass())
            return v;
        return fail();
    case PropType::Function:
        if (v.isNullish())
            return Value::null();
        if (v.isFunction())
            return v;
        return fail();
    }
    return fail();
}

QString languageTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler returns a malloc'd buffer, or null on failure, when the raw name is used
    // instead; free() accepts both. The C++ name tipi::Type_PROGETTO comes out as
    // tipi.Type_PROGETTO.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name.replace(QStringLiteral("::"), QStringLiteral("."));
}

PropertyTable& PropertyTable::add(Property p)
{
    // Runs before the push, while size() is still the new entry's position and p.name has not been
    // moved from. Adding can relocate the stored properties, so pointers from an earlier find()
    // must not be kept across it.
    m_index.insert(p.name, m_props.size());
    m_props.push_back(std::move(p));
    return *this;
}

const Property* PropertyTable::find(const QString& name) const
{
    // Own entries come before the base's, so redeclaring a name overrides the inherited property;
    // names() then lists it twice.
    for (const PropertyTable* t = this; t; t = t->m_base) {
        auto it = t->m_index.constFind(name);
        if (it != t->m_index.constEnd())
            return &t->m_props[*it];
    }
    return nullptr;
}

QStringList PropertyTable::names() const
{
    QStringList out = m_base ? m_base->names() : QStringList();
    for (const auto& p : m_props)
        out << p.name;
    return out;
}

Object::~Object() = default;

const PropertyTable& Object::propertyTable() const
{
    static const PropertyTable empty;
    return empty;
}

Value Object::get(const QString& name) const
{
    const Property* p = propertyTable().find(name);
    if (p && p->getter)
        return p->getter(*this);
    return Value();
}

const Property* Object::writableProperty(const QString& name) const
{
    const Property* p = propertyTable().find(name);
    return p && p->setter ? p : nullptr;
}

bool Object::set(const QString& name, const Value& v)
{
    const Property* p = writableProperty(name);
    if (!p)
        return false;
    bool ok = true;
    Value c = coerce(v, p->type, &ok);
    if (!ok)
        return false;
    p->setter(*this, c);
    return true;
}

Value Object::selfValue()
{
    // lock() gives null when no shared_ptr owns the object; the unowned value must then not
    // outlive it.
    if (ObjectPtr self = weak_from_this().lock())
        return Value(std::move(self));
    return Value::unowned(this);
}

bool Object::has(const QString& name) const
{
    return propertyTable().find(name) != nullptr;
}

QString Object::toString() const
{
    QString n = className();
    int dot = n.lastIndexOf(QLatin1Char('.'));
    return QStringLiteral("[object %1]").arg(dot >= 0 ? n.mid(dot + 1) : n);
}

DynamicObject::DynamicObject(std::initializer_list<std::pair<QString, Value>> init)
{
    for (const auto& [k, v] : init)
        set(k, v);
}

std::shared_ptr<DynamicObject> DynamicObject::make(std::initializer_list<std::pair<QString, Value>> init)
{
    return std::make_shared<DynamicObject>(init);
}

namespace {
constexpr qsizetype kIndexFrom = 16;
}

qsizetype DynamicObject::indexOf(const QString& name) const
{
    const qsizetype n = qsizetype(m_entries.size());
    if (n < kIndexFrom) {
        for (qsizetype i = 0; i < n; ++i)
            if (m_entries[size_t(i)].first == name)
                return i;
        return -1;
    }
    // A size mismatch means the index was not built yet or was dropped. When the sixteenth key has
    // just been added to a flat list, 0 differs from 16 and the next lookup builds it. Keys must
    // be unique: a duplicate would keep the sizes unequal and force a rebuild on each lookup.
    if (m_index.size() != n) {
        m_index.clear();
        for (qsizetype i = 0; i < n; ++i)
            m_index.insert(m_entries[size_t(i)].first, i);
    }
    return m_index.value(name, -1);
}

Value DynamicObject::get(const QString& name) const
{
    const qsizetype i = indexOf(name);
    if (i >= 0)
        return m_entries[size_t(i)].second;
    return Object::get(name);
}

bool DynamicObject::set(const QString& name, const Value& v)
{
    // A writable declared property takes the write, and a value it cannot coerce returns false
    // instead of becoming a dynamic key.
    if (Object::writableProperty(name))
        return Object::set(name, v);
    setDynamic(name, Value(v));
    return true;
}

void DynamicObject::setDynamic(const QString& name, Value&& v)
{
    const qsizetype i = indexOf(name);
    if (i >= 0) {
        m_entries[size_t(i)].second = std::move(v);
        return;
    }
    m_entries.emplace_back(name, std::move(v));
    // An index in use must grow with the list; an empty one is left for indexOf() to build.
    if (!m_index.isEmpty())
        m_index.insert(name, qsizetype(m_entries.size()) - 1);
}

bool DynamicObject::has(const QString& name) const
{
    return indexOf(name) >= 0 || Object::has(name);
}

QStringList DynamicObject::keys() const
{
    QStringList out;
    out.reserve(qsizetype(m_entries.size()));
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

bool DynamicObject::remove(const QString& name)
{
    const qsizetype i = indexOf(name);
    if (i < 0)
        return false;
    m_entries.erase(m_entries.begin() + i);
    // Later entries have moved down one position, so the stored positions no longer hold.
    m_index.clear();
    return true;
}

const PropertyTable& Array::propertyTable() const
{
    static const PropertyTable table = [] {
        PropertyTable t;
        t.readOnly(QStringLiteral("length"), PropType::Int, &Array::length);
        return t;
    }();
    return table;
}

Value Array::get(const QString& name) const
{
    bool isIndex = false;
    int i = name.toInt(&isIndex);
    if (isIndex)
        return at(i);
    return Object::get(name);
}

bool Array::set(const QString& name, const Value& v)
{
    bool isIndex = false;
    int i = name.toInt(&isIndex);
    if (!isIndex || i < 0)
        return false;
    // Fills any gap with undefined: writing "4" to a list of two appends positions 2, 3 and 4,
    // then replaces the last, leaving a length of five.
    while (items.size() <= i)
        items.append(Value());
    items[i] = v;
    return true;
}

QString Array::toString() const
{
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        if (!items[i].isNullish())
            out += items[i].toString();
    }
    return out;
}

} // namespace platform
