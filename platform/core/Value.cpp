/*
 * Stores one dynamically typed value and converts it between kinds. The stored tag and the tracked
 * flag together decide which owning union member is alive, and the copy, move and destroy routines
 * build or end that member by hand. Conversions and comparisons go through type(), which turns a
 * vanished tracked object into null, while the lifetime code relies on the stored tag. Integers
 * are derived from toNumber(), and an object's number from its text. The free functions at the end
 * hold the text and number rules behind these conversions.
 */
#include "platform/core/Value.h"

#include "platform/core/Class.h"
#include "platform/core/Object.h"

#include <charconv>
#include <cstring>
#include <new>
#include <cmath>
#include <limits>

namespace platform {

// handle() reads the tag and the flag, so both are reset after the switch; resetting them first
// would leave the member undestroyed. Afterwards the value owns nothing and a second call has no
// effect.
void Value::destroy() noexcept
{
    switch (handle()) {
    case Handle::String: m_string.~QString(); break;
    case Handle::Shared: m_shared.~ObjectPtr(); break;
    case Handle::Tracked: m_tracked.~QPointer<QObject>(); break;
    case Handle::Function: m_function.~FunctionPtr(); break;
    case Handle::None: break;
    }
    m_type = Type::Undefined;
    m_wasTracked = false;
}

// Needs a value with no live owning member, as in the copy constructor: placement new over a live
// one would skip its destructor.
void Value::copyFrom(const Value& other)
{
    m_type = other.m_type;
    m_wasTracked = other.m_wasTracked;
    m_number = 0;
    // The slot may hold a bool, a double or a class pointer, so its bytes are copied without
    // asking which.
    std::memcpy(static_cast<void*>(&m_number), static_cast<const void*>(&other.m_number), sizeof(m_number));
    m_raw = other.m_raw;
    switch (handle()) {
    case Handle::String: new (&m_string) QString(other.m_string); break;
    case Handle::Shared: new (&m_shared) ObjectPtr(other.m_shared); break;
    case Handle::Tracked: new (&m_tracked) QPointer<QObject>(other.m_tracked); break;
    case Handle::Function: new (&m_function) FunctionPtr(other.m_function); break;
    case Handle::None: break;
    }
}

// Has the same precondition as copyFrom(). The source keeps its tag, so its own destructor still
// ends the moved-from member.
void Value::moveFrom(Value&& other) noexcept
{
    m_type = other.m_type;
    m_wasTracked = other.m_wasTracked;
    m_number = 0;
    std::memcpy(static_cast<void*>(&m_number), static_cast<const void*>(&other.m_number), sizeof(m_number));
    m_raw = other.m_raw;
    switch (handle()) {
    case Handle::String: new (&m_string) QString(std::move(other.m_string)); break;
    case Handle::Shared: new (&m_shared) ObjectPtr(std::move(other.m_shared)); break;
    case Handle::Tracked: new (&m_tracked) QPointer<QObject>(std::move(other.m_tracked)); break;
    case Handle::Function: new (&m_function) FunctionPtr(std::move(other.m_function)); break;
    case Handle::None: break;
    }
}

// An empty but non-null string stays a String; only a null one changes kind.
Value::Value(const QString& s) : m_number(0)
{
    if (s.isNull()) {
        m_type = Type::Null;
    } else {
        m_type = Type::String;
        new (&m_string) QString(s);
    }
}

Value::Value(ObjectPtr o) : m_number(0)
{
    if (!o) {
        m_type = Type::Null;
        return;
    }
    m_type = Type::Object;
    // The address must be read before the move below empties the pointer.
    m_raw = o.get();
    new (&m_shared) ObjectPtr(std::move(o));
}

Value::Value(Object* o, QObject* tracked) : m_number(0)
{
    if (!o) {
        m_type = Type::Null;
        return;
    }
    m_type = Type::Object;
    m_raw = o;
    // This flag stays set after the object is gone, so destroy() still finds the QPointer to end.
    m_wasTracked = true;
    new (&m_tracked) QPointer<QObject>(tracked);
}

Value Value::tracked(Object* o)
{
    Q_ASSERT_X(!o || o->qobject(), "Value::tracked", "only a Qt object can be tracked");
    return Value(o, o ? o->qobject() : nullptr);
}

Value Value::unowned(Object* o)
{
    Value v;
    if (!o)
        return Value::null();
    v.m_type = Type::Object;
    v.m_raw = o;
    // An empty pointer is built because handle() reports Shared for this value and destroy() will
    // end that member. asObject() then works from the raw address while asShared() yields nothing.
    new (&v.m_shared) ObjectPtr();
    return v;
}

Value::Value(const Class* c) : m_number(0)
{
    if (!c) {
        m_type = Type::Null;
        return;
    }
    m_type = Type::Class;
    m_class = c;
}

Value::Value(FunctionPtr f) : m_number(0)
{
    if (!f) {
        m_type = Type::Null;
        return;
    }
    m_type = Type::Function;
    new (&m_function) FunctionPtr(std::move(f));
}

// The stored tag is left as it is when the object dies; changing it here would make handle() lose
// sight of the QPointer.
Value::Type Value::type() const
{
    // A tracked Qt object that is gone reads as null.
    if (m_type == Type::Object && m_wasTracked && m_tracked.isNull())
        return Type::Null;
    return m_type;
}

double Value::toNumber() const
{
    switch (type()) {
    case Type::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Type::Null: return 0;
    case Type::Boolean: return m_bool ? 1 : 0;
    case Type::Number: return m_number;
    case Type::String: return stringToNumber(m_string);
    // An object counts as whatever its text says: "12" gives 12, an empty text 0, other words NaN.
    case Type::Object: return stringToNumber(toString());
    case Type::Class:
    case Type::Function: return std::numeric_limits<double>::quiet_NaN();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Example: 4294967295 stays below 2^32 and reads as -1 once its bits are taken as signed;
// 2147483648 becomes -2147483648.
qint32 doubleToInt32(double d)
{
    if (!std::isfinite(d))
        return 0;
    double t = std::trunc(d);
    // fmod keeps the sign of its first operand, so a negative remainder is lifted into 0..2^32-1
    // before the unsigned cast, which is undefined for values out of range. For -1 this gives
    // 4294967295, then -1 again.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0)
        m += 4294967296.0;
    auto u = quint32(m);
    return qint32(u);
}

qint32 Value::toInt32() const { return doubleToInt32(toNumber()); }
// Keeps the 32 bits of the signed result: -1 becomes 4294967295.
quint32 Value::toUint32() const { return quint32(doubleToInt32(toNumber())); }

bool Value::toBoolean() const
{
    switch (type()) {
    case Type::Undefined:
    case Type::Null: return false;
    case Type::Boolean: return m_bool;
    case Type::Number: return !(m_number == 0 || std::isnan(m_number));
    // The content is not parsed, so "0" and "false" are both true.
    case Type::String: return !m_string.isEmpty();
    default: return true;
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Undefined: return QStringLiteral("undefined");
    case Type::Null: return QStringLiteral("null");
    case Type::Boolean: return m_bool ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Number: return numberToString(m_number);
    case Type::String: return m_string;
    // type() has just answered Object, so asObject() is not null here.
    case Type::Object: return asObject()->toString();
    case Type::Class: return m_class->toString();
    case Type::Function: return QStringLiteral("function Function() {}");
    }
    return {};
}

// Passing the result back to the QString constructor gives null, so undefined does not survive the
// round trip.
QString Value::toStringOrNull() const
{
    if (isNullish())
        return QString();
    return toString();
}

// The pointer carries no ownership; it is valid only as long as something else keeps the object
// alive.
Object* Value::asObject() const
{
    if (type() != Type::Object)
        return nullptr;
    return m_raw;
}

ObjectPtr Value::asShared() const
{
    // The flag is tested before m_shared is touched, because a tracked value has a QPointer in
    // that storage.
    return type() == Type::Object && !m_wasTracked ? m_shared : nullptr;
}

Value Value::call(const Value& thisArg, const ValueList& args) const
{
    // Both levels are tested: the pointer may be empty after a move, and a std::function without a
    // target would throw when called.
    if (m_type != Type::Function || !m_function || !*m_function)
        return Value();
    return (*m_function)(thisArg, args);
}

Value Value::call() const { return call(Value(), ValueList()); }

// Kinds are compared as type() reports them, so a vanished tracked object equals null, while null
// and undefined differ. Objects match by address, whether one side holds them shared and the other
// tracked.
bool Value::strictEquals(const Value& other) const
{
    Type a = type(), b = other.type();
    if (a != b)
        return false;
    switch (a) {
    case Type::Undefined:
    case Type::Null: return true;
    case Type::Boolean: return m_bool == other.m_bool;
    case Type::Number: return m_number == other.m_number;
    case Type::String: return m_string == other.m_string;
    case Type::Object: return m_raw == other.m_raw;
    case Type::Class: return m_class == other.m_class;
    case Type::Function: return m_function == other.m_function;
    }
    return false;
}

Value Value::get(const QString& name) const
{
    if (Object* o = asObject())
        return o->get(name);
    if (type() == Type::Class)
        return m_class->getStatic(name);
    // The length counts UTF-16 code units, so a character outside the basic plane counts as two.
    if (type() == Type::String && name == QLatin1String("length"))
        return Value(int(m_string.size()));
    return Value();
}

// ---- number rules ----

namespace {

bool isJsWhiteSpace(QChar c)
{
    ushort u = c.unicode();
    switch (u) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0xA0: case 0xFEFF: case 0x2028: case 0x2029:
        return true;
    default:
        // Catches the remaining Unicode space separators, such as U+2003.
        return c.category() == QChar::Separator_Space;
    }
}

} // namespace

// The whole trimmed text must be a number, so "12px" gives NaN. The decimal path checks the
// grammar itself while copying to ASCII, then leaves rounding to from_chars.
double stringToNumber(const QString& text)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    qsizetype b = 0, e = text.size();
    while (b < e && isJsWhiteSpace(text[b]))
        ++b;
    while (e > b && isJsWhiteSpace(text[e - 1]))
        --e;
    if (b == e)
        return 0;
    QStringView s = QStringView(text).mid(b, e - b);

    // Hexadecimal integer literal, no sign allowed.
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
        // Accumulates in a double, so long literals lose precision instead of wrapping. "0x1F"
        // runs 1, then 1 * 16 + 15 = 31. A bare "0x" or a signed "-0x10" goes to the decimal path
        // and fails there at the x.
        double v = 0;
        for (qsizetype i = 2; i < s.size(); ++i) {
            int d;
            char16_t c = s[i].unicode();
            if (c >= u'0' && c <= u'9') d = c - u'0';
            else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
            else return nan;
            v = v * 16 + d;
        }
        return v;
    }

    // The sign is kept apart because from_chars rejects a leading plus; applying it at the end
    // also turns "-0" into negative zero.
    qsizetype i = 0;
    bool negative = false;
    if (s[0] == u'+' || s[0] == u'-') {
        negative = s[0] == u'-';
        ++i;
    }
    QStringView rest = s.mid(i);
    if (rest == u"Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // Validate: digits [. digits] [e [sign] digits], at least one digit in the mantissa.
    QByteArray ascii;
    ascii.reserve(rest.size());
    qsizetype j = 0;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." fails. Words such
    // as "inf" or "nan", which from_chars would accept, stop here too.
    int mantissaDigits = 0;
    bool mantissaNonZero = false;
    // isDigit() also accepts digits of other scripts, which would not survive the cast to char;
    // the bound of 128 keeps them out.
    while (j < rest.size() && rest[j].isDigit() && rest[j].unicode() < 128) {
        mantissaNonZero |= rest[j] != u'0';
        ascii.append(char(rest[j].unicode()));
        ++j, ++mantissaDigits;
    }
    if (j < rest.size() && rest[j] == u'.') {
        ascii.append('.');
        ++j;
        while (j < rest.size() && rest[j].isDigit() && rest[j].unicode() < 128) {
            mantissaNonZero |= rest[j] != u'0';
            ascii.append(char(rest[j].unicode()));
            ++j, ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return nan;
    bool exponentPositive = true;
    if (j < rest.size() && (rest[j] == u'e' || rest[j] == u'E')) {
        ascii.append('e');
        ++j;
        if (j < rest.size() && (rest[j] == u'+' || rest[j] == u'-')) {
            exponentPositive = rest[j] == u'+';
            ascii.append(char(rest[j].unicode()));
            ++j;
        }
        int expDigits = 0;
        while (j < rest.size() && rest[j].isDigit() && rest[j].unicode() < 128) {
            ascii.append(char(rest[j].unicode()));
            ++j, ++expDigits;
        }
        if (expDigits == 0)
            return nan;
    }
    if (j != rest.size())
        return nan;

    double v = 0;
    auto res = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v, std::chars_format::general);
    // from_chars reports overflow and underflow with the same code and leaves v alone, so the
    // exponent's sign tells them apart: "1e400" gives Infinity and "1e-400" gives 0.
    if (res.ec == std::errc::result_out_of_range) {
        v = (mantissaNonZero && exponentPositive) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc() || res.ptr != ascii.constData() + ascii.size()) {
        return nan;
    }
    return negative ? -v : v;
}

// Takes the shortest digits that read back as the same double, then places the decimal point by
// its own rules.
QString numberToString(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Negative zero compares equal to 0 and so loses its sign.
    if (d == 0)
        return QStringLiteral("0");

    // The shortest form needs at most 17 digits plus point and exponent, so the buffer cannot run
    // out.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
    std::string sci(buf, res.ptr);   // d[.ddd]e±XX
    auto epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    int exp10 = std::stoi(sci.substr(epos + 1));
    std::string digits;
    for (char c : mant)
        if (c != '.')
            digits.push_back(c);
    int k = int(digits.size());
    // For 123.45 the text is 1.2345e+02, giving digits 12345, k = 5 and n = 3.
    int n = exp10 + 1;   // value = 0.digits x 10^n

    std::string out;
    if (d < 0)
        out.push_back('-');
    // Whole numbers: 1500 has digits 15 and n = 4, so two zeros are appended. With n = 21 as the
    // limit, 1e20 is still written out.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, size_t(n));
        out.push_back('.');
        out += digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        // 0.00015 has digits 15 and n = -3, so three zeros follow the point.
        out += "0.";
        out.append(size_t(-n), '0');
        out += digits;
    } else {
        // One digit goes before the point, so the printed exponent is n - 1: 1e21 has n = 22 and
        // gives "1e+21", and 1.5e-7 has n = -6 and gives "1.5e-7".
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out += digits.substr(1);
        }
        out.push_back('e');
        out.push_back(n - 1 >= 0 ? '+' : '-');
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace platform
