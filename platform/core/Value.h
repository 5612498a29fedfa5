#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <cstring>
#include <functional>
#include <memory>

namespace platform {

class Object;
class Class;
class Value;

using ObjectPtr = std::shared_ptr<Object>;
using ValueList = QList<Value>;

// A callable held by a Value: (receiver, arguments) -> result.
using Function = std::function<Value(const Value& thisArg, const ValueList& args)>;
using FunctionPtr = std::shared_ptr<Function>;

// The untyped value of the application: undefined, null, Boolean, Number, String,
// a reference to an object, a reference to a class, or a function.
//
// Objects are held in one of two ways. Shared objects (records, dynamic objects, arrays)
// are kept alive by the Value. Objects that are Qt objects as well (components, views)
// are owned by their parent widget; the Value only tracks them and reads as null once
// they are gone.
class Value {
public:
    enum class Type { Undefined, Null, Boolean, Number, String, Object, Class, Function };

    Value() noexcept : m_number(0) {}        // undefined
    Value(std::nullptr_t) noexcept : m_type(Type::Null), m_number(0) {}
    Value(bool b) noexcept : m_type(Type::Boolean), m_bool(b) {}
    Value(double d) noexcept : m_type(Type::Number), m_number(d) {}
    Value(int i) noexcept : m_type(Type::Number), m_number(i) {}
    Value(unsigned i) noexcept : m_type(Type::Number), m_number(i) {}
    Value(qint64 i) noexcept : m_type(Type::Number), m_number(double(i)) {}
    Value(const Value& other) { copyFrom(other); }
    Value(Value&& other) noexcept
    {
        if (other.handle() == Handle::None) {
            m_type = other.m_type;
            std::memcpy(static_cast<void*>(&m_number), static_cast<const void*>(&other.m_number), sizeof(m_number));
            m_raw = other.m_raw;
        } else {
            moveFrom(std::move(other));
        }
    }
    Value& operator=(const Value& other)
    {
        if (this != &other) {
            Value copy(other);
            if (handle() != Handle::None)
                destroy();
            moveFrom(std::move(copy));
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept
    {
        if (this != &other) {
            if (handle() != Handle::None)
                destroy();
            if (other.handle() == Handle::None) {
                m_type = other.m_type;
                m_wasTracked = false;
                std::memcpy(static_cast<void*>(&m_number), static_cast<const void*>(&other.m_number), sizeof(m_number));
                m_raw = other.m_raw;
            } else {
                moveFrom(std::move(other));
            }
        }
        return *this;
    }
    ~Value()
    {
        if (handle() != Handle::None)
            destroy();
    }
    // A null QString is the null value: a String property may hold null.
    Value(const QString& s);
    Value(const char* s) : Value(QString::fromUtf8(s)) {}
    Value(ObjectPtr o);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> o) : Value(ObjectPtr(std::move(o))) {}
    // A Qt object (a component, a view), owned by its parent widget: tracked, never kept
    // alive; the value reads as null once it is gone.
    template <class T>
        requires(std::is_base_of_v<Object, T> && std::is_base_of_v<QObject, T>)
    Value(T* o) : Value(static_cast<Object*>(o), static_cast<QObject*>(o))
    {
    }
    // The same for a Qt object known only as an Object (a binding's document). An object
    // that is no Qt object is not tracked and reads as null.
    static Value tracked(Object* o);
    // An object by address alone says nothing of who owns it: share it (a shared_ptr),
    // track it (a Qt object) or ask for unowned().
    Value(Object* o) = delete;
    // Neither kept alive nor tracked: for objects that outlive every value holding them
    // (statics, an object handing itself to its own listeners).
    static Value unowned(Object* o);
    Value(const Class* c);
    Value(FunctionPtr f);

    static Value undefined() { return Value(); }
    static Value null() { return Value(nullptr); }
    static Value function(Function f) { return Value(std::make_shared<Function>(std::move(f))); }

    Type type() const;
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { auto t = type(); return t == Type::Undefined || t == Type::Null; }
    bool isBoolean() const { return m_type == Type::Boolean; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isObject() const { return type() == Type::Object; }
    bool isClass() const { return m_type == Type::Class; }
    bool isFunction() const { return m_type == Type::Function; }

    // Conversions of the language (ECMAScript rules).
    double toNumber() const;
    qint32 toInt32() const;
    quint32 toUint32() const;
    bool toBoolean() const;
    // Text form: "undefined", "null", "true", plain number text, the string, the object's
    // toString(), "[class Name]".
    QString toString() const;
    // A String coercion that keeps null and undefined as a null QString.
    QString toStringOrNull() const;

    Object* asObject() const;                 // nullptr unless an object (alive)
    ObjectPtr asShared() const;               // the shared object, if held shared
    template <class T> T* as() const { return dynamic_cast<T*>(asObject()); }
    template <class T> std::shared_ptr<T> asSharedOf() const { return std::dynamic_pointer_cast<T>(asShared()); }
    const Class* asClass() const { return m_type == Type::Class ? m_class : nullptr; }
    FunctionPtr asFunction() const { return m_type == Type::Function ? m_function : nullptr; }
    // Calls a function value; undefined for anything else.
    Value call(const Value& thisArg, const ValueList& args) const;
    Value call() const;

    // Strict equality: no conversion; NaN equals nothing; +0 equals -0; objects, classes
    // and functions by identity.
    bool strictEquals(const Value& other) const;
    bool operator==(const Value& other) const { return strictEquals(other); }
    bool operator!=(const Value& other) const { return !strictEquals(other); }

    // Property access through the object's table (undefined on a non-object).
    Value get(const QString& name) const;

private:
    Value(Object* o, QObject* tracked);

    // Which of the owning members is alive; decided by the stored type alone.
    enum class Handle { None, String, Shared, Tracked, Function };
    Handle handle() const noexcept
    {
        switch (m_type) {
        case Type::String: return Handle::String;
        case Type::Object: return m_wasTracked ? Handle::Tracked : Handle::Shared;
        case Type::Function: return Handle::Function;
        default: return Handle::None;
        }
    }
    void destroy() noexcept;
    void copyFrom(const Value& other);
    void moveFrom(Value&& other) noexcept;

    // Values fill lists and records by the thousand: one scalar slot and one owning slot,
    // each shared by the kinds that cannot occur together.
    Type m_type = Type::Undefined;
    bool m_wasTracked = false;
    union {
        bool m_bool;
        double m_number;
        const Class* m_class;
    };
    Object* m_raw = nullptr;
    union {
        QString m_string;
        ObjectPtr m_shared;
        QPointer<QObject> m_tracked;
        FunctionPtr m_function;
    };
};

// Number rules: the text-to-number rule (blank gives 0, not a number gives NaN) and the
// plain number text (shortest round-trip digits, exponent form from 1e21 and below 1e-6).
double stringToNumber(const QString& text);
QString numberToString(double d);
// ECMAScript ToInt32 of a double: truncation toward zero, wrapped modulo 2^32; NaN and
// infinities give 0.
qint32 doubleToInt32(double d);

} // namespace platform

// Every member moves by plain memory copy: lists of values grow without element moves.
Q_DECLARE_TYPEINFO(platform::Value, Q_RELOCATABLE_TYPE);
