#pragma once

#include "platform/core/Value.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

class QObject;
template <class T> class QPointer;

namespace platform {

class Class;

// Declared type of a property; it decides how a written value is coerced.
enum class PropType {
    Any,      // untyped: stored as given
    Boolean,
    Int,      // 32-bit signed
    Number,   // double
    String,   // may hold null
    Object,   // a reference (record, list, component); only objects and null
    Array,    // a list (Array or ArrayList); only lists and null
    Class,    // a class reference
    Function,
};

class PropertyTable;

// The class of the objects a property holds, where its declaration says it: what a binding
// path through the property is checked against before any value exists.
struct ValueClass {
    const PropertyTable& (*table)();
    QString (*name)();
};

// A type's name as the language writes it ("tipi.Type_PROGETTO"), from its C++ name.
QString languageTypeName(const std::type_info& type);

// Coerces a value to a declared type, as the language does on assignment.
// Fails (ok = false) where the language throws a type error: a non-list to Array,
// a non-object to Object, a non-class to Class.
Value coerce(const Value& v, PropType type, bool* ok = nullptr);

struct Property {
    QString name;
    PropType type = PropType::Any;
    std::function<Value(const Object&)> getter;           // empty: write-only
    std::function<void(Object&, const Value&)> setter;    // empty: read-only; gets a coerced value
    bool bindable = false;
    QString changeEvent;                                  // the event that announces a change
    QStringList moreChangeEvents;                         // further events that announce one
                                                          // (a text input's "textChanged")
    const ValueClass* valueClass = nullptr;               // null: known only from the value

    // Every event that announces a change, changeEvent first; what a watcher of the
    // property listens for.
    QStringList changeEvents() const
    {
        QStringList all;
        if (!changeEvent.isEmpty())
            all << changeEvent;
        return all << moreChangeEvents;
    }
};

// How a property announces its changes, given once where it is declared: not at all
// (plain data), or by an event, "propertyChange" unless another is named, and any further
// events (a text input's "textChanged"). The watchers of the property listen for them all.
struct ChangeNotice {
    bool announced = false;
    QString event;
    QStringList more;

    static ChangeNotice change(QString event = QStringLiteral("propertyChange"), QStringList more = {})
    {
        return {true, std::move(event), std::move(more)};
    }
};

// The one way to declare a property. The getter may be a const member function, a data
// member, a callable on the object or, for a class's statics, a callable of nothing; the
// setter a member function, a data member, a callable on the object and the Value, or a
// function of one argument; either may be nullptr (write-only, read-only).
template <class T, class G, class S = std::nullptr_t>
Property declareProperty(QString name, PropType type, G getter, S setter = nullptr, ChangeNotice notice = {});

// The properties a class declares, in declaration order, plus those of its base.
class PropertyTable {
public:
    PropertyTable() = default;
    explicit PropertyTable(const PropertyTable* base) : m_base(base) {}

    PropertyTable& add(Property p);
    const Property* find(const QString& name) const;
    // Own properties only, in declaration order.
    const std::vector<Property>& own() const { return m_props; }
    const PropertyTable* base() const { return m_base; }
    QStringList names() const;   // own and inherited, inherited first

    // Typed declaration helpers for classes that hold C++ fields behind getters and setters.
    template <class T, class G, class S>
    PropertyTable& prop(const QString& name, PropType type, G T::*getter, S T::*setter,
                        bool bindable = false);
    template <class T, class G>
    PropertyTable& readOnly(const QString& name, PropType type, G T::*getter);

private:
    const PropertyTable* m_base = nullptr;
    std::vector<Property> m_props;
    QHash<QString, size_t> m_index;
};

// Anything whose properties can be read and written by name.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Fully qualified class name, as style selectors and the text form see it.
    virtual QString className() const { return QStringLiteral("Object"); }
    virtual const PropertyTable& propertyTable() const;
    // Dynamic objects accept properties they do not declare.
    virtual bool isDynamic() const { return false; }
    // The Qt object behind this object, if it is one (components and views).
    virtual QObject* qobject() { return nullptr; }

    // Reads a declared or dynamic property; undefined when there is none.
    virtual Value get(const QString& name) const;
    // Writes a declared property (coerced to its type) or a dynamic one. Returns false,
    // writing nothing, for an undeclared name on a closed object, a read-only property or
    // a value that cannot be coerced.
    virtual bool set(const QString& name, const Value& v);
    virtual bool has(const QString& name) const;
    // Dynamic keys in insertion order (empty for closed objects).
    virtual QStringList keys() const { return {}; }

    virtual QString toString() const;

    // This object, not a Qt object, as a value in its own calls and notices: shared when a
    // shared_ptr holds it, otherwise unowned (it outlives the call).
    Value selfValue();

    // An entry of the property table that is writable and is data (not read-only).
    const Property* writableProperty(const QString& name) const;
};

// Ownership of an object handed on as a T: null, with the object freed, when it is not one.
template <class T> std::unique_ptr<T> ownedAs(std::unique_ptr<Object> o)
{
    auto* t = dynamic_cast<T*>(o.get());
    if (!t)
        return nullptr;
    o.release();
    return std::unique_ptr<T>(t);
}

// A plain dynamic object: the service's items, table rows, tab items, data objects.
class DynamicObject : public Object {
public:
    DynamicObject() = default;
    DynamicObject(std::initializer_list<std::pair<QString, Value>> init);
    static std::shared_ptr<DynamicObject> make(std::initializer_list<std::pair<QString, Value>> init = {});

    bool isDynamic() const override { return true; }
    Value get(const QString& name) const override;
    bool set(const QString& name, const Value& v) override;
    bool has(const QString& name) const override;
    QStringList keys() const override;
    bool remove(const QString& name);
    // Writes a dynamic key, taking the value over; the fast path for readers of data.
    void setDynamic(const QString& name, Value&& v);
    void reserve(size_t n) { m_entries.reserve(n); }
    // Adds a key the object does not have yet (the caller knows it is new).
    void appendNew(QString name, Value&& v)
    {
        m_entries.emplace_back(std::move(name), std::move(v));
        if (!m_index.isEmpty())
            m_index.insert(m_entries.back().first, qsizetype(m_entries.size()) - 1);
    }
    // The dynamic keys with their values, in insertion order.
    const std::vector<std::pair<QString, Value>>& entries() const { return m_entries; }

private:
    qsizetype indexOf(const QString& name) const;

    // Keys in insertion order with their values. Objects are mostly small (a service
    // item has a handful of keys): a flat list searched in order, with an index by
    // name only once there are many keys.
    std::vector<std::pair<QString, Value>> m_entries;
    mutable QHash<QString, qsizetype> m_index;
};

// The language's Array: an ordered list of values, shared by reference.
class Array : public Object {
public:
    Array() = default;
    explicit Array(ValueList items) : items(std::move(items)) {}
    static std::shared_ptr<Array> make(ValueList items = {}) { return std::make_shared<Array>(std::move(items)); }

    QString className() const override { return QStringLiteral("Array"); }
    const PropertyTable& propertyTable() const override;
    Value get(const QString& name) const override;     // "length" and indexes
    bool set(const QString& name, const Value& v) override;
    // The elements' texts joined by commas (null and undefined as empty texts).
    QString toString() const override;

    int length() const { return int(items.size()); }
    Value at(int i) const { return i >= 0 && i < items.size() ? items[i] : Value(); }

    ValueList items;
};

// ---- template definitions ----

namespace detail {
template <class V> Value toValue(const V& v) { return Value(v); }
template <class V> V fromValue(const Value& v);
template <> inline Value fromValue<Value>(const Value& v) { return v; }
template <> inline bool fromValue<bool>(const Value& v) { return v.toBoolean(); }
template <> inline double fromValue<double>(const Value& v) { return v.toNumber(); }
template <> inline int fromValue<int>(const Value& v) { return v.toInt32(); }
template <> inline QString fromValue<QString>(const Value& v) { return v.toStringOrNull(); }
template <> inline const Class* fromValue<const Class*>(const Value& v) { return v.asClass(); }
template <class P> struct SharedFrom;
template <class P> struct SharedFrom<std::shared_ptr<P>> {
    static std::shared_ptr<P> get(const Value& v) { return v.asSharedOf<P>(); }
};
template <class P> struct RawFrom;
template <class P> struct RawFrom<P*> {
    static P* get(const Value& v) { return v.as<P>(); }
};
template <class V> V fromValueAny(const Value& v) {
    if constexpr (requires { SharedFrom<V>::get(v); }) return SharedFrom<V>::get(v);
    else if constexpr (std::is_pointer_v<V> && !std::is_same_v<V, const Class*>) return RawFrom<V>::get(v);
    else return fromValue<V>(v);
}
template <class F> struct ArgOf;
template <class C, class R, class A> struct ArgOf<R (C::*)(A)> { using Type = std::decay_t<A>; };
template <class R, class A> struct ArgOf<R (*)(A)> { using Type = std::decay_t<A>; };

// A getter as a table reads it: a const member function, a data member, a callable on
// the object, or a callable of nothing (a class's static).
template <class T, class G> std::function<Value(const Object&)> reader(G g)
{
    if constexpr (std::is_null_pointer_v<G>) {
        return {};
    } else if constexpr (std::is_member_function_pointer_v<G>) {
        if (!g)
            return {};
        return [g](const Object& o) { return toValue((static_cast<const T&>(o).*g)()); };
    } else if constexpr (std::is_member_object_pointer_v<G>) {
        return [g](const Object& o) { return toValue(static_cast<const T&>(o).*g); };
    } else if constexpr (std::is_invocable_v<G, const T&>) {
        return [g](const Object& o) { return Value(g(static_cast<const T&>(o))); };
    } else {
        return [g](const Object&) { return Value(g()); };
    }
}

// What a getter returns, decayed: a member function's result, a data member's type, a
// callable's result; void for none.
template <class T, class G> auto gotType()
{
    if constexpr (std::is_null_pointer_v<G>)
        return std::type_identity<void>{};
    else if constexpr (std::is_member_function_pointer_v<G>)
        return std::type_identity<std::decay_t<decltype((std::declval<const T&>().*std::declval<G>())())>>{};
    else if constexpr (std::is_member_object_pointer_v<G>)
        return std::type_identity<std::remove_cvref_t<decltype(std::declval<const T&>().*std::declval<G>())>>{};
    else if constexpr (std::is_invocable_v<G, const T&>)
        return std::type_identity<std::decay_t<std::invoke_result_t<G, const T&>>>{};
    else
        return std::type_identity<std::decay_t<std::invoke_result_t<G>>>{};
}

template <class P> struct Pointee { using Type = void; };
template <class P> struct Pointee<P*> { using Type = std::remove_cv_t<P>; };
template <class P> struct Pointee<std::shared_ptr<P>> { using Type = std::remove_cv_t<P>; };
template <class P> struct Pointee<QPointer<P>> { using Type = std::remove_cv_t<P>; };

// The class a getter's result points to, when that class declares its table statically
// (staticProperties()) and is complete where the table is declared. Anything else, a
// Value above all, is known only from the value. A getter typed as a base class stands
// for the base: a path through it names what the base declares.
template <class T, class G> const ValueClass* valueClassOf()
{
    using R = typename decltype(gotType<T, G>())::type;
    using U = typename Pointee<R>::Type;
    if constexpr (std::is_class_v<U> && requires { U::staticProperties(); }) {
        static const ValueClass c{&U::staticProperties, [] {
                                      if constexpr (requires { U::staticClass().name(); })
                                          return QString(U::staticClass().name());
                                      else
                                          return languageTypeName(typeid(U));
                                  }};
        return &c;
    } else {
        return nullptr;
    }
}

// A setter as a table writes it: a member function or a function of one argument (the
// value converted to its type), a data member, or a callable on the object and the Value.
template <class T, class S> std::function<void(Object&, const Value&)> writer(S s)
{
    if constexpr (std::is_null_pointer_v<S>) {
        return {};
    } else if constexpr (std::is_member_function_pointer_v<S>) {
        if (!s)
            return {};
        return [s](Object& o, const Value& v) { (static_cast<T&>(o).*s)(fromValueAny<typename ArgOf<S>::Type>(v)); };
    } else if constexpr (std::is_member_object_pointer_v<S>) {
        using Field = std::remove_cvref_t<decltype(std::declval<T&>().*s)>;
        return [s](Object& o, const Value& v) { static_cast<T&>(o).*s = fromValueAny<Field>(v); };
    } else if constexpr (std::is_invocable_v<S, T&, const Value&>) {
        return [s](Object& o, const Value& v) { s(static_cast<T&>(o), v); };
    } else {
        if constexpr (std::is_pointer_v<S>)
            if (!s)
                return {};
        return [s](Object&, const Value& v) { s(fromValueAny<typename ArgOf<S>::Type>(v)); };
    }
}
} // namespace detail

template <class T, class G, class S>
Property declareProperty(QString name, PropType type, G getter, S setter, ChangeNotice notice)
{
    Property p;
    p.name = std::move(name);
    p.type = type;
    p.getter = detail::reader<T>(getter);
    p.setter = detail::writer<T>(setter);
    p.bindable = notice.announced;
    p.changeEvent = std::move(notice.event);
    p.moreChangeEvents = std::move(notice.more);
    p.valueClass = detail::valueClassOf<T, G>();
    return p;
}

template <class T, class G, class S>
PropertyTable& PropertyTable::prop(const QString& name, PropType type, G T::*getter, S T::*setter, bool bindable)
{
    return add(declareProperty<T>(name, type, getter, setter, bindable ? ChangeNotice::change() : ChangeNotice()));
}

template <class T, class G>
PropertyTable& PropertyTable::readOnly(const QString& name, PropType type, G T::*getter)
{
    return add(declareProperty<T>(name, type, getter));
}

} // namespace platform
