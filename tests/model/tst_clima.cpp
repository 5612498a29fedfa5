/*
 * Checks how a Type_CLIMA record takes in delivered texts and numbers and what monthly lists it
 * works out from them. Input arrives through the setters or by property name through set(), and
 * inizializza() then restores three settings, corrects the mean temperatures for altitude, and
 * derives the minimums, Tint, n, URe and Pve. Both monthly texts must have been delivered before
 * that call, or it throws ErroreClima partway. Index 0 of each twelve-month list is October. Each
 * test builds its own record, so none depends on another.
 */
#include "tipi/Type_CLIMA.h"

#include "Mesi.h"

#include "platform/net/JSON.h"

#include <QTest>

#include <limits>

using namespace platform;
using tipi::ErroreClima;
using tipi::Type_CLIMA;

namespace {
// Stands for a number that was not delivered or could not be read, and for a month with no value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A record filled as the service client fills it.
std::shared_ptr<Type_CLIMA> record(double altC, double altP, double gradiente, double lat, const QString& zona,
                                   const QString& temp, const QString& press)
{
    auto c = Type_CLIMA::make();
    c->setAltitudinecomune(altC);
    c->setAltitudineprovincia(altP);
    c->setGradiente(gradiente);
    c->setLatitudine(lat);
    c->setZona(zona);
    // The setters throw on null text, so a null argument here skips the call and leaves that list
    // undelivered. The tests for missing data rely on this.
    if (!temp.isNull())
        c->setTempmedia(temp);
    if (!press.isNull())
        c->setPressmedia(press);
    return c;
}

// Starts in October, so the lowest value, 1, is January at index 3. The pressures below use the
// same order, and 610.5 falls on that same month.
const QString kTemp = QStringLiteral("[15.5, 10, 5, 1, 2, 6, 10, 15, 19.5, 23, 22, 19]");
const QString kPress = QStringLiteral("[1200,900,700,610.5,600,650,800,1000,1300,1600,1500,1350]");
// Zero all year keeps the outdoor temperature below 18, so that Tint depends on the heating months
// alone.
const QString kCold = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0");
} // namespace

class TestClima : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Before delivery the climate numbers are NaN, the place names are null and the lists are null
    // pointers. Zona holds "-" instead of null. The values of vent, Classe_Umidita and UR_interna
    // are the ones inizializza() later restores.
    void initialState()
    {
        Type_CLIMA c;
        QCOMPARE(c.zona(), QString("-"));
        QVERIFY(std::isnan(c.gradi()) && std::isnan(c.gradiente()) && std::isnan(c.latitudine()));
        QVERIFY(std::isnan(c.altitudinecomune()) && std::isnan(c.altitudineprovincia()) && std::isnan(c.longitudine()));
        QCOMPARE(c.id, 0);
        QVERIFY(c.comune.isNull() && c.provincia.isNull() && c.targa.isNull() && c.area.isNull());
        QVERIFY(!c.ttperiodica);
        QVERIFY(!c.TemperatureMedie && !c.TemperatureMinime && !c.Tint && !c.Pve && !c.n && !c.URe);
        QCOMPARE(c.vent, QString("naturale"));
        QCOMPARE(c.Classe_Umidita, 6);
        QCOMPARE(c.UR_interna, 0.65);
        QVERIFY(std::isnan(c.ProdVapore) && std::isnan(c.VolumeUtile));
        QCOMPARE(c.NATURALE, QString("naturale"));
        QCOMPARE(c.MECCANICA, QString("meccanica"));
        QCOMPARE(c.className(), QString("tipi.Type_CLIMA"));
    }

    void propertyTable()
    {
        Type_CLIMA c;
        const QStringList names = c.propertyTable().names();
        const QStringList expected{"id", "comune", "provincia", "targa", "area", "zona", "gradi", "altitudinecomune",
                                   "altitudineprovincia", "gradiente", "latitudine", "longitudine", "ttperiodica",
                                   "TemperatureMedie", "TemperatureMinime", "Tint", "Pve", "n", "vent", "URe",
                                   QString::fromUtf8("Classe_Umidità"), "UR_interna", "ProdVapore", "VolumeUtile",
                                   "NATURALE", "MECCANICA", "tempmedia", "pressmedia"};
        // Compares the order as well as the names, so moving an entry in the table fails here too.
        QCOMPARE(names, expected);
        QCOMPARE(c.get(QString::fromUtf8("Classe_Umidità")).toNumber(), 6.0);
        // The property name carries the accent while the C++ member does not, so the member's
        // spelling is unknown to lookups by name.
        QVERIFY(!c.has("Classe_Umidita"));
        // Write-only lists, constants, operations, private fields and unknown names.
        QVERIFY(c.set("tempmedia", "1,2"));
        QVERIFY(c.get("tempmedia").isUndefined());
        QVERIFY(!c.set("NATURALE", "x"));
        QCOMPARE(c.NATURALE, QString("naturale"));
        QVERIFY(!c.set("inizializza", 1));
        QVERIFY(!c.set("_tempmedia", "1"));
        QVERIFY(!c.set("altro", 1));
        // One check serves seven names, so the name is also passed as the failure message to show
        // which one broke.
        for (const char* bindable : {"zona", "gradi", "altitudinecomune", "altitudineprovincia", "gradiente",
                                     "latitudine", "longitudine"})
            QVERIFY2(c.propertyTable().find(bindable)->bindable, bindable);
        for (const char* plain : {"id", "vent", "TemperatureMedie", "UR_interna"})
            QVERIFY2(!c.propertyTable().find(plain)->bindable, plain);
    }

    // The conversion of a delivered value to the type of its property.
    void conversion_data()
    {
        // Values are written as JSON so that each enters with the type the parser gives it. In
        // rows that are not accepted the text form is unused, because the test returns before
        // reading it.
        QTest::addColumn<QString>("property");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("textForm");
        QTest::newRow("number from integer text") << "gradi" << QByteArray("\"1582\"") << true << "1582";
        QTest::newRow("number from padded text") << "gradi" << QByteArray("\" 12.5 \"") << true << "12.5";
        QTest::newRow("number from empty text") << "gradi" << QByteArray("\"\"") << true << "0";
        QTest::newRow("number from bad text") << "gradi" << QByteArray("\"abc\"") << true << "NaN";
        QTest::newRow("number from true") << "gradi" << QByteArray("true") << true << "1";
        QTest::newRow("number from null") << "gradi" << QByteArray("null") << true << "0";
        QTest::newRow("number from one-item array") << "gradi" << QByteArray("[7]") << true << "7";
        // An array is turned into text before it is read as a number: "7" is a number, "7,8" is
        // not.
        QTest::newRow("number from two-item array") << "gradi" << QByteArray("[7,8]") << true << "NaN";
        QTest::newRow("int truncates text") << "id" << QByteArray("\"12.9\"") << true << "12";
        QTest::newRow("int truncates negative") << "id" << QByteArray("-3.7") << true << "-3";
        // 4294967297 - 4294967296 = 1. The next row wraps in the same way to the lowest int.
        QTest::newRow("int wraps") << "id" << QByteArray("4294967297") << true << "1";
        QTest::newRow("int wraps to negative") << "id" << QByteArray("2147483648") << true << "-2147483648";
        QTest::newRow("int from bad text") << "id" << QByteArray("\"x\"") << true << "0";
        // 1e400 is beyond the range of a double, and an int property ends up with 0, as it does
        // for text that is no number.
        QTest::newRow("int from huge") << "id" << QByteArray("1e400") << true << "0";
        QTest::newRow("int with accent") << QString::fromUtf8("Classe_Umidità") << QByteArray("\"3\"") << true << "3";
        QTest::newRow("text from integer") << "comune" << QByteArray("12") << true << "12";
        QTest::newRow("text from fraction") << "comune" << QByteArray("0.1") << true << "0.1";
        QTest::newRow("text from boolean") << "comune" << QByteArray("false") << true << "false";
        // The property holds null, whose text form is "null". Inside an array, null gives an empty
        // piece instead, as in the next row.
        QTest::newRow("text from null") << "zona" << QByteArray("null") << true << "null";
        QTest::newRow("text from array") << "area" << QByteArray("[1,\"a\",null]") << true << "1,a,";
        QTest::newRow("boolean from empty text") << "ttperiodica" << QByteArray("\"\"") << true << "false";
        // Any non-empty text is true, even "0", while the number 0 is false. An empty array is
        // true as well, being an object.
        QTest::newRow("boolean from text") << "ttperiodica" << QByteArray("\"0\"") << true << "true";
        QTest::newRow("boolean from zero") << "ttperiodica" << QByteArray("0") << true << "false";
        QTest::newRow("boolean from number") << "ttperiodica" << QByteArray("2") << true << "true";
        QTest::newRow("boolean from null") << "ttperiodica" << QByteArray("null") << true << "false";
        QTest::newRow("boolean from array") << "ttperiodica" << QByteArray("[]") << true << "true";
        // List properties take only an array or null; text and numbers are refused, not wrapped in
        // a list.
        QTest::newRow("list from text") << "TemperatureMedie" << QByteArray("\"1,2\"") << false << "";
        QTest::newRow("list from number") << "Tint" << QByteArray("3") << false << "";
        QTest::newRow("list from boolean") << "URe" << QByteArray("true") << false << "";
        QTest::newRow("list from null") << "Pve" << QByteArray("null") << true << "null";
        QTest::newRow("list from array") << "n" << QByteArray("[1,2]") << true << "1,2";
    }
    void conversion()
    {
        QFETCH(QString, property);
        QFETCH(QByteArray, json);
        QFETCH(bool, accepted);
        QFETCH(QString, textForm);
        bool ok = false;
        Value v = JSON::parse(json, &ok);
        QVERIFY(ok);
        Type_CLIMA c;
        // Looked up first because the property's declared type decides which conversion is
        // checked.
        const Property* p = c.writableProperty(property);
        QVERIFY(p);
        bool converted = false;
        Value coerced = coerce(v, p->type, &converted);
        QCOMPARE(converted, accepted);
        if (!accepted)
            return;
        // Goes through the record itself, so that set() and get() are shown to agree with the bare
        // conversion above.
        QVERIFY(c.set(property, v));
        QCOMPARE(c.get(property).toString(), textForm);
    }

    // The pieces are kept as numbers, by the text-to-number rule.
    void monthlyTextSplitting_data()
    {
        // The first "[" and the first "]" are removed wherever they stand, and the rest is split
        // at the commas. Thus "[[1],2]" becomes "[1,2]", whose pieces "[1" and "2]" are both NaN,
        // and "[1]2,3" becomes "12,3".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("items");
        QTest::newRow("brackets") << "[12.5, 13.1, 9]" << QList<double>{12.5, 13.1, 9};
        QTest::newRow("no brackets") << "1,2" << QList<double>{1, 2};
        // Splitting an empty text still gives one empty piece, which reads as 0, so the list has
        // one item and not none.
        QTest::newRow("empty") << "" << QList<double>{0};
        QTest::newRow("brackets alone") << "[]" << QList<double>{0};
        QTest::newRow("empty pieces kept") << "1,,3," << QList<double>{1, 0, 3, 0};
        QTest::newRow("first of each bracket only") << "[[1],2]" << QList<double>{NaN, NaN};
        QTest::newRow("bracket inside a piece") << "[1]2,3" << QList<double>{12, 3};
        QTest::newRow("closing before opening") << "]1[,2" << QList<double>{1, 2};
        QTest::newRow("not numbers") << "[a, 1x, -]" << QList<double>{NaN, NaN, NaN};
    }
    void monthlyTextSplitting()
    {
        QFETCH(QString, text);
        QFETCH(QList<double>, items);
        Type_CLIMA c;
        QVERIFY(c.set("pressmedia", text));
        // The pressure text cannot be read back, so the test looks at Pve, which inizializza()
        // fills. That call needs temperatures too, and their value does not matter here.
        c.setTempmedia("0");
        c.inizializza();
        COMPARE_MESI(c.Pve, items);
    }

    // Every delivered piece reads as the text-to-number rule reads it.
    void monthlyPieceAsNumber_data()
    {
        QTest::addColumn<QString>("piece");
        // No piece contains a comma or a bracket, since either would be consumed by the splitting
        // and change what is tested.
        for (const char* t : {"17.0", " 12.4", "-3", "-0", "0005", ".5", "5.", "1e3", "1E-2", "1.5e+3", "+2", " \t7 ",
                              "1e", "e5", "--1", "1-2", ".", "-", "0x1A", "Infinity", "-Infinity", "1e400", "1e-400",
                              "12 3"})
            QTest::newRow(t) << QString::fromUtf8(t);
        QTest::newRow("no-break space") << QString(QChar(0xA0)) + "12";
    }
    void monthlyPieceAsNumber()
    {
        QFETCH(QString, piece);
        Type_CLIMA c;
        c.setPressmedia("0");
        c.setTempmedia(piece);
        // Equal altitudes with a gradient of 1 make the correction 0 / 1 = 0, so the first mean
        // temperature is the delivered piece itself. Leaving the gradient unset would turn every
        // month into NaN.
        c.setAltitudinecomune(0);
        c.setAltitudineprovincia(0);
        c.setGradiente(1);
        c.inizializza();
        const double got = c.TemperatureMedie->items[0].toNumber();
        const double want = stringToNumber(piece);
        QVERIFY2(testsupport::stessi(got, want), qPrintable(QString("%1 vs %2").arg(got).arg(want)));
        // The comparison above treats -0 and 0 as equal, so the sign is checked separately for the
        // "-0" row. It applies to the NaN rows as well.
        QCOMPARE(std::signbit(got), std::signbit(want));
    }

    void monthlyTextFromArray()
    {
        Type_CLIMA c;
        // The array is converted to the text "1,2.5,3" on its way into the property and then split
        // again, so the quoted 3 counts as a number. The nine months without a piece are NaN.
        QVERIFY(c.set("tempmedia", JSON::parse(QByteArray("[1, 2.5, \"3\"]"))));
        c.setPressmedia("1");
        c.setGradiente(1);
        c.setAltitudinecomune(0);
        c.setAltitudineprovincia(0);
        c.inizializza();
        COMPARE_MESI(c.TemperatureMedie, {1, 2.5, 3, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN});
    }

    void nullMonthlyTextIsRefused()
    {
        Type_CLIMA c;
        c.setTempmedia("1");
        // Null is refused both by the setter and, on the next line, by name through set(), which
        // passes the exception on instead of returning false.
        QVERIFY_THROWS_EXCEPTION(ErroreClima, c.setTempmedia(QString()));
        QVERIFY_THROWS_EXCEPTION(ErroreClima, c.set("pressmedia", Value::null()));
        // The earlier list stays.
        c.setPressmedia("1");
        c.setGradiente(1);
        c.setAltitudinecomune(0);
        c.setAltitudineprovincia(0);
        c.inizializza();
        QCOMPARE(c.TemperatureMedie->items[0].toNumber(), 1.0);
    }

    // One full reply, every list worked out by hand: municipality 200 m above the province
    // with gradient 200 (1 degree less), latitude 42 (minimum 6 below the mean), zone E.
    void fullReply()
    {
        auto c = record(300, 100, 200, 42, "E", kTemp, kPress);
        // These three are set away from their defaults so that the checks after the call prove
        // that inizializza() restores them.
        c->vent = "meccanica";
        c->Classe_Umidita = 2;
        c->UR_interna = 0.5;
        c->inizializza();
        QCOMPARE(c->vent, QString("naturale"));
        QCOMPARE(c->Classe_Umidita, 6);
        QCOMPARE(c->UR_interna, 0.65);
        // October: 15.5 - (300 - 100) / 200 = 14.5. The minimum below it is 14.5 - 6 = 8.5.
        COMPARE_MESI(c->TemperatureMedie, {14.5, 9, 4, 0, 1, 5, 9, 14, 18.5, 22, 21, 18});
        COMPARE_MESI(c->TemperatureMinime, {8.5, 3, -2, -6, -5, -1, 3, 8, 12.5, 16, 15, 12});
        // Zone E heats from October to March at a fixed 20. In the other months Tint is the mean
        // temperature but at least 18, so April's 9 gives 18 and June's 18.5 stays.
        COMPARE_MESI(c->Tint, {20, 20, 20, 20, 20, 20, 18, 18, 18.5, 22, 21, 18});
        // Each value is 0.2 + 0.04 times the mean temperature: 0.2 + 0.04 * 14.5 = 0.78 in
        // October, and 0.2 in January, when the mean is 0.
        COMPARE_MESI(c->n, {0.78, 0.56, 0.36, 0.2, 0.24, 0.4, 0.56, 0.76, 0.94, 1.08, 1.04, 0.92});
        // Delivered pressure divided by the saturation pressure at the mean temperature. January
        // is at 0 degrees, where saturation is 610.5, so 610.5 / 610.5 = 1.
        COMPARE_MESI(c->URe, {0.7271347446326983, 0.7843447111020965, 0.8611694246156733, 1.0, 0.9140992577682903,
                              0.7455286700886969, 0.6971952987574191, 0.6258877131689645, 0.6107365718478565,
                              0.6055082174863889, 0.6034804421774455, 0.6544407408675494});
        COMPARE_MESI(c->Pve, {1200, 900, 700, 610.5, 600, 650, 800, 1000, 1300, 1600, 1500, 1350});
    }

    void recomputingMakesNewLists()
    {
        auto c = record(300, 100, 200, 42, "E", kTemp, kPress);
        c->inizializza();
        // Holds on to the first results, so that the second run can be shown to replace the lists
        // and not rewrite them. With gradient 100 the correction is 200 / 100 = 2, and October
        // becomes 13.5.
        auto medie = c->TemperatureMedie;
        auto tint = c->Tint;
        c->setGradiente(100);
        c->inizializza();
        QVERIFY(c->TemperatureMedie != medie);
        QVERIFY(c->Tint != tint);
        QCOMPARE(medie->items[0].toNumber(), 14.5);   // the earlier list keeps its values
        QCOMPARE(c->TemperatureMedie->items[0].toNumber(), 13.5);
    }

    void heatingMonths_data()
    {
        // The two numbers are the first and last heating month, both included, counted from
        // October as 0: zone C, 1 to 5, is November to March.
        QTest::addColumn<QString>("zona");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("massimo");
        QTest::newRow("A") << "A" << 2 << 4;
        QTest::newRow("B") << "B" << 2 << 5;
        QTest::newRow("C November to March") << "C" << 1 << 5;
        QTest::newRow("D") << "D" << 1 << 5;
        QTest::newRow("E") << "E" << 0 << 5;
        QTest::newRow("F") << "F" << 0 << 6;
        // 0 and 0 is not an empty range: October alone is heated, and the other eleven months get
        // 18. The rows below it show the same result for any text that is not exactly one of the
        // letters A to F.
        QTest::newRow("no data") << "-" << 0 << 0;
        QTest::newRow("lowercase") << "c" << 0 << 0;
        QTest::newRow("unknown letter") << "G" << 0 << 0;
        QTest::newRow("two letters") << "CD" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("null") << QString() << 0 << 0;
    }
    void heatingMonths()
    {
        QFETCH(QString, zona);
        QFETCH(int, minimo);
        QFETCH(int, massimo);
        auto c = record(0, 0, 100, 40, zona, kCold, kCold);
        c->inizializza();
        QList<double> expected;
        // Outside the heating months the outdoor value is 0, so the lower limit of 18 applies.
        for (int m = 0; m < 12; ++m)
            expected << (m >= minimo && m <= massimo ? 20 : 18);
        COMPARE_MESI(c->Tint, expected);
    }

    void outOfSeasonRule()
    {
        // Zone A heats from December to February, so the 30s there still give 20. Only eleven
        // pieces are delivered; the missing September is NaN and, like the unreadable x, falls
        // back to 18.
        auto c = record(0, 0, 100, 40, "A", "[25,18,30,30,30,18.5,17.9,,x,18,-3]", kCold);
        c->inizializza();
        // Oct 25, Nov 18 out of season; Dec-Feb heating; then 18.5, 17.9, blank (0), NaN, 18, -3.
        COMPARE_MESI(c->Tint, {25, 18, 20, 20, 20, 18.5, 18, 18, 18, 18, 18, 18});
    }

    void edgeCases_data()
    {
        QTest::addColumn<double>("altC");
        QTest::addColumn<double>("altP");
        QTest::addColumn<double>("gradiente");
        QTest::addColumn<double>("lat");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QList<double>>("medie");
        QTest::addColumn<QList<double>>("minime");
        QTest::addColumn<QList<double>>("tint");
        QTest::addColumn<QList<double>>("n");
        QTest::addColumn<QList<double>>("ure");
        // The zone and the pressures are the same for all rows, so differences come only from
        // altitude, gradient, latitude and temperatures.
        const QList<double> nan12(12, NaN);
        // Zone D: November to March at 20, the rest at 18. It holds for each row because no
        // delivered month outside the heating season exceeds 18 once corrected, and a NaN or
        // infinite mean also ends at 18.
        const QList<double> tintD{18, 20, 20, 20, 20, 20, 18, 18, 18, 18, 18, 18};
        // 0 / 147 = 0, so the mean stays 10. At latitude 37 the minimum is 5 lower, where the rows
        // at latitude 42 take off 6. For n, 0.2 + 0.04 * 10 = 0.6.
        QTest::newRow("equal altitudes, finite gradient") << 50.0 << 50.0 << 147.0 << 37.0 << "[10,10,10,10,10,10,10,10,10,10,10,10]"
            << QList<double>(12, 10) << QList<double>(12, 5) << tintD << QList<double>(12, 0.6)
            << QList<double>(12, 1000 / (610.5 * std::exp(17.269 * (10 / (10 + 237.3)))));
        // 0 / 0 is NaN, which spreads to every list derived from the mean except Tint.
        QTest::newRow("equal altitudes, gradient 0") << 50.0 << 50.0 << 0.0 << 42.0 << kTemp
            << nan12 << nan12 << tintD << nan12 << nan12;
        // 10 / 0 is infinity, so subtracting it gives minus infinity for the mean, the minimum and
        // n. The humidity then divides one infinity by another and ends as NaN.
        QTest::newRow("municipality above, gradient 0") << 60.0 << 50.0 << 0.0 << 42.0 << kTemp
            << QList<double>(12, -Inf) << QList<double>(12, -Inf) << tintD << QList<double>(12, -Inf) << nan12;
        QTest::newRow("gradient never delivered") << 60.0 << 50.0 << NaN << 42.0 << kTemp
            << nan12 << nan12 << tintD << nan12 << nan12;
        // The missing twelfth month becomes NaN in each derived list, while the eleven delivered
        // ones are unaffected.
        QList<double> eleven{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, NaN};
        QList<double> elevenMin{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, NaN};
        QList<double> elevenN(11, 0.6);
        elevenN << NaN;
        QList<double> elevenU(11, 1000 / (610.5 * std::exp(17.269 * (10 / (10 + 237.3)))));
        elevenU << NaN;
        QTest::newRow("eleven values") << 0.0 << 0.0 << 100.0 << 37.0 << "10,10,10,10,10,10,10,10,10,10,10"
            << eleven << elevenMin << tintD << elevenN << elevenU;
        // The thirteenth value, 99, must neither lengthen a list nor shift a month.
        QTest::newRow("values beyond twelve ignored") << 0.0 << 0.0 << 100.0 << 37.0
            << "10,10,10,10,10,10,10,10,10,10,10,10,99" << QList<double>(12, 10) << QList<double>(12, 5) << tintD
            << QList<double>(12, 0.6) << QList<double>(12, 1000 / (610.5 * std::exp(17.269 * (10 / (10 + 237.3)))));
        // At 0 degrees the exponent is 0 and saturation is 610.5, so the result is 1000 / 610.5,
        // about 1.64. Relative humidity is therefore not capped at 1.
        QTest::newRow("T exactly 0 takes the ice branch") << 0.0 << 0.0 << 100.0 << 37.0 << kCold
            << QList<double>(12, 0) << QList<double>(12, -5) << tintD << QList<double>(12, 0.2)
            << QList<double>(12, 1000 / 610.5);
    }
    void edgeCases()
    {
        QFETCH(double, altC);
        QFETCH(double, altP);
        QFETCH(double, gradiente);
        QFETCH(double, lat);
        QFETCH(QString, temp);
        QFETCH(QList<double>, medie);
        QFETCH(QList<double>, minime);
        QFETCH(QList<double>, tint);
        QFETCH(QList<double>, n);
        QFETCH(QList<double>, ure);
        auto c = record(altC, altP, gradiente, lat, "D", temp, "1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000");
        c->inizializza();
        COMPARE_MESI(c->TemperatureMedie, medie);
        COMPARE_MESI(c->TemperatureMinime, minime);
        COMPARE_MESI(c->Tint, tint);
        COMPARE_MESI(c->n, n);
        COMPARE_MESI(c->URe, ure);
    }

    void pressureOfBracketsAlone()
    {
        // Empty brackets deliver a single 0, not an empty list. October's humidity is therefore 0,
        // and the eleven months without a pressure are NaN.
        auto c = record(0, 0, 100, 40, "E", kTemp, "[]");
        c->inizializza();
        QList<double> expected(12, NaN);
        expected[0] = 0;
        COMPARE_MESI(c->URe, expected);
        // Pve keeps the delivered length and is not padded to twelve.
        QCOMPARE(c->Pve->length(), 1);
    }

    void ventilationOtherThanNatural()
    {
        auto c = record(0, 0, 100, 40, "E", kTemp, kPress);
        c->inizializza();
        // calcola_n() is called on its own because inizializza() would first put vent back to
        // "naturale". With another value n is 1 in each month, whatever the temperature.
        c->vent = c->MECCANICA;
        c->calcola_n();
        COMPARE_MESI(c->n, QList<double>(12, 1));
        c->inizializza();
        // The full run has restored natural ventilation, so October depends on its temperature
        // again: 0.2 + 0.04 * 15.5 = 0.82.
        QCOMPARE(c->n->items[0].toNumber(), 0.2 + 0.04 * 15.5);
    }

    void missingTemperaturesFail()
    {
        auto c = record(0, 0, 100, 40, "E", QString(), kPress);
        // Values that differ from the defaults, so that their restoration can be seen even though
        // the call throws.
        c->vent = "x";
        c->UR_interna = 0;
        QVERIFY_THROWS_EXCEPTION(ErroreClima, c->inizializza());
        // The steps before the failure took effect; the lists after it were not made.
        QCOMPARE(c->vent, QString("naturale"));
        QCOMPARE(c->UR_interna, 0.65);
        // Both lists exist but are empty: they are created before the temperatures are read, and
        // the exception leaves them like that. A caller that catches it must not take a non-null
        // list for a finished one.
        QVERIFY(c->TemperatureMedie && c->TemperatureMedie->items.isEmpty());
        QVERIFY(c->TemperatureMinime && c->TemperatureMinime->items.isEmpty());
        QVERIFY(!c->Pve && !c->Tint && !c->n && !c->URe);
    }

    void missingPressuresFail()
    {
        auto c = record(0, 0, 100, 40, "E", kTemp, QString());
        // Here the temperatures are present, so the call gets further and throws only where the
        // pressures are needed.
        QVERIFY_THROWS_EXCEPTION(ErroreClima, c->inizializza());
        QVERIFY(!c->Pve);
        // Tint and n need no pressure and are complete. URe was created but not filled, and Pve
        // comes later still, so it remains null.
        QCOMPARE(c->Tint->length(), 12);
        QCOMPARE(c->n->length(), 12);
        QVERIFY(c->URe && c->URe->items.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestClima)
#include "tst_clima.moc"
