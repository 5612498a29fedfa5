/*
 * Reads JSON text in one forward pass by recursive descent and builds the values as it goes.
 * parse() sets a Parser over the UTF-8 bytes; parseValue() picks a reader by the first byte, and
 * arrays and objects call it again for what they hold. A reader starts at the first byte of its
 * item and, on success, leaves p just behind it. A false return ends the whole parse, so p and the
 * two stacks are not put back. Object keys go through a small per-thread cache, and numbers
 * through a fast path with std::from_chars behind it.
 */
#include "platform/net/JSON.h"

#include "platform/core/Object.h"
#include "platform/net/FastDecimal.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {

namespace {

// Deeper nesting is refused rather than risking the stack.
constexpr int kMaxDepth = 512;

// Good for one text only: it borrows the bytes, which must outlive it, and a failed parse leaves
// entries on its stacks.
class Parser {
public:
    Parser(const char* begin, const char* end) : p(begin), e(end) {}

    bool parseDocument(Value& out)
    {
        skipWs();
        if (!parseValue(out, 0))
            return false;
        skipWs();
        // Anything but white space behind the value makes the text malformed, as in "1 2".
        return p == e;
    }

private:
    void skipWs()
    {
        while (p < e && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    bool literal(const char* word, size_t n)
    {
        // The length is checked first so that memcmp stays inside a text that ends early, as in
        // "tr".
        if (size_t(e - p) < n || memcmp(p, word, n) != 0)
            return false;
        p += n;
        return true;
    }

    bool parseValue(Value& out, int depth)
    {
        if (p >= e)
            return false;
        switch (*p) {
        // Only containers add depth: the outermost one has depth 1, so 512 nested arrays pass and
        // the 513th is refused.
        case '{': return parseObject(out, depth + 1);
        case '[': return parseArray(out, depth + 1);
        case '"': {
            QString s;
            if (!parseString(s))
                return false;
            out = Value(s);
            return true;
        }
        case 't':
            if (!literal("true", 4))
                return false;
            out = Value(true);
            return true;
        case 'f':
            if (!literal("false", 5))
                return false;
            out = Value(false);
            return true;
        case 'n':
            if (!literal("null", 4))
                return false;
            out = Value::null();
            return true;
        default: return parseNumber(out);
        }
    }

    // Elements and members are gathered on one stack and moved into their container
    // once its size is known, so containers are allocated once.
    bool parseArray(Value& out, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        ++p;   // [
        auto array = std::make_shared<Array>();
        skipWs();
        if (p < e && *p == ']') {
            ++p;
            out = Value(std::move(array));
            return true;
        }
        // This array's elements start here; those of enclosing arrays lie below. An inner array
        // cuts the stack back to its own base before it returns, so the elements of one array stay
        // in one run. In [1,[2,3],4] the inner array has base 1, moves 2 and 3 out, and is then
        // pushed as a single element.
        const size_t base = m_values.size();
        for (;;) {
            skipWs();
            // Parsed apart: nested containers push onto the same stack.
            Value item;
            if (!parseValue(item, depth))
                return false;
            m_values.push_back(std::move(item));
            skipWs();
            if (p >= e)
                return false;
            // After a comma the loop expects another element, so "[1,]" fails: parseNumber() is
            // given the "]" and refuses it.
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p == ']') {
                ++p;
                array->items.reserve(qsizetype(m_values.size() - base));
                for (size_t i = base; i < m_values.size(); ++i)
                    array->items.append(std::move(m_values[i]));
                m_values.resize(base);
                out = Value(std::move(array));
                return true;
            }
            return false;
        }
    }

    bool parseObject(Value& out, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        ++p;   // {
        auto object = std::make_shared<DynamicObject>();
        skipWs();
        if (p < e && *p == '}') {
            ++p;
            out = Value(std::move(object));
            return true;
        }
        const size_t base = m_members.size();
        // A repeated key keeps its first place and takes the last value. Earlier keys
        // are scanned while the object is small, then found by hash.
        QHash<QStringView, size_t> seen;
        for (;;) {
            skipWs();
            if (p >= e || *p != '"')
                return false;
            QString key;
            if (!parseKey(key))
                return false;
            skipWs();
            if (p >= e || *p != ':')
                return false;
            ++p;
            skipWs();
            Value item;
            if (!parseValue(item, depth))
                return false;
            // Looked up only after the value is parsed: by then nested objects have removed their
            // members, so everything from base on belongs to this object.
            const size_t earlier = find(base, key, seen);
            if (earlier != kNone) {
                m_members[earlier].second = std::move(item);
            } else {
                m_members.emplace_back(std::move(key), std::move(item));
                const size_t count = m_members.size() - base;
                // The first 32 keys are found by scanning. The 33rd puts all of them into the
                // hash, and from then on a filled hash is the sign to use it, so each new key must
                // be added or its repeats would be missed.
                if (!seen.isEmpty())
                    seen.insert(m_members.back().first, m_members.size() - 1);
                else if (count > kScanned)
                    for (size_t i = base; i < m_members.size(); ++i)
                        seen.insert(m_members[i].first, i);
            }
            skipWs();
            if (p >= e)
                return false;
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p == '}') {
                ++p;
                object->reserve(m_members.size() - base);
                for (size_t i = base; i < m_members.size(); ++i)
                    object->appendNew(std::move(m_members[i].first), std::move(m_members[i].second));
                m_members.resize(base);
                out = Value(std::move(object));
                return true;
            }
            return false;
        }
    }

    static constexpr size_t kNone = size_t(-1);
    static constexpr size_t kScanned = 32;

    // The member of the object begun at `base` with this key, or kNone. The hash views
    // the keys held in m_members, whose text stays put when the vector grows.
    size_t find(size_t base, const QString& key, const QHash<QStringView, size_t>& seen) const
    {
        if (!seen.isEmpty())
            return seen.value(QStringView(key), kNone);
        for (size_t i = base; i < m_members.size(); ++i)
            if (m_members[i].first == key)
                return i;
        return kNone;
    }

    // Keys repeat from item to item and from reply to reply: plain short keys are
    // decoded once per thread and their text shared afterwards, which spares a list of
    // thousands of items as many allocations.
    bool parseKey(QString& out)
    {
        const char* start = p + 1;
        const char* q = start;
        // Looks ahead without moving p. Only plain ASCII keys with no escape qualify, since their
        // bytes and their text match one to one; at anything else the scan stops early and
        // parseString() takes over from the opening quote.
        while (q < e && *q != '"' && *q != '\\' && uchar(*q) >= 0x20 && uchar(*q) < 0x80)
            ++q;
        if (q < e && *q == '"' && q - start <= kMaxCachedKey) {
            const QByteArrayView raw(start, q - start);
            auto& cache = keyCache();
            for (const auto& [bytes, text] : cache) {
                if (bytes == raw) {
                    out = text;
                    p = q + 1;
                    return true;
                }
            }
            if (!parseString(out))
                return false;
            // raw only views the input, so the cache takes its own copy of the bytes. Once 64 keys
            // are held none is replaced, and further keys are decoded each time they occur.
            if (cache.size() < kMaxCachedKeys)
                cache.emplace_back(QByteArray(raw.data(), raw.size()), out);
            return true;
        }
        return parseString(out);
    }

    static constexpr qsizetype kMaxCachedKey = 32;
    static constexpr size_t kMaxCachedKeys = 64;
    // Being per thread, the cache needs no lock; it outlives the parser and serves later parses on
    // the same thread.
    static std::vector<std::pair<QByteArray, QString>>& keyCache()
    {
        thread_local std::vector<std::pair<QByteArray, QString>> cache;
        return cache;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool parseString(QString& out)
    {
        ++p;   // opening quote
        const char* start = p;
        bool ascii = true;
        // A string without escapes is decoded in one go straight from the input. Pure ASCII can
        // take the Latin-1 route, which gives the same text as UTF-8 decoding would.
        while (p < e && *p != '"' && *p != '\\') {
            if (uchar(*p) < 0x20)
                return false;
            ascii = ascii && uchar(*p) < 0x80;
            ++p;
        }
        if (p >= e)
            return false;
        if (*p == '"') {
            if (p == start)
                out = QStringLiteral("");
            else
                out = ascii ? QString::fromLatin1(start, p - start) : QString::fromUtf8(start, p - start);
            ++p;
            return true;
        }
        // Escapes: decode piecewise.
        QByteArray plain(start, p - start);
        QString result;
        // Bytes are gathered and decoded as a run, because a UTF-8 character of several bytes
        // would be ruined if its bytes were decoded one by one.
        auto flush = [&]() {
            if (!plain.isEmpty()) {
                result += QString::fromUtf8(plain);
                plain.clear();
            }
        };
        while (p < e) {
            char c = *p;
            if (c == '"') {
                ++p;
                flush();
                out = result.isNull() ? QStringLiteral("") : result;
                return true;
            }
            if (uchar(c) < 0x20)
                return false;
            if (c != '\\') {
                plain.append(c);
                ++p;
                continue;
            }
            if (++p >= e)
                return false;
            switch (*p) {
            case '"': plain.append('"'); break;
            case '\\': plain.append('\\'); break;
            case '/': plain.append('/'); break;
            case 'b': plain.append('\b'); break;
            case 'f': plain.append('\f'); break;
            case 'n': plain.append('\n'); break;
            case 'r': plain.append('\r'); break;
            case 't': plain.append('\t'); break;
            case 'u': {
                // p is on the "u", so the letter and its four digits need five bytes.
                if (e - p < 5)
                    return false;
                int code = 0;
                for (int i = 1; i <= 4; ++i) {
                    int d = hexDigit(p[i]);
                    if (d < 0)
                        return false;
                    code = code * 16 + d;
                }
                p += 4;
                flush();
                result += QChar(char16_t(code));   // lone surrogates are kept, as texts allow
                break;
            }
            default: return false;
            }
            ++p;
        }
        return false;
    }

    bool parseNumber(Value& out)
    {
        // The form is checked by hand before converting, because std::from_chars also takes forms
        // that JSON forbids, such as "01", ".5" and "inf".
        const char* start = p;
        if (p < e && *p == '-')
            ++p;
        if (p >= e)
            return false;
        const char* intStart = p;
        // No digit may follow a leading 0: of "01" the 1 is left unread, and the caller refuses it
        // as neither separator nor end.
        if (*p == '0') {
            ++p;
        } else if (*p >= '1' && *p <= '9') {
            while (p < e && *p >= '0' && *p <= '9')
                ++p;
        } else {
            return false;
        }
        const char* intEnd = p;
        if (p < e && *p == '.') {
            ++p;
            const char* f = p;
            while (p < e && *p >= '0' && *p <= '9')
                ++p;
            if (p == f)
                return false;
        }
        const char* expStart = nullptr;
        if (p < e && (*p == 'e' || *p == 'E')) {
            ++p;
            expStart = p;
            if (p < e && (*p == '+' || *p == '-'))
                ++p;
            const char* d = p;
            while (p < e && *p >= '0' && *p <= '9')
                ++p;
            if (p == d)
                return false;
        }
        double v = 0;
        // fastDecimal() refuses exponents, so it is not asked about them; its other refusals, such
        // as 16 significant digits, fall through to std::from_chars.
        if (!expStart) {
            if (auto fast = fastDecimal(start, p)) {
                out = Value(*fast);
                return true;
            }
        }
        auto [ptr, ec] = std::from_chars(start, p, v);
        if (ec == std::errc::result_out_of_range) {
            // Too large reads as an infinity, too small as a zero. The decimal magnitude
            // tells which: position of the first significant digit plus the exponent.
            long exponent = 0;
            if (expStart) {
                const char* d = expStart;
                bool negative = *d == '-';
                if (*d == '+' || *d == '-')
                    ++d;
                // Held at 100000 so that a long run of exponent digits cannot overflow the sum.
                for (; d < p; ++d)
                    exponent = std::min(exponent * 10 + (*d - '0'), 100000L);
                if (negative)
                    exponent = -exponent;
            }
            // The number is read as 0.d times ten to the magnitude, d being its significant
            // digits. 1e400 gives 400 + 1 = 401, an infinity; 0.001e-400 gives -400 - 2 = -402, a
            // zero.
            long magnitude = exponent;
            const char* q = intStart;
            while (q < intEnd && *q == '0')
                ++q;
            if (q < intEnd) {
                magnitude += long(intEnd - q);
            } else if (intEnd < p && *intEnd == '.') {
                const char* f = intEnd + 1;
                while (f < p && *f == '0')
                    ++f;
                magnitude -= long(f - intEnd - 1);
            }
            v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
            if (*start == '-')
                v = -v;
        } else if (ec != std::errc() || ptr != p) {
            return false;
        }
        out = Value(v);
        return true;
    }

    const char* p;
    const char* e;
    std::vector<Value> m_values;
    std::vector<std::pair<QString, Value>> m_members;
};

} // namespace

namespace JSON {

Value parse(QByteArrayView utf8, bool* ok)
{
    Parser parser(utf8.data(), utf8.data() + utf8.size());
    Value out;
    // A null view is refused before anything is read. Empty text fails too, since parseValue()
    // finds no value in it.
    bool good = utf8.data() && parser.parseDocument(out);
    if (ok)
        *ok = good;
    return good ? out : Value();
}

Value parse(const QString& text, bool* ok)
{
    // These bytes live until the inner parse() returns, which is long enough because the values
    // hold copies of their text.
    const QByteArray utf8 = text.toUtf8();
    return parse(QByteArrayView(utf8), ok);
}

} // namespace JSON

} // namespace platform
