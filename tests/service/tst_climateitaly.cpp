// The service with its default tables, every province of Italy, over HTTP, checked against the
// tables it ships (service/data) and through the app's own climate record.
#include "RawHttp.h"
#include "dati/Dati.h"
#include "dati/IO.h"
#include "service/ClimateService.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include <QCollator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The order is that of the monthly lists in the replies and of the app's climate record, October
// first. An index into this array therefore also picks the same month there, and each name
// completes a column name such as t_ott or pv_ott.
const char* const months[] = {"ott", "nov", "dic", "gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set"};

// The fields of one CSV line; a quoted field may hold commas and doubled quotes.
QStringList csvFields(const QString& line)
{
    // The list starts with one empty field, so last() has something to append to from the first
    // character, and an empty line gives one empty field.
    QStringList out{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // The doubled quote is tested before the single one. Otherwise its first half would close
        // the field and a comma after it would split the text. Inside quotes, a ""b"", c is read
        // as the one field a "b", c.
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
            out.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            // A comma at the end of the line opens one last empty field, so the values stay
            // aligned with the header.
            out << QString();
        } else {
            out.last() += c;
        }
    }
    return out;
}

// A table the service ships: header names to values, by row.
QList<QHash<QString, QString>> shippedTable(const char* name)
{
    // A file that cannot be opened gives an empty table. The row counts in initTestCase turn that
    // into a failure.
    QFile f(service::ClimateData::sampleDir() + u'/' + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Lines are cut before quotes are looked at, so a quoted field may not contain a line break.
    // Carriage returns go first, or they would stick to the last field of each line and to the
    // last header name.
    const QStringList lines = QString::fromUtf8(f.readAll()).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    const QStringList header = csvFields(lines.value(0));
    QList<QHash<QString, QString>> rows;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = csvFields(line);
        QHash<QString, QString> row;
        // The header decides the keys: value(i) gives an empty string where a row is too short,
        // and fields beyond the header are dropped.
        for (qsizetype i = 0; i < header.size(); ++i)
            row.insert(header.at(i), fields.value(i));
        rows.append(row);
    }
    return rows;
}

// Joins the twelve columns of a prefix into the bracketed text that a reply carries as one string.
// The numbers stay as the table writes them, so comparing with it checks digits and spacing too,
// not just values.
QString monthly(const QHash<QString, QString>& province, const QString& prefix)
{
    QStringList out;
    for (const char* m : months)
        out << province.value(prefix + QLatin1String(m));
    return "[" + out.join(", ") + "]";
}

// The app's climate record of a reply, filled as its client fills it; null when the client
// would refuse the reply.
std::shared_ptr<tipi::Type_CLIMA> applied(const QByteArray& reply, const QString& targa)
{
    // The current project is shared state that the client code fills. A new one for each call
    // keeps the climate of an earlier reply from being read as the result of this one.
    dati::Dati::setProgettoInCorso(tipi::Type_PROGETTO::make());
    if (dati::IO::applicaDatiComune(reply, targa) != dati::IO::Esito::Applicata)
        return nullptr;
    return dati::Dati::progettoInCorso()->datiGeoClimatici();
}

// Saturation vapour pressure in pascals for a temperature in degrees Celsius, with one pair of
// coefficients over water and another over ice. Both branches give 610.5 at 0; 20 degrees give
// about 2337 and -5 degrees about 401.
double saturation(double t)
{
    return t > 0 ? 610.5 * std::exp(17.269 * t / (t + 237.3)) : 610.5 * std::exp(21.875 * t / (t + 265.5));
}

// One value per element, in the array's order. An element that is not an object, or lacks the key,
// yields an empty string instead of being skipped, so sizes and positions still compare.
QStringList values(const QJsonArray& a, const QString& key)
{
    QStringList out;
    for (const QJsonValue& v : a)
        out << v.toObject().value(key).toVariant().toString();
    return out;
}

} // namespace

// The service and both tables are set up once in initTestCase and only read afterwards, so the
// tests do not depend on each other's order. Expected values come from the CSV files through
// rowsOf and servedRows, actual ones from the replies.
class TestClimateItaly : public QObject
{
    Q_OBJECT

    std::unique_ptr<service::ClimateService> m_service;
    // Rows stay in file order with the repeated one included: the order of the replies and the id
    // of a record are both derived from it.
    QList<QHash<QString, QString>> m_comuni;               // dpr412-comuni-110.csv
    // An unknown sigla yields an empty row, which checkRecord rejects before comparing anything.
    QHash<QString, QHash<QString, QString>> m_province;    // province-climate-capitals.csv by sigla

    // Sends one request on a connection of its own and returns the parsed array. Parameter names
    // go out as given; values are percent-encoded UTF-8, so AGLIÈ becomes AGLI%C3%88.
    QJsonArray get(const QByteArray& script, const QList<std::pair<QByteArray, QString>>& query = {})
    {
        QByteArray target = "/TOLVOnline/" + script;
        for (qsizetype i = 0; i < query.size(); ++i)
            target += (i ? '&' : '?') + query.at(i).first + '=' + QUrl::toPercentEncoding(query.at(i).second);
        rawhttp::Socket s(m_service->port());
        s.send(rawhttp::get(target));
        const rawhttp::Reply r = s.reply();
        // Another status is only reported here; the test fails through the content it then
        // compares.
        if (r.status != 200)
            qWarning("%s: status %d", target.constData(), r.status);
        const QJsonDocument doc = QJsonDocument::fromJson(r.body);
        return doc.isArray() ? doc.array() : QJsonArray{QStringLiteral("not an array")};
    }

    // The municipality rows of the table with that name (and province), in table order.
    QList<QHash<QString, QString>> rowsOf(const QString& comune, const QString& sigla = {}) const
    {
        QList<QHash<QString, QString>> out;
        for (const auto& row : m_comuni) {
            // The match is exact, case and accents included, so callers must spell the name as the
            // table does. An empty sigla accepts the name in any province.
            if (row.value("comune") == comune && (sigla.isEmpty() || row.value("sigla") == sigla))
                out.append(row);
        }
        return out;
    }

    // The rows the service answers for: a name twice in one province stands for its first row.
    QList<QHash<QString, QString>> servedRows() const
    {
        QList<QHash<QString, QString>> out;
        QSet<QString> seen;
        for (const auto& row : m_comuni) {
            // The key joins province and name, so the same name in two provinces is kept twice.
            // Only a repeat within one province is dropped, which leaves 8104 of the 8105 rows.
            const QString key = row.value("sigla") + u'/' + row.value("comune");
            if (!seen.contains(key))
                out.append(row);
            seen.insert(key);
        }
        return out;
    }

    // A reply record holds the municipality's own figures and its province's reference climate,
    // the capital's; the vapour pressures are the municipality's own (checked apart), and the
    // capital's are the table's.
    void checkRecord(const QJsonObject& o, const QHash<QString, QString>& row)
    {
        const QHash<QString, QString> p = m_province.value(row.value("sigla"));
        // Without this check a sigla missing from the province table would be compared against
        // empty strings and zeros. A failed check here leaves only this helper: the test is marked
        // as failed, but its caller goes on to the next record.
        QVERIFY(!p.isEmpty());
        QCOMPARE(o.value("comune").toString(), row.value("comune"));
        QCOMPARE(o.value("targa").toString(), row.value("sigla"));
        QCOMPARE(o.value("provincia").toString(), p.value("provincia"));
        QCOMPARE(o.value("zona").toString(), row.value("z"));
        QCOMPARE(o.value("gradi").toDouble(), row.value("gr-g").toDouble());
        QCOMPARE(o.value("altitudinecomune").toDouble(), row.value("alt").toDouble());
        QCOMPARE(o.value("altitudineprovincia").toDouble(), p.value("ref_alt_m").toDouble());
        QCOMPARE(o.value("latitudine").toDouble(), p.value("ref_lat").toDouble());
        QCOMPARE(o.value("longitudine").toDouble(), p.value("ref_lon").toDouble());
        QCOMPARE(o.value("gradiente").toDouble(), p.value("gradiente").toDouble());
        QCOMPARE(o.value("tempmedia").toString(), monthly(p, "t_"));
        // The table has vapour pressures for the capital's altitude only, so they can be compared
        // directly just where the municipality lies at that same altitude. The two altitudes are
        // compared as text, as the tables write them.
        if (row.value("alt") == p.value("ref_alt_m"))
            QCOMPARE(o.value("pressmedia").toString(), monthly(p, "pv_"));
    }

private Q_SLOTS:
    // Runs before the other tests, and a failure here keeps them from running. The port that get
    // asks for is available once listen has succeeded.
    void initTestCase()
    {
        QString error;
        m_service = std::make_unique<service::ClimateService>(service::ClimateData::italy(&error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_service->listen());
        m_comuni = shippedTable("dpr412-comuni-110.csv");
        // Inserting by sigla merges repeated keys, so the count of 110 below also proves that the
        // siglas are distinct.
        for (const auto& row : shippedTable("province-climate-capitals.csv"))
            m_province.insert(row.value("sigla"), row);
        QCOMPARE(m_comuni.size(), 8105);
        QCOMPARE(m_province.size(), 110);
    }

    void provinces()
    {
        const QJsonArray list = get("elencoprovince.php");
        QCOMPARE(list.size(), 110);
        QSet<QString> targhe;
        for (const QJsonValue& v : list) {
            const QJsonObject o = v.toObject();
            // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever
            // order the reply uses.
            QCOMPARE(o.keys(), (QStringList{"provincia", "targa"}));
            QCOMPARE(o.value("provincia").toString(), m_province.value(o.value("targa").toString()).value("provincia"));
            targhe.insert(o.value("targa").toString());
        }
        // Together with the list size, this shows that no province is sent twice in place of
        // another.
        QCOMPARE(targhe.size(), 110);
        const QStringList names = values(list, "provincia");
        // The locale is fixed, so the expected order does not change with the settings of the
        // machine running the test.
        QCollator italian{QLocale(QLocale::Italian, QLocale::Italy)};
        // Strictly less, so two equal names in a row would fail as well.
        for (qsizetype i = 1; i < names.size(); ++i)
            QVERIFY2(italian.compare(names.at(i - 1), names.at(i)) < 0, qPrintable(names.at(i)));
        QCOMPARE(names.first(), "Agrigento");
        QCOMPARE(names.last(), "Viterbo");
        QVERIFY(names.indexOf("Forlì-Cesena") < names.indexOf("Frosinone"));
    }

    // Every province lists its municipalities, as many as the table has, in table order.
    void comuni_data()
    {
        QTest::addColumn<QString>("targa");
        QTest::addColumn<int>("count");  // -1: count the table's rows
        // The fixed counts are checked against the table first, so a changed table is told apart
        // from a wrong reply. Rows with -1 compare the reply with the table alone.
        QTest::newRow("TO, the largest") << "TO" << 315;
        QTest::newRow("RM") << "RM" << -1;
        QTest::newRow("TS, the smallest") << "TS" << 6;
        QTest::newRow("BI, one row of its own under the old code") << "BI" << -1;
        QTest::newRow("OT, a province of 2005") << "OT" << -1;
        QTest::newRow("FR, FERENTINO twice in the table, once in the list") << "FR" << 91;
    }
    void comuni()
    {
        QFETCH(QString, targa);
        QFETCH(int, count);
        QStringList expected;
        // The lists are compared element by element, so the order matters as well as the names.
        for (const auto& row : servedRows()) {
            if (row.value("sigla") == targa)
                expected << row.value("comune");
        }
        if (count >= 0)
            QCOMPARE(expected.size(), count);
        QCOMPARE(values(get("elencocomuni.php", {{"targa", targa}}), "comune"), expected);
    }

    // Compares sizes only, but for every province; names and order are compared for a few of them
    // in comuni and for all of them in everyReplyByteForByte.
    void everyProvinceListsItsMunicipalities()
    {
        QMap<QString, int> expected;
        for (const auto& row : servedRows())
            ++expected[row.value("sigla")];
        // A province without any municipality would have no entry here and would go unasked, so
        // the number of provinces is checked first.
        QCOMPARE(expected.size(), 110);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(get("elencocomuni.php", {{"targa", it.key()}}).size(), qsizetype(it.value()));
    }

    // One municipality of each of several regions, names with accents and apostrophes among them.
    void records_data()
    {
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("targa");
        // Names are written just as the table has them, Duino Aurisina in mixed case among them.
        // Each pair of name and province must stand in one row only, which records checks before
        // it asks the service.
        QTest::newRow("Piemonte") << QStringLiteral("AGLIÈ") << "TO";
        QTest::newRow("Lazio") << "SANT'ANGELO ROMANO" << "RM";
        QTest::newRow("Friuli-Venezia Giulia") << "Duino Aurisina" << "TS";
        QTest::newRow("Emilia-Romagna") << QStringLiteral("FORLÌ") << "FC";
        QTest::newRow("Puglia") << QStringLiteral("NARDÒ") << "LE";
        QTest::newRow("Sardegna") << "SAN TEODORO" << "OT";
        QTest::newRow("Trentino-Alto Adige") << "CALLIANO" << "TN";
    }
    void records()
    {
        QFETCH(QString, comune);
        QFETCH(QString, targa);
        const auto rows = rowsOf(comune, targa);
        QCOMPARE(rows.size(), 1);
        const QJsonArray reply = get("daticomune.php", {{"comune", comune}, {"targa", targa}});
        QCOMPARE(reply.size(), 1);
        checkRecord(reply.first().toObject(), rows.first());
    }

    // Names that stand in more than one province: without a province, every record of the name in
    // table order; with one, only its own; each record says its province.
    void repeatedNames()
    {
        QMap<QString, QSet<QString>> provincesOf;
        // A set of provinces per name, so a name repeated inside one province counts once:
        // FERENTINO is not among these names and has its own test.
        for (const auto& row : m_comuni)
            provincesOf[row.value("comune")].insert(row.value("sigla"));
        QStringList repeated;
        for (auto it = provincesOf.cbegin(); it != provincesOf.cend(); ++it) {
            if (it.value().size() > 1)
                repeated << it.key();
        }
        // QMap iterates in key order, so the names come out sorted and can be compared with a
        // fixed list. A table update that adds or removes such a name shows up here.
        QCOMPARE(repeated, (QStringList{"BRIONE", "CALLIANO", "CASTRO", "LIVO", "MONTACUTO", "PEGLIO", "SAMONE",
                                        "SAN TEODORO", "VALVERDE"}));
        for (const QString& comune : repeated) {
            const auto rows = rowsOf(comune);
            const QJsonArray all = get("daticomune.php", {{"comune", comune}});
            // The sizes must agree before the records are compared by position.
            QCOMPARE(all.size(), rows.size());
            for (qsizetype i = 0; i < rows.size(); ++i)
                checkRecord(all.at(i).toObject(), rows.at(i));
            for (const QString& targa : provincesOf.value(comune)) {
                const QJsonArray one = get("daticomune.php", {{"comune", comune}, {"targa", targa}});
                QCOMPARE(one.size(), 1);
                checkRecord(one.first().toObject(), rowsOf(comune, targa).first());
            }
            // None of these names stands in RM, so a name known elsewhere must give an empty
            // array, not the records of the other provinces.
            QCOMPARE(get("daticomune.php", {{"comune", comune}, {"targa", "RM"}}), QJsonArray{});
        }
    }

    // FERENTINO stands twice in its own province with different figures: its data answer the
    // first row, the one the app applies, with or without the province.
    void nameTwiceInOneProvince()
    {
        const auto rows = rowsOf("FERENTINO", "FR");
        // If the table lost one of the two rows, the rest of the test would prove nothing about
        // repeats.
        QCOMPARE(rows.size(), 2);
        const QJsonArray reply = get("daticomune.php", {{"comune", "FERENTINO"}, {"targa", "FR"}});
        QCOMPARE(reply.size(), 1);
        checkRecord(reply.at(0).toObject(), rows.at(0));
        QCOMPARE(get("daticomune.php", {{"comune", "FERENTINO"}}), reply);
    }

    // Every municipality's reply, run through the app's climate record as its client applies
    // it: an outdoor relative humidity in (0, 1] in every month, and that of the capital in the
    // same month (the vapour pressure is whole pascals).
    void everyMunicipalityBelowSaturation()
    {
        // One connection serves all the requests, and each reply is read in full before the next
        // request goes out. This is also why the test does not use get, which opens a connection
        // per call.
        rawhttp::Socket s(m_service->port());
        int checked = 0;
        for (const auto& row : servedRows()) {
            const QByteArray target = "/TOLVOnline/daticomune.php?comune=" + QUrl::toPercentEncoding(row.value("comune"))
                + "&targa=" + row.value("sigla").toUtf8();
            s.send(rawhttp::get(target));
            const rawhttp::Reply r = s.reply();
            QCOMPARE(r.status, 200);
            const QJsonArray reply = QJsonDocument::fromJson(r.body).array();
            QCOMPARE(reply.size(), 1);
            // The client code gets the body exactly as received, not a copy written again from
            // parsed JSON.
            const auto clima = applied(r.body, row.value("sigla"));
            QVERIFY2(clima, qPrintable(row.value("comune")));
            const QHash<QString, QString> p = m_province.value(row.value("sigla"));
            for (int m = 0; m < 12; ++m) {
                const double rh = clima->URe->items.at(m).toNumber();
                const double t = p.value(QStringLiteral("t_") + QLatin1String(months[m])).toDouble();
                // The capital's relative humidity: its tabled vapour pressure over the saturation
                // pressure at its tabled temperature for the month.
                const double capital = p.value(QStringLiteral("pv_") + QLatin1String(months[m])).toDouble() / saturation(t);
                // Rounding to whole pascals moves the vapour pressure by up to 0.5, which is 0.5 /
                // saturation as relative humidity. At 0 degrees that is 0.5 / 610.5, about 0.0008;
                // at 20 degrees about 0.0002. The municipality's own temperature is used because
                // its pressure is the rounded one, and 1e-9 absorbs floating-point error.
                const double tolerance = 0.5 / saturation(clima->TemperatureMedie->items.at(m).toNumber()) + 1e-9;
                QVERIFY2(rh > 0 && rh <= 1 && std::abs(rh - capital) <= tolerance,
                         qPrintable(QStringLiteral("%1 (%2), month %3: %4, capital %5")
                                        .arg(row.value("comune"), row.value("sigla"))
                                        .arg(m)
                                        .arg(rh)
                                        .arg(capital)));
            }
            ++checked;
        }
        // One less than the table's 8105 rows, since the second FERENTINO is not served. The count
        // also keeps an empty loop from passing.
        QCOMPARE(checked, 8104);
    }

    // A capital's record holds the capital's altitude as its own and as the province's.
    void capitals_data()
    {
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("targa");
        QTest::addColumn<double>("altitudine");
        // The altitudes are written out here instead of being read from the tables, so an error in
        // a table fails as well.
        QTest::newRow("Bolzano") << "BOLZANO" << "BZ" << 262.0;
        QTest::newRow("Aosta") << "AOSTA" << "AO" << 583.0;
        QTest::newRow("Torino") << "TORINO" << "TO" << 239.0;
        QTest::newRow("Roma") << "ROMA" << "RM" << 20.0;
    }
    void capitals()
    {
        QFETCH(QString, comune);
        QFETCH(QString, targa);
        QFETCH(double, altitudine);
        const QJsonArray reply = get("daticomune.php", {{"comune", comune}, {"targa", targa}});
        QCOMPARE(reply.size(), 1);
        const QJsonObject o = reply.first().toObject();
        QCOMPARE(o.value("altitudineprovincia").toDouble(), altitudine);
        QCOMPARE(o.value("altitudinecomune").toDouble(), altitudine);
        checkRecord(o, rowsOf(comune, targa).first());
        // get returns parsed JSON while the client code takes bytes, so the array is written out
        // again first.
        const auto clima = applied(QJsonDocument(reply).toJson(QJsonDocument::Compact), targa);
        QVERIFY(clima);
        QCOMPARE(clima->altitudineprovincia(), altitudine);
    }

    // Every reply, byte for byte what a JSON document of the tables' values writes: the province
    // list, each province's municipalities, each name's records, with and without a province.
    void everyReplyByteForByte()
    {
        // The replies are taken straight from the data object, without HTTP, which leaves the
        // stored bytes themselves to be compared.
        const service::ClimateData& d = m_service->data();
        // A failed check leaves only the lambda, so the loops below go on and report further
        // mismatches, each under its label. The item count kept beside the body must match the
        // array too.
        auto check = [](const service::ClimateData::Reply& reply, const QJsonArray& expected, const QString& what) {
            QVERIFY2(reply.body == QJsonDocument(expected).toJson(QJsonDocument::Compact), qPrintable(what));
            QCOMPARE(reply.items, expected.size());
        };

        // The hash returns its values in no fixed order, so the expected list has to be sorted by
        // name in the Italian collation.
        QList<QHash<QString, QString>> sorted = m_province.values();
        QCollator italian{QLocale(QLocale::Italian, QLocale::Italy)};
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
            return italian.compare(a.value("provincia"), b.value("provincia")) < 0;
        });
        QJsonArray provinces;
        for (const auto& p : sorted)
            provinces.append(QJsonObject{{"provincia", p.value("provincia")}, {"targa", p.value("sigla")}});
        check(d.provincesReply(), provinces, "provinces");

        QHash<QString, QJsonArray> lists;
        QHash<QString, QJsonArray> records;  // by name
        QSet<QString> seen;
        // The loop goes by index over the whole table, not over servedRows, because the id is the
        // row's position counted from 1. A skipped repeat still uses up its number: if it stands
        // at index 10, the row after it keeps id 12, not 11.
        for (qsizetype i = 0; i < m_comuni.size(); ++i) {
            const auto& c = m_comuni.at(i);
            const auto p = m_province.value(c.value("sigla"));
            if (p.isEmpty() || seen.contains(c.value("sigla") + u'/' + c.value("comune")))
                continue;
            seen.insert(c.value("sigla") + u'/' + c.value("comune"));
            // The municipality's own vapour pressures are checked above, through the app's record.
            const QJsonArray own = QJsonDocument::fromJson(d.datiComuneReply(c.value("comune"), c.value("sigla")).body).array();
            const QString pv = own.first().toObject().value("pressmedia").toString();
            // Appending in table order gives each list and each name's records the order the
            // service must use. The order of keys inside an object does not matter, as QJsonObject
            // writes them sorted.
            lists[c.value("sigla")].append(QJsonObject{{"comune", c.value("comune")}});
            records[c.value("comune")].append(QJsonObject{
                {"altitudinecomune", c.value("alt").toDouble()},
                {"altitudineprovincia", p.value("ref_alt_m").toDouble()},
                {"comune", c.value("comune")},
                {"gradi", c.value("gr-g").toDouble()},
                {"gradiente", p.value("gradiente").toDouble()},
                {"id", double(i + 1)},
                {"latitudine", p.value("ref_lat").toDouble()},
                {"longitudine", p.value("ref_lon").toDouble()},
                {"pressmedia", pv},
                {"provincia", p.value("provincia")},
                {"targa", c.value("sigla")},
                {"tempmedia", monthly(p, "t_")},
                {"zona", c.value("z")},
            });
        }
        QCOMPARE(lists.size(), 110);
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            check(d.comuniReply(it.key()), it.value(), it.key());
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            check(d.datiComuneReply(it.key()), it.value(), it.key());
            // RM starts with an empty array, so a name that is not in that province is expected to
            // give []. AOSTA is thus asked for with AO and with RM, while for ROMA the record is
            // added to the RM entry.
            QMap<QString, QJsonArray> byProvince{{"RM", {}}};  // and one the name may not be in
            for (const QJsonValue& r : it.value())
                byProvince[r.toObject().value("targa").toString()].append(r);
            for (auto own = byProvince.cbegin(); own != byProvince.cend(); ++own)
                check(d.datiComuneReply(it.key(), own.key()), own.value(), it.key() + u'/' + own.key());
        }
    }
};

// A main without the GUI module: the test runs under a QCoreApplication and needs no display. The
// moc output is included after it because the Q_OBJECT class is defined in this source file, not
// in a header.
QTEST_GUILESS_MAIN(TestClimateItaly)
#include "tst_climateitaly.moc"
