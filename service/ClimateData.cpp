#include "service/ClimateService.h"

#include <QCollator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace service {

namespace {

// One CSV file read whole: a header row naming the columns, then data rows. Fields may be quoted
// ("a, b" and "" for a quote); blank lines are skipped; UTF-8 only, a leading BOM is dropped.
// Fields are views into the file's bytes, or into pieces for the few put together from parts.
struct CsvTable
{
    struct Record
    {
        qsizetype first = 0;  // into fields
        qsizetype count = 0;
        int line = 0;         // source line, for messages
    };

    QString path;
    QHash<QString, int> column;
    QByteArray bytes;
    QList<QByteArray> pieces;
    std::vector<QByteArrayView> fields;
    std::vector<Record> rows;

    qsizetype rowCount() const { return qsizetype(rows.size()); }
    QByteArrayView field(qsizetype row, int column) const { return fields[size_t(rows[size_t(row)].first + column)]; }
    // Everything the fields point into.
    QList<QByteArray> text() const { return QList<QByteArray>{bytes} + pieces; }
};

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// A field's text, as the whole file decoded would have it: QString::fromUtf8 drops a leading BOM.
QString toText(QByteArrayView utf8)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(utf8);
}

// A field as it is read: one stretch of the file as long as it can, a piece of its own otherwise.
class FieldText
{
public:
    explicit FieldText(const char* base) : m_base(base) {}
    bool isEmpty() const { return m_own.isEmpty() && m_size == 0; }
    void add(qsizetype from, qsizetype size)
    {
        if (size == 0)
            return;
        if (m_own.isEmpty() && (m_size == 0 || m_from + m_size == from)) {
            if (m_size == 0)
                m_from = from;
            m_size += size;
            return;
        }
        if (m_own.isEmpty())
            m_own = QByteArray(m_base + m_from, m_size);
        m_own.append(m_base + from, size);
    }
    QByteArrayView take(QList<QByteArray>* pieces)
    {
        QByteArrayView v(m_base + m_from, m_size);
        if (!m_own.isEmpty()) {
            pieces->append(std::move(m_own));
            m_own = QByteArray();
            v = pieces->last();
        }
        m_size = 0;
        return v;
    }

private:
    const char* m_base;
    qsizetype m_from = 0;
    qsizetype m_size = 0;
    QByteArray m_own;
};

bool splitRecords(QByteArrayView text, CsvTable* t, QString* problem)
{
    const char* s = text.data();
    const qsizetype n = text.size();
    FieldText field(s);
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    int recordLine = 1;
    qsizetype recordFirst = 0;
    auto endField = [&] {
        t->fields.push_back(field.take(&t->pieces));
        fieldWasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        const qsizetype count = qsizetype(t->fields.size()) - recordFirst;
        if (count == 1 && t->fields.back().isEmpty())
            t->fields.pop_back();  // a blank line
        else
            t->rows.push_back({recordFirst, count, recordLine});
        recordFirst = qsizetype(t->fields.size());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = s[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < n && s[i + 1] == '"') {
                    field.add(i, 1);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                qsizetype end = i;
                for (; end < n && s[end] != '"'; ++end)
                    line += s[end] == '\n';
                field.add(i, end - i);
                i = end - 1;
            }
            continue;
        }
        if (c == '"' && field.isEmpty() && !fieldWasQuoted) {
            quoted = fieldWasQuoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endRecord();
            recordLine = ++line;
        } else if (c == '\r') {
            // CRLF files: the \n ends the record
        } else {
            // The rest of an unquoted field in one piece.
            qsizetype end = i + 1;
            while (end < n && s[end] != ',' && s[end] != '\n' && s[end] != '\r')
                ++end;
            field.add(i, end - i);
            i = end - 1;
        }
    }
    if (quoted) {
        *problem = QStringLiteral("line %1: unterminated quote").arg(recordLine);
        return false;
    }
    if (!field.isEmpty() || qsizetype(t->fields.size()) > recordFirst)
        endRecord();
    return true;
}

// The line of the byte at offset in text, from 1.
int lineAt(QByteArrayView text, qsizetype offset)
{
    return int(std::count(text.begin(), text.begin() + offset, '\n')) + 1;
}

// Where text stops being UTF-8 (as QUtf8::isValidUtf8 reads it: no overlong forms, no
// surrogates, nothing past U+10FFFF), or -1.
qsizetype firstInvalidUtf8(QByteArrayView text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        for (int k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return i;
            cp = cp << 6 | (s[i + k] & 0x3F);
        }
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return i;
        i += length;
    }
    return -1;
}

// A table is refused whole for anything a cut or damaged copy shows: a byte that is not
// UTF-8, a last line without its newline, no data rows.
bool readCsv(const QString& path, const QStringList& required, CsvTable* table, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return fail(error, QStringLiteral("%1: line 1: no header row").arg(path));
    if (const qsizetype bad = firstInvalidUtf8(bytes); bad >= 0)
        return fail(error, QStringLiteral("%1: line %2: byte 0x%3 is not UTF-8")
                               .arg(path)
                               .arg(lineAt(bytes, bad))
                               .arg(static_cast<unsigned char>(bytes.at(bad)), 2, 16, QLatin1Char('0')));
    if (!bytes.endsWith('\n'))
        return fail(error, QStringLiteral("%1: line %2: the file ends inside a line (no final newline)")
                               .arg(path)
                               .arg(lineAt(bytes, bytes.size())));
    // Two BOMs go, as they always have: the decoder's and the reader's.
    static constexpr QByteArrayView bom("\xEF\xBB\xBF");
    qsizetype start = 0;
    for (int i = 0; i < 2 && QByteArrayView(bytes).sliced(start).startsWith(bom); ++i)
        start += bom.size();

    CsvTable t;
    t.path = path;
    t.bytes = std::move(bytes);
    QString problem;
    if (!splitRecords(QByteArrayView(t.bytes).sliced(start), &t, &problem))
        return fail(error, QStringLiteral("%1: %2").arg(path, problem));
    if (t.rows.empty())
        return fail(error, QStringLiteral("%1: line 1: no header row").arg(path));

    const CsvTable::Record header = t.rows.front();
    t.rows.erase(t.rows.begin());
    if (t.rows.empty())
        return fail(error, QStringLiteral("%1: line %2: no data rows after the header").arg(path).arg(header.line + 1));
    for (int i = 0; i < header.count; ++i)
        t.column.insert(toText(t.fields[size_t(header.first + i)]).trimmed(), i);
    for (const QString& name : required) {
        if (!t.column.contains(name))
            return fail(error, QStringLiteral("%1: no column \"%2\"").arg(path, name));
    }
    for (const CsvTable::Record& r : t.rows) {
        if (r.count != header.count)
            return fail(error, QStringLiteral("%1: line %2: %3 fields, the header has %4")
                                   .arg(path).arg(r.line).arg(r.count).arg(header.count));
    }
    *table = std::move(t);
    return true;
}

// The code point that starts at s, of valid UTF-8, and its length.
char32_t codePoint(const char* s, qsizetype* length)
{
    const auto b = [s](int i) { return char32_t(static_cast<unsigned char>(s[i])); };
    if (b(0) < 0x80) {
        *length = 1;
        return b(0);
    }
    if (b(0) < 0xE0) {
        *length = 2;
        return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    }
    if (b(0) < 0xF0) {
        *length = 3;
        return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    }
    *length = 4;
    return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
}

// What QString::trimmed() leaves of the text, without making one.
QByteArrayView trimmed(QByteArrayView v)
{
    const auto plain = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b < 0x80;
    };
    if (v.isEmpty() || (plain(v.front()) && plain(v.back())))
        return v;
    qsizetype length = 0;
    while (!v.isEmpty() && QChar::isSpace(codePoint(v.data(), &length)))
        v = v.sliced(length);
    while (!v.isEmpty()) {
        qsizetype last = v.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(v.at(last)) & 0xC0) == 0x80)
            --last;
        if (!QChar::isSpace(codePoint(v.data() + last, &length)))
            break;
        v.truncate(last);
    }
    return v;
}

// A whole field as a number in C notation (QLocale's conversion is slow for tables of thousands).
template <typename T>
bool parse(QByteArrayView text, T* value)
{
    if (text.size() >= 64)
        return false;
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers, most figures of the tables, as exactly but quicker than the general way.
        long long whole = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), end, whole);
        if (ec == std::errc() && ptr == end && text.size() <= 15) {
            *value = text.front() == '-' ? -T(-whole) : T(whole);
            return true;
        }
    }
    const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end;
}

// Plausible figures for Italy: the lowest and highest ground, its latitudes and longitudes,
// monthly means a station there has ever reported, the gradients of the standard's areas.
struct Range
{
    double low;
    double high;
    const char* unit;
};
constexpr Range altitudeRange{-10, 4810, "m"};
constexpr Range degreeDaysRange{0, 10000, "degree-days"};
constexpr Range temperatureRange{-40, 45, "°C"};
constexpr Range vapourRange{1, 8000, "Pa"};
constexpr Range latitudeRange{35, 48, "degrees"};
constexpr Range longitudeRange{6, 19, "degrees"};
constexpr Range gradientRange{50, 500, "m/°C"};

// A column of a table, by name; the name is for messages.
struct Column
{
    Column(const CsvTable& t, const QString& n) : name(n), index(t.column.value(n)) {}
    QString name;
    int index;
};

// Cursor over one row of a table, collecting the first problem with its line.
class Row
{
public:
    Row(const CsvTable& t, qsizetype r) : m_t(t), m_r(r) {}

    QByteArrayView text(const Column& column)
    {
        const QByteArrayView v = trimmed(m_t.field(m_r, column.index));
        if (v.isEmpty())
            problem(QStringLiteral("empty \"%1\"").arg(column.name));
        return v;
    }
    double number(const Column& column)
    {
        const QByteArrayView v = text(column);
        double d = 0;
        if (!v.isEmpty() && (!parse(v, &d) || !std::isfinite(d)))
            problem(QStringLiteral("\"%1\" is not a number: %2").arg(column.name, toText(v)));
        return d;
    }
    int integer(const Column& column)
    {
        const QByteArrayView v = text(column);
        int i = 0;
        if (!v.isEmpty() && !parse(v, &i))
            problem(QStringLiteral("\"%1\" is not an integer: %2").arg(column.name, toText(v)));
        return i;
    }
    // A figure outside what the country's climate and geography allow is a damaged table.
    double number(const Column& column, const Range& range)
    {
        const double d = number(column);
        inRange(column, d, range);
        return d;
    }
    int integer(const Column& column, const Range& range)
    {
        const int i = integer(column);
        inRange(column, i, range);
        return i;
    }
    // A name the service lists and is asked for: a control character could never be asked for.
    QByteArrayView name(const Column& column)
    {
        const QByteArrayView v = text(column);
        qsizetype length = 0;
        for (qsizetype i = 0; i < v.size(); i += length) {
            const char32_t c = codePoint(v.data() + i, &length);
            if (QChar::category(c) == QChar::Other_Control) {
                problem(QStringLiteral("\"%1\" holds the control character U+%2")
                            .arg(column.name)
                            .arg(uint(c), 4, 16, QLatin1Char('0')));
                break;
            }
        }
        return v;
    }
    void problem(const QString& what)
    {
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("%1: line %2: %3").arg(m_t.path).arg(m_t.rows[size_t(m_r)].line).arg(what);
    }
    bool ok(QString* error) const { return m_problem.isEmpty() || fail(error, m_problem); }

private:
    void inRange(const Column& column, double value, const Range& range)
    {
        if (m_problem.isEmpty() && !(value >= range.low && value <= range.high))
            problem(QStringLiteral("\"%1\" %2 is outside %3 to %4 %5")
                        .arg(column.name)
                        .arg(value)
                        .arg(range.low)
                        .arg(range.high)
                        .arg(QLatin1String(range.unit)));
    }

    const CsvTable& m_t;
    qsizetype m_r;
    QString m_problem;
};

// The saturation vapour pressure over water above 0 °C and over ice otherwise (EN ISO 13788),
// in the very form the app's climate record computes it.
double saturation(double t)
{
    if (t > 0)
        return 610.5 * std::exp(17.269 * (t / (t + 237.3)));
    return 610.5 * std::exp(21.875 * (t / (t + 265.5)));
}

// Decimals of a number as the table writes it, so a computed value keeps the table's form.
int decimalsOf(QByteArrayView text)
{
    const qsizetype dot = text.indexOf('.');
    return dot < 0 ? 0 : int(text.size() - dot - 1);
}

// The municipalities point into text, which the caller keeps with them.
bool parseComuni(const QString& path, QList<ClimateData::Comune>* out, QList<QByteArray>* text, QString* error)
{
    CsvTable t;
    if (!readCsv(path, {QStringLiteral("z"), QStringLiteral("gr-g"), QStringLiteral("alt"), QStringLiteral("comune")},
                 &t, error))
        return false;
    // The decree's table names the province "pr" (1993 codes); the table of today's provinces "sigla".
    const QString code = t.column.contains(QStringLiteral("sigla")) ? QStringLiteral("sigla") : QStringLiteral("pr");
    if (!t.column.contains(code))
        return fail(error, QStringLiteral("%1: no column \"pr\"").arg(path));
    const Column targa(t, code), zona(t, QStringLiteral("z")), gradi(t, QStringLiteral("gr-g")),
        alt(t, QStringLiteral("alt")), nome(t, QStringLiteral("comune"));
    QList<ClimateData::Comune> comuni;
    comuni.reserve(t.rowCount());
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        Row row(t, r);
        ClimateData::Comune c;
        c.id = int(r + 1);
        c.targa = row.name(targa);
        const QByteArrayView z = row.text(zona);
        c.gradi = row.integer(gradi, degreeDaysRange);
        c.altitudine = row.number(alt, altitudeRange);
        c.nome = row.name(nome);
        if (!z.isEmpty() && (z.size() != 1 || z.front() < 'A' || z.front() > 'F'))
            row.problem(QStringLiteral("zone \"%1\" is not A to F").arg(toText(z)));
        if (!row.ok(error))
            return false;
        c.zona = z.front();
        comuni.append(c);
    }
    *out = std::move(comuni);
    *text = t.text();
    return true;
}

QByteArray monthlyText(const QList<QByteArrayView>& values)
{
    QByteArray out;
    out.reserve(64 + 8 * values.size());
    out += '[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            out += ", ";
        out += values.at(i);
    }
    return out + ']';
}

// Compact JSON, byte for byte as QJsonDocument writes it (UTF-8 as it is, the same escapes, the
// shortest number text), without building a document for every reply.
class JsonWriter
{
public:
    explicit JsonWriter(std::string* out) : m_out(*out) {}
    void open(bool first) { m_out += first ? "{" : ",{"; }
    void close() { m_out += '}'; }
    void text(const char* key, QByteArrayView utf8, bool first = false)
    {
        this->key(key, first, true);
        qsizetype plain = 0;  // start of the stretch that needs no escape
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const char c = utf8.at(i);
            if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
                continue;
            put(utf8.sliced(plain, i - plain));
            plain = i + 1;
            switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\b': m_out += "\\b"; break;
            case '\f': m_out += "\\f"; break;
            case '\n': m_out += "\\n"; break;
            case '\r': m_out += "\\r"; break;
            case '\t': m_out += "\\t"; break;
            default: {
                static const char hex[] = "0123456789abcdef";
                const char u[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xF], hex[c & 0xF]};
                m_out.append(u, sizeof u);
            }
            }
        }
        put(utf8.sliced(plain));
        m_out += '"';
    }
    void number(const char* key, double value, bool first = false)
    {
        this->key(key, first, false);
        put(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
    }

private:
    void put(QByteArrayView v) { m_out.append(v.data(), size_t(v.size())); }
    // ,"name": and the value's opening quote, in one piece.
    void key(const char* name, bool first, bool quote)
    {
        char text[64];
        qsizetype n = 0;
        if (!first)
            text[n++] = ',';
        text[n++] = '"';
        for (; *name && n < qsizetype(sizeof text) - 3; ++name)
            text[n++] = *name;
        text[n++] = '"';
        text[n++] = ':';
        if (quote)
            text[n++] = '"';
        m_out.append(text, size_t(n));
    }
    std::string& m_out;
};

QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

QString ClimateData::sampleDir()
{
    return QStringLiteral(TOLV_SERVICE_DATA_DIR);
}

ClimateData ClimateData::sample(QString* error)
{
    ClimateData data;
    data.loadSampleDir(sampleDir(), error);
    return data;
}

ClimateData ClimateData::italy(QString* error)
{
    ClimateData data;
    data.loadItalyDir(sampleDir(), error);
    return data;
}

namespace {

// A month's mean temperature and vapour pressure, checked; the vapour pressure of a monthly mean
// never exceeds saturation.
void readMonth(Row& row, const Column& t, const Column& pv)
{
    const double temperature = row.number(t, temperatureRange);
    const double vapour = row.number(pv, vapourRange);
    if (vapour > saturation(temperature))
        row.problem(QStringLiteral("\"%1\" %2 Pa is above saturation at %3 °C").arg(pv.name).arg(vapour).arg(temperature));
}

// The twelve months of a province, October first, from texts already checked: the texts as
// they are sent, the numbers the municipalities' vapour pressures are computed from.
void setMonths(ClimateData::Provincia* p, const QList<QByteArrayView>& t, const QList<QByteArrayView>& pv)
{
    for (qsizetype m = 0; m < 12; ++m) {
        double vapour = 0;
        parse(t.at(m), &p->temperature[size_t(m)]);
        parse(pv.at(m), &vapour);
        p->humidity[size_t(m)] = vapour / saturation(p->temperature[size_t(m)]);
        p->vapourDecimals[size_t(m)] = decimalsOf(pv.at(m));
    }
    p->tempMedia = monthlyText(t);
    p->pressMedia = monthlyText(pv);
}

} // namespace

bool ClimateData::loadItalyDir(const QString& dir, QString* error)
{
    static const QStringList months = {QStringLiteral("ott"), QStringLiteral("nov"), QStringLiteral("dic"),
                                       QStringLiteral("gen"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("mag"), QStringLiteral("giu"),
                                       QStringLiteral("lug"), QStringLiteral("ago"), QStringLiteral("set")};
    QStringList columns = {QStringLiteral("sigla"), QStringLiteral("provincia"), QStringLiteral("ref_alt_m"),
                           QStringLiteral("ref_lat"), QStringLiteral("ref_lon"), QStringLiteral("gradiente")};
    for (const QString& m : months)
        columns << QStringLiteral("t_") + m << QStringLiteral("pv_") + m;
    CsvTable prov;
    if (!readCsv(dir + QStringLiteral("/province-climate-capitals.csv"), columns, &prov, error))
        return false;
    QList<Comune> comuni;
    QList<QByteArray> text;
    if (!parseComuni(dir + QStringLiteral("/dpr412-comuni-110.csv"), &comuni, &text, error))
        return false;

    const Column sigla(prov, columns.at(0)), nome(prov, columns.at(1)), alt(prov, columns.at(2)),
        lat(prov, columns.at(3)), lon(prov, columns.at(4)), gradiente(prov, columns.at(5));
    QList<Column> t, pv;
    for (const QString& m : months) {
        t.append(Column(prov, QStringLiteral("t_") + m));
        pv.append(Column(prov, QStringLiteral("pv_") + m));
    }
    QList<Provincia> province;
    QSet<QByteArrayView> seen;
    QList<QByteArrayView> tempMedia(months.size()), pressMedia(months.size());
    for (qsizetype r = 0; r < prov.rowCount(); ++r) {
        Row row(prov, r);
        Provincia p;
        const QByteArrayView targa = row.name(sigla);
        p.targa = targa.toByteArray();
        p.nome = row.name(nome).toByteArray();
        // The capital's place: the delivered figures hold there.
        p.altitudine = row.number(alt, altitudeRange);
        p.latitudine = row.number(lat, latitudeRange);
        p.longitudine = row.number(lon, longitudeRange);
        p.gradiente = row.number(gradiente, gradientRange);
        for (qsizetype m = 0; m < months.size(); ++m) {
            readMonth(row, t.at(m), pv.at(m));
            tempMedia[m] = row.text(t.at(m));
            pressMedia[m] = row.text(pv.at(m));
        }
        if (seen.contains(targa))
            row.problem(QStringLiteral("province %1 again").arg(toText(targa)));
        if (!row.ok(error))
            return false;
        setMonths(&p, tempMedia, pressMedia);
        seen.insert(targa);
        province.append(std::move(p));
    }
    install(std::move(province), std::move(comuni), std::move(text));
    return true;
}

bool ClimateData::loadSampleDir(const QString& dir, QString* error)
{
    CsvTable prov;
    if (!readCsv(dir + QStringLiteral("/province.csv"),
                 {QStringLiteral("targa"), QStringLiteral("provincia"), QStringLiteral("altitudine"),
                  QStringLiteral("latitudine"), QStringLiteral("longitudine"), QStringLiteral("gradiente")},
                 &prov, error))
        return false;
    CsvTable mens;
    if (!readCsv(dir + QStringLiteral("/mensili.csv"),
                 {QStringLiteral("targa"), QStringLiteral("mese"), QStringLiteral("t_media"), QStringLiteral("p_vapore")},
                 &mens, error))
        return false;
    QList<Comune> comuni;
    QList<QByteArray> text;
    if (!parseComuni(dir + QStringLiteral("/comuni.csv"), &comuni, &text, error))
        return false;

    QHash<QByteArray, Provincia> byTarga;
    QList<QByteArray> order;
    const Column targa(prov, QStringLiteral("targa")), nome(prov, QStringLiteral("provincia")),
        alt(prov, QStringLiteral("altitudine")), lat(prov, QStringLiteral("latitudine")),
        lon(prov, QStringLiteral("longitudine")), gradiente(prov, QStringLiteral("gradiente"));
    for (qsizetype r = 0; r < prov.rowCount(); ++r) {
        Row row(prov, r);
        Provincia p;
        p.targa = row.name(targa).toByteArray();
        p.nome = row.name(nome).toByteArray();
        p.altitudine = row.number(alt, altitudeRange);
        p.latitudine = row.number(lat, latitudeRange);
        p.longitudine = row.number(lon, longitudeRange);
        p.gradiente = row.number(gradiente, gradientRange);
        if (byTarga.contains(p.targa))
            row.problem(QStringLiteral("province %1 again").arg(toText(p.targa)));
        if (!row.ok(error))
            return false;
        order.append(p.targa);
        byTarga.insert(p.targa, std::move(p));
    }

    // Months by calendar number; the replies run from October (10) to September (9).
    const Column mTarga(mens, QStringLiteral("targa")), mese(mens, QStringLiteral("mese")),
        tMedia(mens, QStringLiteral("t_media")), pVapore(mens, QStringLiteral("p_vapore"));
    QHash<QByteArray, QList<std::optional<std::pair<QByteArrayView, QByteArrayView>>>> months;
    for (qsizetype r = 0; r < mens.rowCount(); ++r) {
        Row row(mens, r);
        const QByteArray targa = row.text(mTarga).toByteArray();
        const int month = row.integer(mese);
        readMonth(row, tMedia, pVapore);
        if (month < 1 || month > 12)
            row.problem(QStringLiteral("month %1 is not 1 to 12").arg(month));
        else if (!byTarga.contains(targa))
            row.problem(QStringLiteral("province %1 is not in province.csv").arg(toText(targa)));
        if (!row.ok(error))
            return false;
        auto& monthSlots = months[targa];
        monthSlots.resize(12);
        const int index = (month + 2) % 12;  // October -> 0
        if (monthSlots[index]) {
            row.problem(QStringLiteral("month %1 of %2 again").arg(month).arg(toText(targa)));
            row.ok(error);
            return false;
        }
        monthSlots[index] = std::pair(row.text(tMedia), row.text(pVapore));
    }

    QList<Provincia> province;
    for (const QByteArray& targa : order) {
        Provincia p = byTarga.take(targa);
        const auto monthSlots = months.value(targa);
        const bool complete = monthSlots.size() == 12
            && std::all_of(monthSlots.begin(), monthSlots.end(), [](const auto& s) { return s.has_value(); });
        if (!monthSlots.isEmpty() && !complete)
            return fail(error, QStringLiteral("%1/mensili.csv: province %2 lacks some months")
                                   .arg(dir, toText(targa)));
        if (!complete)
            continue;  // a province without monthly figures is not served
        QList<QByteArrayView> t, pv;
        for (const auto& s : monthSlots) {
            t.append(s->first);
            pv.append(s->second);
        }
        setMonths(&p, t, pv);
        province.append(std::move(p));
    }

    install(std::move(province), std::move(comuni), std::move(text));
    return true;
}

void ClimateData::install(QList<Provincia> province, QList<Comune> comuni, QList<QByteArray> text)
{
    // Keys made once, not two names compared at every step; one province needs no collator.
    if (province.size() > 1) {
        QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
        QList<std::pair<QCollatorSortKey, Provincia>> byName;
        byName.reserve(province.size());
        for (Provincia& p : province)
            byName.append({collator.sortKey(toText(p.nome)), std::move(p)});
        std::stable_sort(byName.begin(), byName.end(),
                         [&](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        province.clear();
        for (auto& [key, p] : byName)
            province.append(std::move(p));
    }
    m_province = std::move(province);
    m_comuni = std::move(comuni);
    m_text = std::move(text);
    index();
}

bool ClimateData::loadComuniTable(const QString& csvPath, QString* error)
{
    QList<Comune> comuni;
    QList<QByteArray> text;
    if (!parseComuni(csvPath, &comuni, &text, error))
        return false;
    m_comuni = std::move(comuni);
    m_text = std::move(text);
    index();
    return true;
}

void ClimateData::index()
{
    QHash<QByteArrayView, int> byTarga;
    byTarga.reserve(m_province.size());
    for (qsizetype i = 0; i < m_province.size(); ++i)
        byTarga.insert(m_province.at(i).targa, int(i));
    m_byNome.clear();
    m_byNome.reserve(m_comuni.size());
    // A name twice in one province (the decree has FERENTINO so): its first row stands for it,
    // the one a client picking by province applies.
    QSet<std::pair<QByteArrayView, QByteArrayView>> named;
    named.reserve(m_comuni.size());
    for (Comune& c : m_comuni) {
        c.again = named.contains({c.targa, c.nome});
        named.insert({c.targa, c.nome});
    }
    // From the last row up, so each name's rows link in table order.
    for (qsizetype i = m_comuni.size() - 1; i >= 0; --i) {
        Comune& c = m_comuni[i];
        // The tables list a province's rows mostly together.
        if (i + 1 < m_comuni.size() && m_comuni.at(i + 1).targa == c.targa)
            c.provincia = m_comuni.at(i + 1).provincia;
        else
            c.provincia = byTarga.value(c.targa, -1);
        c.nextSameName = -1;
        if (c.provincia < 0 || c.again)
            continue;
        FirstRow& first = m_byNome[c.nome];
        c.nextSameName = first.row;
        first.row = int(i);
    }

    // The two list replies never change: written once here, sent as they are.
    std::string text = "[";
    for (const Provincia& p : m_province) {
        JsonWriter w(&text);
        w.open(&p == &m_province.front());
        w.text("provincia", p.nome, true);
        w.text("targa", p.targa);
        w.close();
    }
    m_provinceReply = {bytesOf(text += ']'), int(m_province.size())};
    std::vector<std::pair<std::string, int>> lists(size_t(m_province.size()), {"[", 0});
    for (const Comune& c : m_comuni) {
        if (c.provincia < 0 || c.again)
            continue;
        auto& [body, items] = lists[size_t(c.provincia)];
        JsonWriter w(&body);
        w.open(items++ == 0);
        w.text("comune", c.nome, true);
        w.close();
    }
    m_comuniReply.clear();
    for (qsizetype p = 0; p < m_province.size(); ++p) {
        auto& [body, items] = lists[size_t(p)];
        if (items)
            m_comuniReply.insert(toText(m_province.at(p).targa), {bytesOf(body += ']'), items});
    }
}

ClimateData::Reply ClimateData::provincesReply() const
{
    return m_provinceReply;
}

ClimateData::Reply ClimateData::comuniReply(const QString& targa) const
{
    return m_comuniReply.value(targa, Reply{"[]", 0});
}

QByteArray ClimateData::pressMediaAt(const Provincia& p, double altitudine)
{
    // The province's monthly relative humidity, held at the temperature the app corrects for
    // the municipality's altitude: the same vapour pressure at a colder place would be above
    // saturation.
    const double d = (altitudine - p.altitudine) / p.gradiente;
    QByteArray out = "[";
    for (size_t m = 0; m < 12; ++m) {
        const double vapour = p.humidity[m] * saturation(p.temperature[m] - d);
        if (m)
            out += ", ";
        out += QByteArray::number(vapour, 'f', p.vapourDecimals[m]);
    }
    return out + ']';
}

ClimateData::Reply ClimateData::datiComuneReply(const QString& comune, const std::optional<QString>& targa) const
{
    std::string body = "[";
    int items = 0;
    const QByteArray nome = comune.toUtf8();
    const QByteArray only = targa ? targa->toUtf8() : QByteArray();
    for (int i = m_byNome.value(nome).row; i >= 0; i = m_comuni.at(i).nextSameName) {
        const Comune& c = m_comuni.at(i);
        const Provincia& p = m_province.at(c.provincia);
        if (targa && p.targa != only)
            continue;
        // Only names the app's climate record declares: any other key makes it drop the reply.
        // Keys in the order of their names, as the service has always sent them.
        JsonWriter w(&body);
        w.open(items++ == 0);
        w.number("altitudinecomune", c.altitudine, true);
        w.number("altitudineprovincia", p.altitudine);
        w.text("comune", c.nome);
        w.number("gradi", c.gradi);
        w.number("gradiente", p.gradiente);
        w.number("id", c.id);
        w.number("latitudine", p.latitudine);
        w.number("longitudine", p.longitudine);
        w.text("pressmedia", c.altitudine == p.altitudine ? p.pressMedia : pressMediaAt(p, c.altitudine));
        w.text("provincia", p.nome);
        w.text("targa", p.targa);
        w.text("tempmedia", p.tempMedia);
        w.text("zona", QByteArrayView(&c.zona, 1));
        w.close();
    }
    return {bytesOf(body += ']'), items};
}

QJsonArray ClimateData::provinces() const
{
    return QJsonDocument::fromJson(provincesReply().body).array();
}

QJsonArray ClimateData::comuni(const QString& targa) const
{
    return QJsonDocument::fromJson(comuniReply(targa).body).array();
}

QJsonArray ClimateData::datiComune(const QString& comune, const std::optional<QString>& targa) const
{
    return QJsonDocument::fromJson(datiComuneReply(comune, targa).body).array();
}

} // namespace service
