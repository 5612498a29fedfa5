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

namespace service {

namespace {

// One CSV file read whole: a header row naming the columns, then data rows. Fields may be quoted
// ("a, b" and "" for a quote); blank lines are skipped; UTF-8 only, a leading BOM is dropped.
struct CsvTable
{
    QString path;
    QHash<QString, int> column;
    QList<QStringList> rows;
    QList<int> lineOf;  // source line of each row, for messages
};

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QList<QStringList> splitRecords(const QString& text, QList<int>* lines, QString* problem)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    int recordLine = 1;
    auto endRecord = [&] {
        fields.append(field);
        field.clear();
        fieldWasQuoted = false;
        const bool blank = fields.size() == 1 && fields.first().isEmpty();
        if (!blank) {
            records.append(fields);
            lines->append(recordLine);
        }
        fields.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field.append(c);
            }
            continue;
        }
        if (c == u'"' && field.isEmpty() && !fieldWasQuoted) {
            quoted = fieldWasQuoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
            fieldWasQuoted = false;
        } else if (c == u'\n') {
            endRecord();
            recordLine = ++line;
        } else if (c == u'\r') {
            // CRLF files: the \n ends the record
        } else {
            // The rest of an unquoted field in one piece.
            qsizetype end = i + 1;
            while (end < text.size() && text.at(end) != u',' && text.at(end) != u'\n' && text.at(end) != u'\r')
                ++end;
            if (field.isEmpty())
                field = text.sliced(i, end - i);
            else
                field.append(QStringView(text).sliced(i, end - i));
            i = end - 1;
        }
    }
    if (quoted) {
        *problem = QStringLiteral("line %1: unterminated quote").arg(recordLine);
        return {};
    }
    if (!field.isEmpty() || !fields.isEmpty())
        endRecord();
    return records;
}

bool readCsv(const QString& path, const QStringList& required, CsvTable* table, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError())
        return fail(error, QStringLiteral("%1: not UTF-8 text").arg(path));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QString problem;
    QList<int> lines;
    QList<QStringList> records = splitRecords(text, &lines, &problem);
    if (!problem.isEmpty())
        return fail(error, QStringLiteral("%1: %2").arg(path, problem));
    if (records.isEmpty())
        return fail(error, QStringLiteral("%1: no header row").arg(path));

    table->path = path;
    const QStringList header = records.takeFirst();
    lines.removeFirst();
    for (int i = 0; i < header.size(); ++i)
        table->column.insert(header.at(i).trimmed(), i);
    for (const QString& name : required) {
        if (!table->column.contains(name))
            return fail(error, QStringLiteral("%1: no column \"%2\"").arg(path, name));
    }
    for (qsizetype r = 0; r < records.size(); ++r) {
        if (records.at(r).size() != header.size())
            return fail(error, QStringLiteral("%1: line %2: %3 fields, the header has %4")
                                   .arg(path).arg(lines.at(r)).arg(records.at(r).size()).arg(header.size()));
    }
    table->rows = std::move(records);
    table->lineOf = std::move(lines);
    return true;
}

// A whole field as a number in C notation (QLocale's conversion is slow for tables of thousands).
template <typename T>
bool parse(const QString& text, T* value)
{
    char ascii[64];
    if (text.size() >= qsizetype(sizeof ascii))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() > 0x7F)
            return false;
        ascii[i] = char(text.at(i).unicode());
    }
    const char* end = ascii + text.size();
    const auto [ptr, ec] = std::from_chars(ascii, end, *value);
    return ec == std::errc() && ptr == end;
}

// Cursor over one row of a table, collecting the first problem with its line.
class Row
{
public:
    Row(const CsvTable& t, qsizetype r) : m_t(t), m_r(r) {}

    QString text(const QString& column)
    {
        const QString v = m_t.rows.at(m_r).at(m_t.column.value(column)).trimmed();
        if (v.isEmpty())
            problem(QStringLiteral("empty \"%1\"").arg(column));
        return v;
    }
    double number(const QString& column)
    {
        const QString v = text(column);
        double d = 0;
        if (!v.isEmpty() && (!parse(v, &d) || !std::isfinite(d)))
            problem(QStringLiteral("\"%1\" is not a number: %2").arg(column, v));
        return d;
    }
    int integer(const QString& column)
    {
        const QString v = text(column);
        int i = 0;
        if (!v.isEmpty() && !parse(v, &i))
            problem(QStringLiteral("\"%1\" is not an integer: %2").arg(column, v));
        return i;
    }
    void problem(const QString& what)
    {
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("%1: line %2: %3").arg(m_t.path).arg(m_t.lineOf.at(m_r)).arg(what);
    }
    bool ok(QString* error) const { return m_problem.isEmpty() || fail(error, m_problem); }

private:
    const CsvTable& m_t;
    qsizetype m_r;
    QString m_problem;
};

bool parseComuni(const QString& path, QList<ClimateData::Comune>* out, QString* error)
{
    CsvTable t;
    if (!readCsv(path, {QStringLiteral("z"), QStringLiteral("gr-g"), QStringLiteral("alt"), QStringLiteral("comune")},
                 &t, error))
        return false;
    // The decree's table names the province "pr" (1993 codes); the table of today's provinces "sigla".
    const QString code = t.column.contains(QStringLiteral("sigla")) ? QStringLiteral("sigla") : QStringLiteral("pr");
    if (!t.column.contains(code))
        return fail(error, QStringLiteral("%1: no column \"pr\"").arg(path));
    static const QString zones = QStringLiteral("ABCDEF");
    QList<ClimateData::Comune> comuni;
    comuni.reserve(t.rows.size());
    for (qsizetype r = 0; r < t.rows.size(); ++r) {
        Row row(t, r);
        ClimateData::Comune c;
        c.id = int(r + 1);
        c.targa = row.text(code);
        c.zona = row.text(QStringLiteral("z"));
        c.gradi = row.integer(QStringLiteral("gr-g"));
        c.altitudine = row.number(QStringLiteral("alt"));
        c.nome = row.text(QStringLiteral("comune"));
        if (!c.zona.isEmpty() && (c.zona.size() != 1 || !zones.contains(c.zona)))
            row.problem(QStringLiteral("zone \"%1\" is not A to F").arg(c.zona));
        if (!row.ok(error))
            return false;
        comuni.append(std::move(c));
    }
    *out = std::move(comuni);
    return true;
}

QString monthlyText(const QStringList& values)
{
    return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Compact JSON, byte for byte as QJsonDocument writes it (UTF-8 as it is, the same escapes, the
// shortest number text), without building a document for every reply.
class JsonWriter
{
public:
    explicit JsonWriter(QByteArray* out) : m_out(*out) {}
    void open(bool first) { m_out += first ? "{" : ",{"; }
    void close() { m_out += '}'; }
    void text(const char* key, const QString& value, bool first = false)
    {
        this->key(key, first);
        m_out += '"';
        const QByteArray utf8 = value.toUtf8();
        for (const char c : utf8) {
            switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\b': m_out += "\\b"; break;
            case '\f': m_out += "\\f"; break;
            case '\n': m_out += "\\n"; break;
            case '\r': m_out += "\\r"; break;
            case '\t': m_out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    m_out += "\\u00";
                    m_out += hex[(c >> 4) & 0xF];
                    m_out += hex[c & 0xF];
                } else {
                    m_out += c;
                }
            }
        }
        m_out += '"';
    }
    void number(const char* key, double value, bool first = false)
    {
        this->key(key, first);
        m_out += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    }

private:
    void key(const char* name, bool first)
    {
        if (!first)
            m_out += ',';
        m_out += '"';
        m_out += name;
        m_out += "\":";
    }
    QByteArray& m_out;
};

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

bool ClimateData::loadItalyDir(const QString& dir, QString* error)
{
    static const QStringList months = {QStringLiteral("ott"), QStringLiteral("nov"), QStringLiteral("dic"),
                                       QStringLiteral("gen"), QStringLiteral("feb"), QStringLiteral("mar"),
                                       QStringLiteral("apr"), QStringLiteral("mag"), QStringLiteral("giu"),
                                       QStringLiteral("lug"), QStringLiteral("ago"), QStringLiteral("set")};
    QStringList columns = {QStringLiteral("sigla"), QStringLiteral("provincia"), QStringLiteral("station_alt_m"),
                           QStringLiteral("station_lat"), QStringLiteral("station_lon"), QStringLiteral("gradiente")};
    for (const QString& m : months)
        columns << QStringLiteral("t_") + m << QStringLiteral("pv_") + m;
    CsvTable prov;
    if (!readCsv(dir + QStringLiteral("/province-climate.csv"), columns, &prov, error))
        return false;
    QList<Comune> comuni;
    if (!parseComuni(dir + QStringLiteral("/dpr412-comuni-110.csv"), &comuni, error))
        return false;

    QList<Provincia> province;
    QSet<QString> seen;
    for (qsizetype r = 0; r < prov.rows.size(); ++r) {
        Row row(prov, r);
        Provincia p;
        p.targa = row.text(QStringLiteral("sigla"));
        p.nome = row.text(QStringLiteral("provincia"));
        // The station's place stands for the province's, as the app's altitude correction expects.
        p.altitudine = row.number(QStringLiteral("station_alt_m"));
        p.latitudine = row.number(QStringLiteral("station_lat"));
        p.longitudine = row.number(QStringLiteral("station_lon"));
        p.gradiente = row.number(QStringLiteral("gradiente"));
        for (const QString& m : months) {
            row.number(QStringLiteral("t_") + m);
            row.number(QStringLiteral("pv_") + m);
            p.tempMedia << row.text(QStringLiteral("t_") + m);
            p.pressMedia << row.text(QStringLiteral("pv_") + m);
        }
        if (seen.contains(p.targa))
            row.problem(QStringLiteral("province %1 again").arg(p.targa));
        if (!row.ok(error))
            return false;
        seen.insert(p.targa);
        province.append(std::move(p));
    }
    install(std::move(province), std::move(comuni));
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
    if (!parseComuni(dir + QStringLiteral("/comuni.csv"), &comuni, error))
        return false;

    QHash<QString, Provincia> byTarga;
    QStringList order;
    for (qsizetype r = 0; r < prov.rows.size(); ++r) {
        Row row(prov, r);
        Provincia p;
        p.targa = row.text(QStringLiteral("targa"));
        p.nome = row.text(QStringLiteral("provincia"));
        p.altitudine = row.number(QStringLiteral("altitudine"));
        p.latitudine = row.number(QStringLiteral("latitudine"));
        p.longitudine = row.number(QStringLiteral("longitudine"));
        p.gradiente = row.number(QStringLiteral("gradiente"));
        if (byTarga.contains(p.targa))
            row.problem(QStringLiteral("province %1 again").arg(p.targa));
        if (!row.ok(error))
            return false;
        order.append(p.targa);
        byTarga.insert(p.targa, std::move(p));
    }

    // Months by calendar number; the replies run from October (10) to September (9).
    QHash<QString, QList<std::optional<std::pair<QString, QString>>>> months;
    for (qsizetype r = 0; r < mens.rows.size(); ++r) {
        Row row(mens, r);
        const QString targa = row.text(QStringLiteral("targa"));
        const int mese = row.integer(QStringLiteral("mese"));
        row.number(QStringLiteral("t_media"));
        row.number(QStringLiteral("p_vapore"));
        if (mese < 1 || mese > 12)
            row.problem(QStringLiteral("month %1 is not 1 to 12").arg(mese));
        else if (!byTarga.contains(targa))
            row.problem(QStringLiteral("province %1 is not in province.csv").arg(targa));
        if (!row.ok(error))
            return false;
        auto& monthSlots = months[targa];
        monthSlots.resize(12);
        const int index = (mese + 2) % 12;  // October -> 0
        if (monthSlots[index]) {
            row.problem(QStringLiteral("month %1 of %2 again").arg(mese).arg(targa));
            row.ok(error);
            return false;
        }
        monthSlots[index] = std::pair(row.text(QStringLiteral("t_media")), row.text(QStringLiteral("p_vapore")));
    }

    QList<Provincia> province;
    for (const QString& targa : order) {
        Provincia p = byTarga.take(targa);
        const auto monthSlots = months.value(targa);
        const bool complete = monthSlots.size() == 12
            && std::all_of(monthSlots.begin(), monthSlots.end(), [](const auto& s) { return s.has_value(); });
        if (!monthSlots.isEmpty() && !complete)
            return fail(error, QStringLiteral("%1/mensili.csv: province %2 lacks some months").arg(dir, targa));
        if (!complete)
            continue;  // a province without monthly figures is not served
        for (const auto& s : monthSlots) {
            p.tempMedia.append(s->first);
            p.pressMedia.append(s->second);
        }
        province.append(std::move(p));
    }

    install(std::move(province), std::move(comuni));
    return true;
}

void ClimateData::install(QList<Provincia> province, QList<Comune> comuni)
{
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    std::stable_sort(province.begin(), province.end(),
                     [&](const Provincia& a, const Provincia& b) { return collator.compare(a.nome, b.nome) < 0; });
    m_province = std::move(province);
    m_comuni = std::move(comuni);
    index();
}

bool ClimateData::loadComuniTable(const QString& csvPath, QString* error)
{
    QList<Comune> comuni;
    if (!parseComuni(csvPath, &comuni, error))
        return false;
    m_comuni = std::move(comuni);
    index();
    return true;
}

void ClimateData::index()
{
    m_byTarga.clear();
    m_byNome.clear();
    m_comuniReply.clear();
    for (qsizetype i = 0; i < m_province.size(); ++i)
        m_byTarga.insert(m_province.at(i).targa, i);
    for (qsizetype i = 0; i < m_comuni.size(); ++i)
        m_byNome.insert(m_comuni.at(i).nome, i);

    // The two list replies never change: written once here, sent as they are.
    m_provinceReply = {"[", 0};
    for (const Provincia& p : m_province) {
        JsonWriter w(&m_provinceReply.body);
        w.open(m_provinceReply.items++ == 0);
        w.text("provincia", p.nome, true);
        w.text("targa", p.targa);
        w.close();
    }
    m_provinceReply.body += ']';
    QList<Reply> lists(m_province.size());
    for (const Comune& c : m_comuni) {
        const qsizetype p = m_byTarga.value(c.targa, -1);
        if (p < 0)
            continue;
        Reply& r = lists[p];
        JsonWriter w(&r.body);
        w.open(r.items++ == 0);
        w.text("comune", c.nome, true);
        w.close();
    }
    for (qsizetype p = 0; p < m_province.size(); ++p) {
        if (lists[p].items)
            m_comuniReply.insert(m_province.at(p).targa, {'[' + lists[p].body + ']', lists[p].items});
    }
}

const ClimateData::Provincia* ClimateData::provincia(const QString& targa) const
{
    const auto it = m_byTarga.constFind(targa);
    return it == m_byTarga.constEnd() ? nullptr : &m_province.at(*it);
}

ClimateData::Reply ClimateData::provincesReply() const
{
    return m_provinceReply;
}

ClimateData::Reply ClimateData::comuniReply(const QString& targa) const
{
    return m_comuniReply.value(targa, Reply{"[]", 0});
}

ClimateData::Reply ClimateData::datiComuneReply(const QString& comune, const std::optional<QString>& targa) const
{
    Reply out{"[", 0};
    QList<qsizetype> rows = m_byNome.values(comune);
    std::sort(rows.begin(), rows.end());  // table order
    for (qsizetype i : rows) {
        const Comune& c = m_comuni.at(i);
        if (targa && c.targa != *targa)
            continue;
        const Provincia* p = provincia(c.targa);
        if (!p)
            continue;
        // Only names the app's climate record declares: any other key makes it drop the reply.
        // Keys in the order of their names, as the service has always sent them.
        JsonWriter w(&out.body);
        w.open(out.items++ == 0);
        w.number("altitudinecomune", c.altitudine, true);
        w.number("altitudineprovincia", p->altitudine);
        w.text("comune", c.nome);
        w.number("gradi", c.gradi);
        w.number("gradiente", p->gradiente);
        w.number("id", c.id);
        w.number("latitudine", p->latitudine);
        w.number("longitudine", p->longitudine);
        w.text("pressmedia", monthlyText(p->pressMedia));
        w.text("provincia", p->nome);
        w.text("targa", p->targa);
        w.text("tempmedia", monthlyText(p->tempMedia));
        w.text("zona", c.zona);
        w.close();
    }
    out.body += ']';
    return out;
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
