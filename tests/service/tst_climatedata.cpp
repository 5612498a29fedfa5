// The service's tables: the bundled sample, the complete municipality table, and the files it
// refuses. Fixture provinces get made-up monthly figures; only the sample's are real.
#include "service/ClimateService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// The complete municipality table the project ships.
QString shippedTable()
{
    return service::ClimateData::sampleDir() + QStringLiteral("/dpr412-comuni-110.csv");
}

// Collects one field from each object of a reply, in reply order. Going through QVariant lets
// numbers be compared as text, so a "gradi" of 2617 gives "2617", and a missing field gives an
// empty string.
QStringList values(const QJsonArray& a, const QString& key)
{
    QStringList out;
    for (const QJsonValue& v : a)
        out << v.toObject().value(key).toVariant().toString();
    return out;
}

// Twelve months of a province, January first as a file would list them: t = 10 + month, p = 1000 + month.
QByteArray months(const QByteArray& targa)
{
    QByteArray out;
    // For TO the first line is "TO,1,11.5,1001" and the last "TO,12,22.5,1012". Each month has its
    // own figures, so a value in the wrong place shows which month it came from.
    for (int m = 1; m <= 12; ++m)
        out += targa + ',' + QByteArray::number(m) + ',' + QByteArray::number(10 + m) + ".5," + QByteArray::number(1000 + m) + '\n';
    return out;
}

// Writes a small data folder in the sample's layout: province.csv, mensili.csv and comuni.csv.
// Tests load it as it is, or first overwrite or add one file through write() to bring in a single
// fault.
class Fixture
{
public:
    // provinces: "TO,Torino" pairs; every one gets twelve months unless listed in withoutMonths.
    Fixture(const QList<QByteArray>& provinces, const QByteArray& comuni, const QList<QByteArray>& withoutMonths = {})
    {
        QByteArray prov = "targa,provincia,altitudine,latitudine,longitudine,gradiente\n";
        QByteArray mens = "targa,mese,t_media,p_vapore\n";
        for (const QByteArray& p : provinces) {
            // The code is the part before the comma, "TO" in "TO,Torino". The full pair goes into
            // the province row, while the monthly rows carry the code alone.
            const QByteArray targa = p.left(p.indexOf(','));
            prov += p + ",100,45.0,9.0,178\n";
            // Leaving out the rows altogether makes a province without climate data, which the
            // loader accepts. A province with only some of its months is an error instead.
            if (!withoutMonths.contains(targa))
                mens += months(targa);
        }
        write("province.csv", prov);
        write("mensili.csv", mens);
        write("comuni.csv", "pr,z,gr-g,alt,comune\n" + comuni);
    }
    // Truncates, so writing a name again replaces the whole file. A failed QVERIFY leaves only
    // this function, but the running test is still marked as failed.
    void write(const QString& name, const QByteArray& content)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    // Deletes the folder when the fixture goes out of scope, so the fixture must outlive the loads
    // that read from it.
    QTemporaryDir m_dir;
};

const QByteArray romaRow = "RM,D,1415,100,ROMA\n";  // at the fixture provinces' altitude

QByteArray italyHeader()
{
    return "sigla,provincia,regione,capoluogo,ref_alt_m,ref_lat,ref_lon,gradiente,t_stations,pv_stations,"
           "max_station_km,period,source,t_ott,t_nov,t_dic,t_gen,t_feb,t_mar,t_apr,t_mag,t_giu,t_lug,t_ago,t_set,"
           "pv_ott,pv_nov,pv_dic,pv_gen,pv_feb,pv_mar,pv_apr,pv_mag,pv_giu,pv_lug,pv_ago,pv_set";
}

// One row matching italyHeader(), with the province's name also used as its capital. The quoted
// "x, y" holds a comma on purpose: read without regard to quotes, it would shift the monthly
// columns after it.
QByteArray italyRow(const QByteArray& sigla, const QByteArray& nome)
{
    return sigla + ',' + nome + ",Lazio," + nome + ",100,41.89,12.48,147,Roma Ciampino 1.00,Roma Ciampino 1.00,12,"
        "1991-2020,\"x, y\",17.0,12.4,8.5,7.5,8.0,10.7,13.6,18.0,22.5,25.1,25.4,21.0,"
        "1433,1121,856,786,767,908,1096,1423,1782,2016,2078,1718\n";
}

} // namespace

// Loads tables through sample(), italy() and the load functions, then compares replies with known
// figures. The failure tests share one pattern: start from data that loaded well, attempt a bad
// load, and check that the error names the cause and that the earlier data is still served.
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

    // The sample is a transcription: its municipalities stand in the complete table as they are,
    // and Roma, served from the station's normals, agrees with the table of capitals, made from
    // the same normals moved to Roma's altitude by the same rule.
    void sampleAgreesWithTheShippedTables()
    {
        QFile dpr(shippedTable());
        QVERIFY(dpr.open(QIODevice::ReadOnly));
        const QList<QByteArray> table = dpr.readAll().split('\n');
        QFile own(service::ClimateData::sampleDir() + "/comuni.csv");
        QVERIFY(own.open(QIODevice::ReadOnly));
        // Trimmed so that the final newline does not give an extra empty row. Rows are then
        // compared as whole byte strings, so spacing and line endings must match the complete
        // table too.
        const QList<QByteArray> rows = own.readAll().trimmed().split('\n');
        QCOMPARE(rows.first(), QByteArray("pr,z,gr-g,alt,comune"));
        for (const QByteArray& row : rows.mid(1))
            QVERIFY2(table.contains(row), row.constData());

        const QJsonObject sample = service::ClimateData::sample().datiComune("ROMA").first().toObject();
        // The province is given because this table covers the whole country, while the sample
        // serves only RM.
        const QJsonObject full = service::ClimateData::italy().datiComune("ROMA", QStringLiteral("RM")).first().toObject();
        QCOMPARE(sample.value("altitudinecomune"), full.value("altitudinecomune"));
        // Pins the altitude that the correction below takes as a literal, so a change in the table
        // fails here and not in the monthly comparison.
        QCOMPARE(full.value("altitudineprovincia").toDouble(), 20.0);
        const auto numbers = [](const QJsonObject& o, const char* key) {
            QList<double> out;
            for (const QString& v : o.value(key).toString().remove('[').remove(']').split(','))
                out << v.toDouble();
            return out;
        };
        // Comes to -109 / 147, about -0.74 degrees. Subtracting it warms the figures for the lower
        // place: 10.0 at the station becomes about 10.74, which the table would hold as 10.7.
        const double correction = (20.0 - 129.0) / 147.0;  // Ciampino to Roma
        const QList<double> tSample = numbers(sample, "tempmedia"), tFull = numbers(full, "tempmedia");
        const QList<double> pvSample = numbers(sample, "pressmedia"), pvFull = numbers(full, "pressmedia");
        QCOMPARE(tFull.size(), 12);
        // Rounding to 0.1 can move a temperature by at most 0.05, hence the first tolerance; 1e-9
        // absorbs floating-point error at the exact limit.
        for (qsizetype m = 0; m < 12; ++m) {
            // The table rounds the temperature to 0.1 before it computes the vapour pressure.
            QVERIFY2(std::abs(tSample.at(m) - correction - tFull.at(m)) <= 0.05 + 1e-9, qPrintable(QString::number(m)));
            // The allowance is 0.4 percent of the pressure plus half a unit for rounding to a
            // whole number. At 2000 that makes 8.5.
            QVERIFY2(std::abs(pvSample.at(m) - pvFull.at(m)) <= 0.004 * pvFull.at(m) + 0.5, qPrintable(QString::number(m)));
        }
    }

    void monthsRunFromOctober()
    {
        Fixture f({"RM,Roma"}, romaRow);
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        const QJsonObject o = d.datiComune("ROMA").first().toObject();
        // October is month 10, so its fixture temperature is 10 + 10 and a half, 20.5. January's
        // 11.5 comes fourth, after December. A list left in file order would start with 11.5.
        QCOMPARE(o.value("tempmedia").toString(),
                 "[20.5, 21.5, 22.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5, 17.5, 18.5, 19.5]");
        QCOMPARE(o.value("pressmedia").toString(),
                 "[1010, 1011, 1012, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009]");
    }

    void provincesWithoutMonthsAreNotServed()
    {
        // Milano has a province row and a municipality but no monthly rows. The load must still
        // succeed, and only the replies leave Milano out.
        Fixture f({"RM,Roma", "MI,Milano", "AO,Aosta"}, romaRow + "MI,E,2404,122,MILANO\nAO,E,2850,583,AOSTA\n", {"MI"});
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        // The expected order is by name, not by file order, which would put Roma before Aosta.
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
        // MIAGLIANO is the first data row of the file, so it would be the one lost if the reader
        // skipped a line too many after the header.
        QTest::newRow("Biella, first row of the table") << "BI" << 83 << "MIAGLIANO";
        QTest::newRow("Vercelli") << "VC" << 86 << "ALAGNA VALSESIA";
        QTest::newRow("Roma") << "RM" << 121 << "AFFILE";
        // The fixture below does not list MI, so the municipalities of MI in the table have no
        // climate data to go with and the list must be empty.
        QTest::newRow("in the table, no months") << "MI" << 0 << "";
        QTest::newRow("unknown") << "XX" << 0 << "";
    }
    void completeTable()
    {
        QFETCH(QString, targa);
        QFETCH(int, count);
        QFETCH(QString, first);
        Fixture f({"TO,Torino", "BI,Biella", "VC,Vercelli", "RM,Roma", "BS,Brescia", "TN,Trento"}, romaRow);
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        QVERIFY2(d.loadComuniTable(shippedTable(), &error), qPrintable(error));
        // Sorted by name: Torino comes before Trento, although sorting by code would put TN before
        // TO.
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
        // One name gives one record for each served province that has it, each with its own
        // degree-days: 3087 in BS and 3784 in TN.
        QTest::newRow("in two served provinces") << "BRIONE" << QStringList{"BS", "TN"} << QStringList{"3087", "3784"};
        // A name that is in the table but in no served province gives an empty array, not an
        // error.
        QTest::newRow("in two provinces, neither served") << "CASTRO" << QStringList{} << QStringList{};
        QTest::newRow("first row of the table") << "MIAGLIANO" << QStringList{"BI"} << QStringList{"3020"};
        QTest::newRow("mixed case as written") << "Duino Aurisina" << QStringList{"TS"} << QStringList{"2411"};
    }
    void namesAcrossProvinces()
    {
        QFETCH(QString, comune);
        QFETCH(QStringList, targhe);
        QFETCH(QStringList, gradi);
        Fixture f({"TO,Torino", "BI,Biella", "BS,Brescia", "TN,Trento", "TS,Trieste"}, romaRow);
        service::ClimateData d;
        QString error;
        QVERIFY2(d.loadSampleDir(f.path(), &error), qPrintable(error));
        QVERIFY2(d.loadComuniTable(shippedTable(), &error), qPrintable(error));
        const QJsonArray reply = d.datiComune(comune);
        QCOMPARE(values(reply, "targa"), targhe);
        QCOMPARE(values(reply, "gradi"), gradi);
        // Builds a list that repeats the requested name once for each expected record. With no
        // records both sides are empty.
        QCOMPARE(values(reply, "comune"), QStringList(targhe.size(), comune));
    }

    void sampleProvincesWithCompleteTable()
    {
        service::ClimateData d = service::ClimateData::sample();
        QString error;
        QVERIFY2(d.loadComuniTable(shippedTable(), &error), qPrintable(error));
        QCOMPARE(values(d.provinces(), "targa"), QStringList{"RM"});
        // The complete table replaces the sample's 8 municipalities and does not add to them. The
        // provinces stay those of the sample, so TO remains empty although the table has its rows.
        QCOMPARE(d.comuni("RM").size(), 121);
        QCOMPARE(d.comuni("TO").size(), 0);
        QCOMPARE(values(d.datiComune("ROMA"), "id"), QStringList{"5400"});  // its row in the table
    }

    // Forms of CSV a spreadsheet may write.
    void tableForms_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("names");
        // A byte order mark left in place would become part of the first column name, and "pr"
        // would not be found. A carriage return left in place would end up in the name ROMA.
        QTest::newRow("BOM and CRLF") << QByteArray("\xEF\xBB\xBFpr,z,gr-g,alt,comune\r\nRM,D,1415,20,ROMA\r\n")
                                      << QStringList{"ROMA"};
        QTest::newRow("columns in another order") << QByteArray("comune,alt,gr-g,z,pr\nROMA,20,1415,D,RM\n")
                                                  << QStringList{"ROMA"};
        // Inside quotes a comma is text and a doubled quote stands for one, so the field reads A,
        // "B" once the outer quotes are gone.
        QTest::newRow("quoted, comma and quote") << QByteArray("pr,z,gr-g,alt,comune\nRM,D,1,2,\"A, \"\"B\"\"\"\n")
                                                 << QStringList{"A, \"B\""};
        QTest::newRow("blank lines") << QByteArray("pr,z,gr-g,alt,comune\n\nRM,D,1,2,A\n\nRM,D,1,2,B\n")
                                     << QStringList{"A", "B"};
        // Blanks are dropped around column names as well as values; otherwise the column " z "
        // would count as missing.
        QTest::newRow("blanks around fields") << QByteArray("pr, z ,gr-g,alt,comune\n RM , D , 1 , 2 , ROMA \n")
                                              << QStringList{"ROMA"};
        QTest::newRow("UTF-8 letters") << QByteArray("pr,z,gr-g,alt,comune\nRM,D,1,2,CIRIÈ\n")
                                       << QStringList{QStringLiteral("CIRIÈ")};
        // The province column may be called "sigla" in place of "pr".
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
        // Qt's number conversion accepts "inf", so a successful conversion is not enough and the
        // loader must also test that the value is finite.
        QTest::newRow("altitude not finite") << header + "RM,D,1,inf,ROMA\n" << "\"alt\" is not a number";
        QTest::newRow("empty name") << header + "RM,D,1415,20,\n" << "empty \"comune\"";
        QTest::newRow("empty code") << header + ",D,1415,20,ROMA\n" << "empty \"pr\"";
        // 0xC8 is È in Latin-1. In UTF-8 it opens a two-byte sequence, and the newline after it
        // cannot complete one.
        QTest::newRow("not UTF-8") << header + "TO,E,2617,315,AGLI\xC8\n" << "line 2: byte 0xc8 is not UTF-8";
        QTest::newRow("unterminated quote") << header + "RM,D,1415,20,\"ROMA\n" << "unterminated quote";
        QTest::newRow("empty file") << QByteArray() << "no header row";
        QTest::newRow("header only") << header << "line 2: no data rows";
        // TIV would pass as a name, so the missing final newline is the only sign that the file
        // was cut short.
        QTest::newRow("cut in its last field") << header + "RM,D,1580,235,TIV" << "line 2: the file ends inside a line";
        QTest::newRow("name with a control character") << header + "RM,D,1415,20,RO\x01MA\n"
                                                       << "line 2: \"comune\" holds the control character U+0001";
        // The bytes C2 85 are valid UTF-8, so the decoding check lets them through and only the
        // control character check can refuse them.
        QTest::newRow("name with a C1 control") << header + "RM,D,1415,20,RO\xC2\x85MA\n" << "U+0085";
        QTest::newRow("degree-days out of range") << header + "RM,D,10001,20,ROMA\n" << "\"gr-g\" 10001 is outside 0 to 10000";
        // 1e308 is finite and passes the number check, so the limits on altitude have to catch it.
        QTest::newRow("altitude out of range") << header + "RM,D,1415,1e308,ROMA\n" << "\"alt\" 1e+308 is outside -10 to 4810";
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
        // The message must also name the file, since a caller may load several tables and show
        // only this text.
        QVERIFY2(error.contains(f.file("table.csv")), qPrintable(error));
        // The old list still being served shows that the loader reads and checks the new table in
        // full before it replaces anything.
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
        // Cuts the text where the December row begins, which leaves eleven complete lines. The
        // missing month is then the only fault, not a broken line.
        const QByteArray elevenMonths = months("RM").left(months("RM").lastIndexOf("RM,12"));
        QTest::newRow("a month missing") << "mensili.csv" << mensHeader + elevenMonths << "RM lacks some months";
        QTest::newRow("a month twice") << "mensili.csv" << mensHeader + months("RM") + "RM,3,1,1\n" << "month 3 of RM again";
        QTest::newRow("month 13") << "mensili.csv" << mensHeader + "RM,13,1,1\n" << "month 13";
        QTest::newRow("month 0") << "mensili.csv" << mensHeader + "RM,0,1,1\n" << "month 0";
        QTest::newRow("temperature not a number") << "mensili.csv" << mensHeader + "RM,1,caldo,1\n" << "\"t_media\"";
        // RM is complete here, so the row for XX is the only thing left to refuse.
        QTest::newRow("unknown province") << "mensili.csv" << mensHeader + months("RM") + "XX,1,1,1\n"
                                          << "XX is not in province.csv";
        QTest::newRow("province twice") << "province.csv"
                                        << QByteArray("targa,provincia,altitudine,latitudine,longitudine,gradiente\n"
                                                      "RM,Roma,129,41.8,12.55,147\nRM,Roma,129,41.8,12.55,147\n")
                                        << "province RM again";
        // The row ends with a comma, so it has the right number of fields and the last one is
        // empty. The message therefore speaks of an empty field and not of a short row.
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
        // Starts from the sample, not from an empty object, so that there is something to lose.
        // The fixture has one municipality and the sample 8, which tells below whose data is being
        // served.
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
        // Without a province the lookup returns the records of both provinces; a second argument
        // narrows it to one. RM is served but has no SAMONE, so that request gives an empty array.
        QCOMPARE(values(d.datiComune("SAMONE"), "targa"), (QStringList{"TO", "TN"}));
        QCOMPARE(values(d.datiComune("SAMONE", QStringLiteral("TN")), "targa"), QStringList{"TN"});
        QCOMPARE(d.datiComune("SAMONE", QStringLiteral("RM")), QJsonArray{});
        // Twice in its province in the decree's table: listed once, answered with its first row.
        QCOMPARE(values(d.datiComune("FERENTINO", QStringLiteral("FR")), "gradi"), QStringList{"2222"});
        QCOMPARE(values(d.comuni("FR"), "comune").count("FERENTINO"), 1);
        QCOMPARE(d.comuni("FR").size(), 91);
    }

    // The replies are written directly; byte for byte they are what a JSON document of the same
    // values writes, for every province and municipality and for awkward names.
    void repliesAreCompactJson()
    {
        // Parses a body and writes it again in Qt's compact form, giving empty bytes if it is not
        // a JSON array. QJsonObject keeps its keys sorted, so the direct writer must put out
        // fields in that order, without blanks and with the same escapes.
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
                // Asks by name alone, so a name in two provinces is looked up from both lists.
                // SAMONE gives two records each time and adds four to the total, which is why the
                // check below is a lower bound.
                const auto r = d.datiComuneReply(comune);
                QCOMPARE(canonical(r.body), r.body);
                records += r.items;
            }
        }
        QVERIFY(records >= 8104);  // a repeated name counts once per province listing it

        Fixture f({"RM,Roma"}, "RM,D,1,2,\"A \"\"B\"\" \\ C\"\nRM,D,1,2,\"a/b\"\n");
        service::ClimateData awkward;
        QVERIFY(awkward.loadSampleDir(f.path()));
        const auto list = awkward.comuniReply("RM");
        QCOMPARE(canonical(list.body), list.body);
        QCOMPARE(values(QJsonDocument::fromJson(list.body).array(), "comune"), (QStringList{"A \"B\" \\ C", "a/b"}));
        // An unknown province still gets a valid JSON document, an empty array and not an empty
        // body.
        QCOMPARE(awkward.comuniReply("XX").body, QByteArray("[]"));
    }

    // A folder of those tables that cannot be read whole changes nothing.
    void badItalyDirs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Only the header loses the column, so the row now has one field more than the header. The
        // expected message names the column, so the header must be checked before the length of
        // the rows.
        QTest::newRow("a month missing") << "province-climate-capitals.csv"
                                         << italyHeader().replace(",pv_set", "") + "\n" + italyRow("RM", "Roma")
                                         << "no column \"pv_set\"";
        // Only the October temperature in the row reads 17.0, so the replacement touches one field
        // and the message can name t_ott.
        QTest::newRow("temperature not a number") << "province-climate-capitals.csv"
                                                  << italyHeader() + "\n" + italyRow("RM", "Roma").replace("17.0", "caldo")
                                                  << "\"t_ott\" is not a number";
        QTest::newRow("province twice") << "province-climate-capitals.csv"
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
        f.write("province-climate-capitals.csv", italyHeader() + "\n" + italyRow("RM", "Roma"));
        f.write("dpr412-comuni-110.csv", "sigla,z,gr-g,alt,comune\n" + romaRow);
        {
            service::ClimateData d;
            QString error;
            QVERIFY2(d.loadItalyDir(f.path(), &error), qPrintable(error));
            // The 100 comes from ref_alt_m in the capitals' table, which shows that the loader
            // read that file's own columns.
            QCOMPARE(values(d.datiComune("ROMA"), "altitudineprovincia"), QStringList{"100"});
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
        // Builds the object in a lambda so that it can be const afterwards. The result of the load
        // is dropped on purpose: the error text and the empty object are what the test looks at.
        const service::ClimateData d = [&] {
            service::ClimateData x;
            x.loadSampleDir("/nonexistent", &error);
            return x;
        }();
        // province.csv is the file the message must name when the whole folder is absent, so the
        // loader has to report it ahead of the other two.
        QVERIFY2(error.contains("/nonexistent/province.csv"), qPrintable(error));
        QCOMPARE(d.provinces(), QJsonArray{});
    }
};

QTEST_GUILESS_MAIN(TestClimateData)
#include "tst_climatedata.moc"
