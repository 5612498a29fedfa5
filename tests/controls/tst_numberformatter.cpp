/*
 * Checks how NumberFormatter turns a Value into display text. The table-driven test formats each
 * row with two fractional digits and compares nullness as well as characters, which keeps "nothing
 * to show" apart from a result such as "0". The other two tests switch trailing zeros and
 * grouping, and reach the settings through property names instead of setters. Each test run builds
 * its own formatter, so no setting carries over.
 */
#include "platform/formatters/NumberFormatter.h"

#include <QtTest>

#include <limits>

using platform::NumberFormatter;
using platform::Value;

// Lets a Value be a column type: QtTest stores and fetches table cells through their meta type.
Q_DECLARE_METATYPE(platform::Value)

class TestNumberFormatter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
    void trailingZeros();
    void propertiesByName();
};

void TestNumberFormatter::format_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");   // a null text: nothing to show

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("integral") << Value(20) << "20";
    QTest::newRow("one decimal") << Value(18.5) << "18.5";
    QTest::newRow("fraction") << Value(0.65) << "0.65";
    QTest::newRow("zero") << Value(0) << "0";
    QTest::newRow("negative") << Value(-7.5) << "-7.5";
    // Rounding comes before zeros are dropped: 19.999 becomes 20.00, then "20".
    QTest::newRow("just below 20") << Value(19.999) << "20";
    QTest::newRow("three decimals round down") << Value(12.344) << "12.34";
    QTest::newRow("three decimals round up") << Value(12.346) << "12.35";
    QTest::newRow("rounds to whole") << Value(3.999) << "4";
    QTest::newRow("trailing zero dropped") << Value(2.50) << "2.5";
    QTest::newRow("thousands") << Value(1433.1) << "1,433.1";
    QTest::newRow("thousand exactly") << Value(1000) << "1,000";
    QTest::newRow("below a thousand") << Value(999.99) << "999.99";
    QTest::newRow("millions") << Value(1234567.891) << "1,234,567.89";
    QTest::newRow("negative thousands") << Value(-1234.5) << "-1,234.5";
    // Grouping must look at the rounded number: 999.999 has three integer digits, but its result
    // has four and needs the comma.
    QTest::newRow("rounds up into thousands") << Value(999.999) << "1,000";
    QTest::newRow("tiny negative shows no sign") << Value(-0.001) << "0";
    QTest::newRow("negative zero") << Value(-0.0) << "0";
    QTest::newRow("text") << Value("1433.1") << "1,433.1";
    QTest::newRow("text with blanks") << Value("  1433.1 ") << "1,433.1";
    QTest::newRow("empty text") << Value("") << "0";
    QTest::newRow("blank text") << Value("   ") << "0";
    QTest::newRow("text not a number") << Value("abc") << QString();
    QTest::newRow("NaN") << Value(nan) << QString();
    QTest::newRow("undefined") << Value() << QString();
    QTest::newRow("null is zero") << Value(nullptr) << "0";
    QTest::newRow("true") << Value(true) << "1";
}

void TestNumberFormatter::format()
{
    QFETCH(Value, value);
    QFETCH(QString, text);
    NumberFormatter f;
    f.setFractionalDigits(2);
    const QString got = f.format(value);
    // QString's comparison treats null and empty as equal, so without this check an empty result
    // would pass for a null one.
    QCOMPARE(got.isNull(), text.isNull());
    QCOMPARE(got, text);
}

void TestNumberFormatter::trailingZeros()
{
    NumberFormatter f;
    f.setFractionalDigits(2);
    f.setTrailingZeros(true);
    QCOMPARE(f.format(Value(20)), QStringLiteral("20.00"));
    QCOMPARE(f.format(Value(1433.1)), QStringLiteral("1,433.10"));
    // Trailing zeros stay on here, so only the comma disappears between the two results.
    f.setUseGrouping(false);
    QCOMPARE(f.format(Value(1433.1)), QStringLiteral("1433.10"));
}

void TestNumberFormatter::propertiesByName()
{
    NumberFormatter f;
    QVERIFY(f.set(QStringLiteral("fractionalDigits"), Value(1)));
    QCOMPARE(f.get(QStringLiteral("fractionalDigits")).toInt32(), 1);
    // 18.46 at one digit gives 18.5, proof that the value set by name reaches the formatting.
    QCOMPARE(f.format(Value(18.46)), QStringLiteral("18.5"));
    QCOMPARE(f.get(QStringLiteral("locale")).toString(), QStringLiteral("en"));
    QCOMPARE(NumberFormatter::staticClass()->name(), QStringLiteral("spark.formatters.NumberFormatter"));
}

QTEST_APPLESS_MAIN(TestNumberFormatter)
#include "tst_numberformatter.moc"
