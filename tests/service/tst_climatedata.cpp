// The service's tables: the bundled sample, the complete municipality table, and the files it
// refuses. Fixture provinces get made-up monthly figures; only the sample's are real.
#include "service/ClimateService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString sharedFile(const char* name)
{
    return qEnvironmentVariable("TOLV_SHARED_DATA") + u'/' + QLatin1String(name);
}

QStringList values(const QJsonArray& a, const QString& key)
{
    QStringList out;
    for (const QJsonValue& v : a)
        out << v.toObject().value(key).toVariant().toString();
    return out;
}

// Twelve months of a province, January first as a file would list them: t = month, p = 1000 + month.
QByteArray months(const QByteArray& targa)
{
    QByteArray out;
    for (int m = 1; m <= 12; ++m)
        out += targa + ',' + QByteArray::number(m) + ',' + QByteArray::number(m) + ".5," + QByteArray::number(1000 + m) + '\n';
    return out;
}

class Fixture
{
public:
    // provinces: "TO,Torino" pairs; every one gets twelve months unless listed in withoutMonths.
    Fixture(const QList<QByteArray>& provinces, const QByteArray& comuni, const QList<QByteArray>& withoutMonths = {})
    {
        QByteArray prov = "targa,provincia,altitudine,latitudine,longitudine,gradiente\n";
        QByteArray mens = "targa,mese,t_media,p_vapore\n";
        for (const QByteArray& p : provinces) {
            const QByteArray targa = p.left(p.indexOf(','));
            prov += p + ",100,45.0,9.0,178\n";
            if (!withoutMonths.contains(targa))
                mens += months(targa);
        }
        write("province.csv", prov);
        write("mensili.csv", mens);
        write("comuni.csv", "pr,z,gr-g,alt,comune\n" + comuni);
    }
    void write(const QString& name, const QByteArray& content)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

const QByteArray romaRow = "RM,D,1415,20,ROMA\n";

QByteArray italyHeader()
{
    return "sigla,provincia,regione,capoluogo,station,station_alt_m,station_lat,station_lon,distance_km,gradiente,"
           "period,source,t_ott,t_nov,t_dic,t_gen,t_feb,t_mar,t_apr,t_mag,t_giu,t_lug,t_ago,t_set,"
           "pv_ott,pv_nov,pv_dic,pv_gen,pv_feb,pv_mar,pv_apr,pv_mag,pv_giu,pv_lug,pv_ago,pv_set";
}

QByteArray italyRow(const QByteArray& sigla, const QByteArray& nome)
{
    return sigla + ',' + nome + ",Lazio," + nome + ",Roma Ciampino,129,41.80,12.55,15,147,1991-2020,x,"
        "17.0,12.4,8.5,7.5,8.0,10.7,13.6,18.0,22.5,25.1,25.4,21.0,"
        "1433.1,1121.1,856.4,785.5,766.6,908.0,1095.9,1423.4,1781.5,2016.0,2078.2,1717.5\n";
}

} // namespace

class TestClimateData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sample()
    {
        QString error;
        const service::ClimateData d = service::ClimateData::sample(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(values(d.provinces(), "targa"), QStringList{"RM"});
        QCOMPARE(d.comuni("RM").size(), 8);
    }

    // The sample is a transcription: its rows stand in the public tables as they are.
    void sampleMatchesThePublicFigures()
    {
        if (!QFile::exists(sharedFile("dpr412-comuni.csv")) || !QFile::exists(sharedFile("monthly-normals.csv")))
            QSKIP("no shared data beside the project");
        QFile dpr(sharedFile("dpr412-comuni.csv"));
        QVERIFY(dpr.open(QIODevice::ReadOnly));
        const QList<QByteArray> table = dpr.readAll().split('\n');
        QFile own(service::ClimateData::sampleDir() + "/comuni.csv");
        QVERIFY(own.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = own.readAll().trimmed().split('\n');
        QCOMPARE(rows.first(), table.first());
        for (const QByteArray& row : rows.mid(1))
            QVERIFY2(table.contains(row), row.constData());

        QFile normals(sharedFile("monthly-normals.csv"));
        QVERIFY(normals.open(QIODevice::ReadOnly));
        QStringList t, p;
        for (const QByteArray& line : normals.readAll().trimmed().split('\n').mid(1)) {
            const QList<QByteArray> f = line.split(',');  // October first
            QCOMPARE(f.value(0), QByteArray("RM"));
            t << QString::fromLatin1(f.value(8));
            p << QString::fromLatin1(f.value(10));
        }
        const QJsonObject roma = service::ClimateData::sample().datiComune("ROMA").first().toObject();
        QCOMPARE(roma.value("tempmedia").toString(), "[" + t.join(", ") + "]");
        QCOMPARE(roma.value("pressmedia").toString(), "[" + p.join(", ") + "]");
        QCOMPARE(roma.value("altitudineprovincia").toDouble(), 129.0);
        QCOMPARE(roma.value("latitudine").toDouble(), 41.80);
        QCOMPARE(roma.value("longitudine").toDouble(), 12.55);
    }

    void monthsRunFromOctober()
    {
        Fixture f({"RM,Roma"}, romaRow);
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        const QJsonObject o = d.datiComune("ROMA").first().toObject();
        QCOMPARE(o.value("tempmedia").toString(),
                 "[10.5, 11.5, 12.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5]");
        QCOMPARE(o.value("pressmedia").toString(),
                 "[1010, 1011, 1012, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009]");
    }

    void provincesWithoutMonthsAreNotServed()
    {
        Fixture f({"RM,Roma", "MI,Milano", "AO,Aosta"}, romaRow + "MI,E,2404,122,MILANO\nAO,E,2850,583,AOSTA\n", {"MI"});
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        QCOMPARE(values(d.provinces(), "provincia"), (QStringList{"Aosta", "Roma"}));
        QCOMPARE(d.comuni("MI"), QJsonArray{});
        QCOMPARE(d.datiComune("MILANO"), QJsonArray{});
        QCOMPARE(values(d.datiComune("AOSTA"), "targa"), QStringList{"AO"});
    }

    // The complete DPR 412/93 table in place of the sample's municipalities.
    void completeTable_data()
    {
        QTest::addColumn<QString>("targa");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("largest province") << "TO" << 315 << QStringLiteral("AGLIÈ");
        QTest::newRow("Biella's one row") << "BI" << 1 << "MIAGLIANO";
        QTest::newRow("Biella under Vercelli") << "VC" << 168 << "AILOCHE";
        QTest::newRow("Roma") << "RM" << 121 << "AFFILE";
        QTest::newRow("in the table, no months") << "MI" << 0 << "";
        QTest::newRow("unknown") << "XX" << 0 << "";
    }
    void completeTable()
    {
        QFETCH(QString, targa);
        QFETCH(int, count);
        QFETCH(QString, first);
        if (!QFile::exists(sharedFile("dpr412-comuni.csv")))
            QSKIP("no shared data beside the project");
        Fixture f({"TO,Torino", "BI,Biella", "VC,Vercelli", "RM,Roma", "BS,Brescia", "TN,Trento"}, romaRow);
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        QVERIFY2(d.loadComuniTable(sharedFile("dpr412-comuni.csv"), &error), qPrintable(error));
        QCOMPARE(values(d.provinces(), "provincia"),
                 (QStringList{"Biella", "Brescia", "Roma", "Torino", "Trento", "Vercelli"}));
        const QJsonArray list = d.comuni(targa);
        QCOMPARE(list.size(), count);
        if (count)
            QCOMPARE(list.first().toObject().value("comune").toString(), first);
    }

    // Names are not unique across provinces; a reply holds those whose province is served.
    void namesAcrossProvinces_data()
    {
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QStringList>("targhe");
        QTest::addColumn<QStringList>("gradi");
        QTest::newRow("accented") << QStringLiteral("AGLIÈ") << QStringList{"TO"} << QStringList{"2617"};
        QTest::newRow("apostrophe and blanks") << "SANT'AMBROGIO DI TORINO" << QStringList{"TO"} << QStringList{"2888"};
        QTest::newRow("in two served provinces") << "BRIONE" << QStringList{"BS", "TN"} << QStringList{"3087", "3784"};
        QTest::newRow("in two provinces, neither served") << "CASTRO" << QStringList{} << QStringList{};
        QTest::newRow("first row of the table") << "MIAGLIANO" << QStringList{"BI"} << QStringList{"3020"};
        QTest::newRow("mixed case as written") << "Duino Aurisina" << QStringList{"TS"} << QStringList{"2411"};
    }
    void namesAcrossProvinces()
    {
        QFETCH(QString, comune);
        QFETCH(QStringList, targhe);
        QFETCH(QStringList, gradi);
        if (!QFile::exists(sharedFile("dpr412-comuni.csv")))
            QSKIP("no shared data beside the project");
        Fixture f({"TO,Torino", "BI,Biella", "BS,Brescia", "TN,Trento", "TS,Trieste"}, {});
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        QVERIFY2(d.loadComuniTable(sharedFile("dpr412-comuni.csv"), &error), qPrintable(error));
        const QJsonArray reply = d.datiComune(comune);
        QCOMPARE(values(reply, "targa"), targhe);
        QCOMPARE(values(reply, "gradi"), gradi);
        QCOMPARE(values(reply, "comune"), QStringList(targhe.size(), comune));
    }

    void sampleProvincesWithCompleteTable()
    {
        if (!QFile::exists(sharedFile("dpr412-comuni.csv")))
            QSKIP("no shared data beside the project");
        service::ClimateData d = service::ClimateData::sample();
        QString error;
        QVERIFY2(d.loadComuniTable(sharedFile("dpr412-comuni.csv"), &error), qPrintable(error));
        QCOMPARE(values(d.provinces(), "targa"), QStringList{"RM"});
        QCOMPARE(d.comuni("RM").size(), 121);
        QCOMPARE(d.comuni("TO").size(), 0);
        QCOMPARE(values(d.datiComune("ROMA"), "id"), QStringList{"5400"});  // its row in the table
    }

    // Forms of CSV a spreadsheet may write.
    void tableForms_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("BOM and CRLF") << QByteArray("\xEF\xBB\xBFpr,z,gr-g,alt,comune\r\nRM,D,1415,20,ROMA\r\n")
                                      << QStringList{"ROMA"};
        QTest::newRow("columns in another order") << QByteArray("comune,alt,gr-g,z,pr\nROMA,20,1415,D,RM\n")
                                                  << QStringList{"ROMA"};
        QTest::newRow("quoted, comma and quote") << QByteArray("pr,z,gr-g,alt,comune\nRM,D,1,2,\"A, \"\"B\"\"\"\n")
                                                 << QStringList{"A, \"B\""};
        QTest::newRow("blank lines, no final newline") << QByteArray("pr,z,gr-g,alt,comune\n\nRM,D,1,2,A\n\nRM,D,1,2,B")
                                                       << QStringList{"A", "B"};
        QTest::newRow("blanks around fields") << QByteArray("pr, z ,gr-g,alt,comune\n RM , D , 1 , 2 , ROMA \n")
                                              << QStringList{"ROMA"};
        QTest::newRow("header only") << QByteArray("pr,z,gr-g,alt,comune\n") << QStringList{};
        QTest::newRow("UTF-8 letters") << QByteArray("pr,z,gr-g,alt,comune\nRM,D,1,2,CIRIÈ\n")
                                       << QStringList{QStringLiteral("CIRIÈ")};
        QTest::newRow("province as sigla") << QByteArray("sigla,z,gr-g,alt,comune\nRM,D,1415,20,ROMA\n")
                                           << QStringList{"ROMA"};
    }
    void tableForms()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, names);
        Fixture f({"RM,Roma"}, romaRow);
        f.write("table.csv", content);
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        QVERIFY2(d.loadComuniTable(f.file("table.csv"), &error), qPrintable(error));
        QCOMPARE(values(d.comuni("RM"), "comune"), names);
    }

    // A table that cannot be read whole changes nothing.
    void badTables_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QByteArray header = "pr,z,gr-g,alt,comune\n";
        QTest::newRow("missing column") << QByteArray("pr,z,alt,comune\nRM,D,20,ROMA\n") << "no column \"gr-g\"";
        QTest::newRow("short row") << header + "RM,D,1415,20,ROMA\nRM,D,1415,20\n" << "line 3: 4 fields";
        QTest::newRow("long row") << header + "RM,D,1415,20,ROMA,X\n" << "line 2: 6 fields";
        QTest::newRow("zone G") << header + "RM,G,1415,20,ROMA\n" << "zone \"G\"";
        QTest::newRow("zone in lower case") << header + "RM,d,1415,20,ROMA\n" << "zone \"d\"";
        QTest::newRow("degree-days not a number") << header + "RM,D,x,20,ROMA\n" << "\"gr-g\" is not an integer";
        QTest::newRow("altitude not finite") << header + "RM,D,1,inf,ROMA\n" << "\"alt\" is not a number";
        QTest::newRow("empty name") << header + "RM,D,1415,20,\n" << "empty \"comune\"";
        QTest::newRow("empty code") << header + ",D,1415,20,ROMA\n" << "empty \"pr\"";
        QTest::newRow("not UTF-8") << header + "TO,E,2617,315,AGLI\xC8\n" << "not UTF-8";
        QTest::newRow("unterminated quote") << header + "RM,D,1415,20,\"ROMA\n" << "unterminated quote";
        QTest::newRow("empty file") << QByteArray() << "no header row";
    }
    void badTables()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Fixture f({"RM,Roma"}, romaRow);
        f.write("table.csv", content);
        service::ClimateData d;
        QVERIFY(d.loadSampleDir(f.path()));
        QString error;
        QVERIFY(!d.loadComuniTable(f.file("table.csv"), &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY2(error.contains(f.file("table.csv")), qPrintable(error));
        QCOMPARE(values(d.comuni("RM"), "comune"), QStringList{"ROMA"});
    }

    void missingTable()
    {
        service::ClimateData d = service::ClimateData::sample();
        QString error;
        QVERIFY(!d.loadComuniTable("/nonexistent/dpr.csv", &error));
        QVERIFY2(error.startsWith("/nonexistent/dpr.csv"), qPrintable(error));
        QCOMPARE(d.comuni("RM").size(), 8);
    }

    // A data folder that cannot be read whole changes nothing either.
    void badDataDirs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QByteArray mensHeader = "targa,mese,t_media,p_vapore\n";
        const QByteArray elevenMonths = months("RM").left(months("RM").lastIndexOf("RM,12"));
        QTest::newRow("a month missing") << "mensili.csv" << mensHeader + elevenMonths << "RM lacks some months";
        QTest::newRow("a month twice") << "mensili.csv" << mensHeader + months("RM") + "RM,3,1,1\n" << "month 3 of RM again";
        QTest::newRow("month 13") << "mensili.csv" << mensHeader + "RM,13,1,1\n" << "month 13";
        QTest::newRow("month 0") << "mensili.csv" << mensHeader + "RM,0,1,1\n" << "month 0";
        QTest::newRow("temperature not a number") << "mensili.csv" << mensHeader + "RM,1,caldo,1\n" << "\"t_media\"";
        QTest::newRow("unknown province") << "mensili.csv" << mensHeader + months("RM") + "XX,1,1,1\n"
                                          << "XX is not in province.csv";
        QTest::newRow("province twice") << "province.csv"
                                        << QByteArray("targa,provincia,altitudine,latitudine,longitudine,gradiente\n"
                                                      "RM,Roma,129,41.8,12.55,147\nRM,Roma,129,41.8,12.55,147\n")
                                        << "province RM again";
        QTest::newRow("gradient missing") << "province.csv"
                                          << QByteArray("targa,provincia,altitudine,latitudine,longitudine,gradiente\n"
                                                        "RM,Roma,129,41.8,12.55,\n")
                                          << "empty \"gradiente\"";
        QTest::newRow("bad municipality") << "comuni.csv" << QByteArray("pr,z,gr-g,alt,comune\nRM,Z,1,1,ROMA\n")
                                          << "zone \"Z\"";
    }
    void badDataDirs()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Fixture f({"RM,Roma"}, romaRow);
        f.write(file, content);
        service::ClimateData d = service::ClimateData::sample();
        QString error;
        QVERIFY(!d.loadSampleDir(f.path(), &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(d.comuni("RM").size(), 8);
        QCOMPARE(d.provinces().size(), 1);
    }

    // The default tables: every province, each with its municipalities.
    void italy()
    {
        QString error;
        const service::ClimateData d = service::ClimateData::italy(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(d.provinces().size(), 110);
        QCOMPARE(d.comuni("TO").size(), 315);
        QCOMPARE(d.comuni("TS").size(), 6);
        QCOMPARE(values(d.datiComune("SAMONE"), "targa"), (QStringList{"TO", "TN"}));
        QCOMPARE(values(d.datiComune("SAMONE", QStringLiteral("TN")), "targa"), QStringList{"TN"});
        QCOMPARE(d.datiComune("SAMONE", QStringLiteral("RM")), QJsonArray{});
        QCOMPARE(values(d.datiComune("FERENTINO", QStringLiteral("FR")), "gradi"), (QStringList{"2222", "2587"}));
    }

    // The replies are written directly; byte for byte they are what a JSON document of the same
    // values writes, for every province and municipality and for awkward names.
    void repliesAreCompactJson()
    {
        auto canonical = [](const QByteArray& body) {
            QJsonParseError e;
            const QJsonDocument doc = QJsonDocument::fromJson(body, &e);
            return e.error == QJsonParseError::NoError && doc.isArray() ? doc.toJson(QJsonDocument::Compact) : QByteArray();
        };
        const service::ClimateData d = service::ClimateData::italy();
        QCOMPARE(canonical(d.provincesReply().body), d.provincesReply().body);
        QCOMPARE(d.provincesReply().items, 110);
        int records = 0;
        for (const QJsonValue& p : d.provinces()) {
            const auto list = d.comuniReply(p.toObject().value("targa").toString());
            QCOMPARE(canonical(list.body), list.body);
            for (const QString& comune : values(QJsonDocument::fromJson(list.body).array(), "comune")) {
                const auto r = d.datiComuneReply(comune);
                QCOMPARE(canonical(r.body), r.body);
                records += r.items;
            }
        }
        QVERIFY(records >= 8105);  // a repeated name counts once per province listing it

        Fixture f({"RM,Roma"}, "RM,D,1,2,\"A \"\"B\"\" \\ C\"\nRM,D,1,2,\"TAB\tHERE\"\n");
        service::ClimateData awkward;
        QVERIFY(awkward.loadSampleDir(f.path()));
        const auto list = awkward.comuniReply("RM");
        QCOMPARE(canonical(list.body), list.body);
        QCOMPARE(values(QJsonDocument::fromJson(list.body).array(), "comune"), (QStringList{"A \"B\" \\ C", "TAB\tHERE"}));
        QCOMPARE(awkward.comuniReply("XX").body, QByteArray("[]"));
    }

    // A folder of those tables that cannot be read whole changes nothing.
    void badItalyDirs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("a month missing") << "province-climate.csv" << italyHeader().replace(",pv_set", "") + "\n"
                                         << "no column \"pv_set\"";
        QTest::newRow("temperature not a number") << "province-climate.csv"
                                                  << italyHeader() + "\n" + italyRow("RM", "Roma").replace("17.0", "caldo")
                                                  << "\"t_ott\" is not a number";
        QTest::newRow("province twice") << "province-climate.csv"
                                        << italyHeader() + "\n" + italyRow("RM", "Roma") + italyRow("RM", "Roma")
                                        << "province RM again";
        QTest::newRow("no province column") << "dpr412-comuni-110.csv" << QByteArray("x,z,gr-g,alt,comune\nRM,D,1,1,ROMA\n")
                                            << "no column \"pr\"";
        QTest::newRow("bad zone") << "dpr412-comuni-110.csv" << QByteArray("sigla,z,gr-g,alt,comune\nRM,Z,1,1,ROMA\n")
                                  << "zone \"Z\"";
    }
    void badItalyDirs()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Fixture f({"RM,Roma"}, romaRow);
        f.write("province-climate.csv", italyHeader() + "\n" + italyRow("RM", "Roma"));
        f.write("dpr412-comuni-110.csv", "sigla,z,gr-g,alt,comune\n" + romaRow);
        {
            service::ClimateData d;
            QString error;
            QVERIFY2(d.loadItalyDir(f.path(), &error), qPrintable(error));
            QCOMPARE(values(d.datiComune("ROMA"), "altitudineprovincia"), QStringList{"129"});
        }
        f.write(file, content);
        service::ClimateData d = service::ClimateData::sample();
        QString error;
        QVERIFY(!d.loadItalyDir(f.path(), &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(d.comuni("RM").size(), 8);
        QCOMPARE(d.provinces().size(), 1);
    }

    void missingDataDir()
    {
        QString error;
        const service::ClimateData d = [&] {
            service::ClimateData x;
            x.loadSampleDir("/nonexistent", &error);
            return x;
        }();
        QVERIFY2(error.contains("/nonexistent/province.csv"), qPrintable(error));
        QCOMPARE(d.provinces(), QJsonArray{});
    }
};

QTEST_GUILESS_MAIN(TestClimateData)
#include "tst_climatedata.moc"
