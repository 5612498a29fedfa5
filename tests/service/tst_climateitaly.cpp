// The service with its default tables, every province of Italy, over HTTP, checked against the
// public tables it was made from (../shared/data).
#include "RawHttp.h"
#include "service/ClimateService.h"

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
#include <memory>

namespace {

// A table of the shared data folder (no quoted fields there): header names to values, by row.
QList<QHash<QString, QString>> sharedTable(const char* name)
{
    QFile f(qEnvironmentVariable("TOLV_SHARED_DATA") + u'/' + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    const QStringList header = lines.value(0).split(u',');
    QList<QHash<QString, QString>> rows;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(u',');
        QHash<QString, QString> row;
        for (qsizetype i = 0; i < header.size(); ++i)
            row.insert(header.at(i), fields.value(i));
        rows.append(row);
    }
    return rows;
}

QStringList values(const QJsonArray& a, const QString& key)
{
    QStringList out;
    for (const QJsonValue& v : a)
        out << v.toObject().value(key).toVariant().toString();
    return out;
}

} // namespace

class TestClimateItaly : public QObject
{
    Q_OBJECT

    std::unique_ptr<service::ClimateService> m_service;
    QList<QHash<QString, QString>> m_comuni;               // dpr412-comuni-110.csv
    QHash<QString, QHash<QString, QString>> m_province;    // province-climate.csv by sigla

    QJsonArray get(const QByteArray& script, const QList<std::pair<QByteArray, QString>>& query = {})
    {
        QByteArray target = "/TOLVOnline/" + script;
        for (qsizetype i = 0; i < query.size(); ++i)
            target += (i ? '&' : '?') + query.at(i).first + '=' + QUrl::toPercentEncoding(query.at(i).second);
        rawhttp::Socket s(m_service->port());
        s.send(rawhttp::get(target));
        const rawhttp::Reply r = s.reply();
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
            if (row.value("comune") == comune && (sigla.isEmpty() || row.value("sigla") == sigla))
                out.append(row);
        }
        return out;
    }

    // A reply record holds the municipality's own figures and its province's reference climate.
    void checkRecord(const QJsonObject& o, const QHash<QString, QString>& row)
    {
        const QHash<QString, QString> p = m_province.value(row.value("sigla"));
        QVERIFY(!p.isEmpty());
        QCOMPARE(o.value("comune").toString(), row.value("comune"));
        QCOMPARE(o.value("targa").toString(), row.value("sigla"));
        QCOMPARE(o.value("provincia").toString(), p.value("provincia"));
        QCOMPARE(o.value("zona").toString(), row.value("z"));
        QCOMPARE(o.value("gradi").toDouble(), row.value("gr-g").toDouble());
        QCOMPARE(o.value("altitudinecomune").toDouble(), row.value("alt").toDouble());
        QCOMPARE(o.value("altitudineprovincia").toDouble(), p.value("station_alt_m").toDouble());
        QCOMPARE(o.value("latitudine").toDouble(), p.value("station_lat").toDouble());
        QCOMPARE(o.value("longitudine").toDouble(), p.value("station_lon").toDouble());
        QCOMPARE(o.value("gradiente").toDouble(), p.value("gradiente").toDouble());
        QStringList t, pv;
        for (const char* m : {"ott", "nov", "dic", "gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set"}) {
            t << p.value(QStringLiteral("t_") + QLatin1String(m));
            pv << p.value(QStringLiteral("pv_") + QLatin1String(m));
        }
        QCOMPARE(o.value("tempmedia").toString(), "[" + t.join(", ") + "]");
        QCOMPARE(o.value("pressmedia").toString(), "[" + pv.join(", ") + "]");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        m_service = std::make_unique<service::ClimateService>(service::ClimateData::italy(&error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_service->listen());
        m_comuni = sharedTable("dpr412-comuni-110.csv");
        for (const auto& row : sharedTable("province-climate.csv"))
            m_province.insert(row.value("sigla"), row);
        if (m_comuni.isEmpty() || m_province.isEmpty())
            QSKIP("no shared data beside the project");
        QCOMPARE(m_comuni.size(), 8105);
    }

    void provinces()
    {
        const QJsonArray list = get("elencoprovince.php");
        QCOMPARE(list.size(), 110);
        QSet<QString> targhe;
        for (const QJsonValue& v : list) {
            const QJsonObject o = v.toObject();
            QCOMPARE(o.keys(), (QStringList{"provincia", "targa"}));
            QCOMPARE(o.value("provincia").toString(), m_province.value(o.value("targa").toString()).value("provincia"));
            targhe.insert(o.value("targa").toString());
        }
        QCOMPARE(targhe.size(), 110);
        const QStringList names = values(list, "provincia");
        QCollator italian{QLocale(QLocale::Italian, QLocale::Italy)};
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
        QTest::newRow("TO, the largest") << "TO" << 315;
        QTest::newRow("RM") << "RM" << -1;
        QTest::newRow("TS, the smallest") << "TS" << 6;
        QTest::newRow("BI, one row of its own under the old code") << "BI" << -1;
        QTest::newRow("OT, a province of 2005") << "OT" << -1;
        QTest::newRow("FR, FERENTINO twice") << "FR" << -1;
    }
    void comuni()
    {
        QFETCH(QString, targa);
        QFETCH(int, count);
        QStringList expected;
        for (const auto& row : m_comuni) {
            if (row.value("sigla") == targa)
                expected << row.value("comune");
        }
        if (count >= 0)
            QCOMPARE(expected.size(), count);
        QCOMPARE(values(get("elencocomuni.php", {{"targa", targa}}), "comune"), expected);
    }

    void everyProvinceListsItsMunicipalities()
    {
        QMap<QString, int> expected;
        for (const auto& row : m_comuni)
            ++expected[row.value("sigla")];
        QCOMPARE(expected.size(), 110);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(get("elencocomuni.php", {{"targa", it.key()}}).size(), qsizetype(it.value()));
    }

    // One municipality of each of several regions, names with accents and apostrophes among them.
    void records_data()
    {
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("targa");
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
        for (const auto& row : m_comuni)
            provincesOf[row.value("comune")].insert(row.value("sigla"));
        QStringList repeated;
        for (auto it = provincesOf.cbegin(); it != provincesOf.cend(); ++it) {
            if (it.value().size() > 1)
                repeated << it.key();
        }
        QCOMPARE(repeated, (QStringList{"BRIONE", "CALLIANO", "CASTRO", "LIVO", "MONTACUTO", "PEGLIO", "SAMONE",
                                        "SAN TEODORO", "VALVERDE"}));
        for (const QString& comune : repeated) {
            const auto rows = rowsOf(comune);
            const QJsonArray all = get("daticomune.php", {{"comune", comune}});
            QCOMPARE(all.size(), rows.size());
            for (qsizetype i = 0; i < rows.size(); ++i)
                checkRecord(all.at(i).toObject(), rows.at(i));
            for (const QString& targa : provincesOf.value(comune)) {
                const QJsonArray one = get("daticomune.php", {{"comune", comune}, {"targa", targa}});
                QCOMPARE(one.size(), 1);
                checkRecord(one.first().toObject(), rowsOf(comune, targa).first());
            }
            QCOMPARE(get("daticomune.php", {{"comune", comune}, {"targa", "RM"}}), QJsonArray{});
        }
    }

    // FERENTINO stands twice in its own province with different figures: both come, in table order.
    void nameTwiceInOneProvince()
    {
        const auto rows = rowsOf("FERENTINO", "FR");
        QCOMPARE(rows.size(), 2);
        const QJsonArray reply = get("daticomune.php", {{"comune", "FERENTINO"}, {"targa", "FR"}});
        QCOMPARE(reply.size(), 2);
        checkRecord(reply.at(0).toObject(), rows.at(0));
        checkRecord(reply.at(1).toObject(), rows.at(1));
        QVERIFY(reply.at(0).toObject().value("id").toInt() < reply.at(1).toObject().value("id").toInt());
        QCOMPARE(get("daticomune.php", {{"comune", "FERENTINO"}}), reply);
    }

    // Every reply, byte for byte what a JSON document of the tables' values writes: the province
    // list, each province's municipalities, each name's records, with and without a province.
    void everyReplyByteForByte()
    {
        const service::ClimateData& d = m_service->data();
        auto check = [](const service::ClimateData::Reply& reply, const QJsonArray& expected, const QString& what) {
            QVERIFY2(reply.body == QJsonDocument(expected).toJson(QJsonDocument::Compact), qPrintable(what));
            QCOMPARE(reply.items, expected.size());
        };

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
        for (qsizetype i = 0; i < m_comuni.size(); ++i) {
            const auto& c = m_comuni.at(i);
            const auto p = m_province.value(c.value("sigla"));
            if (p.isEmpty())
                continue;
            QStringList t, pv;
            for (const char* m : {"ott", "nov", "dic", "gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set"}) {
                t << p.value(QStringLiteral("t_") + QLatin1String(m));
                pv << p.value(QStringLiteral("pv_") + QLatin1String(m));
            }
            lists[c.value("sigla")].append(QJsonObject{{"comune", c.value("comune")}});
            records[c.value("comune")].append(QJsonObject{
                {"altitudinecomune", c.value("alt").toDouble()},
                {"altitudineprovincia", p.value("station_alt_m").toDouble()},
                {"comune", c.value("comune")},
                {"gradi", c.value("gr-g").toDouble()},
                {"gradiente", p.value("gradiente").toDouble()},
                {"id", double(i + 1)},
                {"latitudine", p.value("station_lat").toDouble()},
                {"longitudine", p.value("station_lon").toDouble()},
                {"pressmedia", "[" + pv.join(", ") + "]"},
                {"provincia", p.value("provincia")},
                {"targa", c.value("sigla")},
                {"tempmedia", "[" + t.join(", ") + "]"},
                {"zona", c.value("z")},
            });
        }
        QCOMPARE(lists.size(), 110);
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            check(d.comuniReply(it.key()), it.value(), it.key());
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            check(d.datiComuneReply(it.key()), it.value(), it.key());
            QMap<QString, QJsonArray> byProvince{{"RM", {}}};  // and one the name may not be in
            for (const QJsonValue& r : it.value())
                byProvince[r.toObject().value("targa").toString()].append(r);
            for (auto own = byProvince.cbegin(); own != byProvince.cend(); ++own)
                check(d.datiComuneReply(it.key(), own.key()), own.value(), it.key() + u'/' + own.key());
        }
    }
};

QTEST_GUILESS_MAIN(TestClimateItaly)
#include "tst_climateitaly.moc"
