/*
 * Pins down how values convert between numbers, text, booleans, integers and objects, then how
 * objects, classes and trace output behave around them. Most conversions are table tests, where a
 * _data() function fills the rows and its partner runs once per row, going through the free
 * functions, the Value methods or both. The later tests cover lifetime and lookup: tracked
 * objects, dynamic properties, domains with a parent, and factories whose instances are counted
 * through Counted::alive. That counter is shared by all rows, so each row must bring it back to
 * zero.
 */
#include "platform/core/Class.h"
#include "platform/core/Object.h"
#include "platform/core/Trace.h"
#include "platform/core/Value.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace platform;

namespace {
// Counts its living instances: what a factory made and nobody took must be gone.
class Counted : public Object {
public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static inline int alive = 0;
};
} // namespace

class TestValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberText_data();
    void numberText();
    void textToNumber_data();
    void textToNumber();
    void int32_data();
    void int32();
    void strictEquality();
    void textForms();
    void coercion();
    void trackedObjectReadsNullOnceGone();
    void dynamicAndClosedObjects();
    void domainLookup();
    void factoriesHandOverOrFree_data();
    void factoriesHandOverOrFree();
    void traceCapture();
};

void TestValue::numberText_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    // Numbers from 1e-6 up to just below 1e21 are written without an exponent; beyond either end
    // the exponent form is used, with a plus sign when it is positive.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("integer") << 2617.0 << "2617";
    QTest::newRow("negative") << -12.5 << "-12.5";
    // The sum is not the double nearest to 0.3, and 17 digits are needed to tell the two apart,
    // while 0.1 needs just one.
    QTest::newRow("shortest digits") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("tenth") << 0.1 << "0.1";
    // The nearest double is 999999999999999868928. The text holds only the digits needed to find
    // it again, padded with zeros, so it ends in 900000.
    QTest::newRow("just below 1e21") << 999999999999999900000.0 << "999999999999999900000";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("1.5e21") << 1.5e21 << "1.5e+21";
    QTest::newRow("1e-6 stays plain") << 1e-6 << "0.000001";
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("1.25e-7") << 1.25e-7 << "1.25e-7";
    QTest::newRow("max") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    QTest::newRow("min subnormal") << 5e-324 << "5e-324";
    QTest::newRow("NaN") << nan << "NaN";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
}

void TestValue::numberText()
{
    QFETCH(double, number);
    QFETCH(QString, text);
    // The free function and the Value method must give the same text.
    QCOMPARE(numberToString(number), text);
    QCOMPARE(Value(number).toString(), text);
}

void TestValue::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Empty or blank text is zero, not NaN. Otherwise the whole text, less its outer blanks, must
    // be a number: "12abc" is NaN, not 12.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blank") << "  \t\n" << 0.0;
    QTest::newRow("integer") << "2617" << 2617.0;
    QTest::newRow("blanks around") << " 13.1 " << 13.1;
    QTest::newRow("sign and fraction") << "-0.5" << -0.5;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    // Too large a number becomes infinity and too small a one becomes 0, so neither counts as
    // unreadable text.
    QTest::newRow("overflow") << "1e400" << inf;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("infinity") << "-Infinity" << -inf;
    QTest::newRow("hex") << "0x1A" << 26.0;
    QTest::newRow("comma decimal") << "12,5" << nan;
    QTest::newRow("word") << "abc" << nan;
    QTest::newRow("trailing junk") << "12abc" << nan;
    QTest::newRow("lone sign") << "-" << nan;
    QTest::newRow("lone point") << "." << nan;
    QTest::newRow("exponent without digits") << "1e" << nan;
    QTest::newRow("inner blank") << "1 2" << nan;
    // A sign is accepted before a decimal number but not before a hex one, so 0x1A is 26 and -0x10
    // is NaN.
    QTest::newRow("signed hex") << "-0x10" << nan;
    QTest::newRow("no-break space") << QString(QChar(0xA0)) + "4" << 4.0;
}

void TestValue::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    double got = stringToNumber(text);
    // NaN is not equal to itself, so it is tested by kind before the ordinary comparison.
    if (std::isnan(number))
        QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
    else
        QCOMPARE(got, number);
    QCOMPARE(std::isnan(Value(text).toNumber()), std::isnan(number));
}

void TestValue::int32_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("expected");
    QTest::newRow("truncates toward zero") << -3.9 << -3;
    QTest::newRow("positive fraction") << 3.9 << 3;
    // 2^31 is one past the largest int, and taking away 2^32 leaves -2^31. The expected value is
    // written as a subtraction because 2147483648 does not fit an int literal.
    QTest::newRow("2^31 wraps") << 2147483648.0 << int(-2147483647 - 1);
    // Only the remainder modulo 2^32 is kept: 4294967301 - 4294967296 = 5.
    QTest::newRow("2^32 + 5") << 4294967301.0 << 5;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 0;
}

void TestValue::int32()
{
    QFETCH(double, number);
    QFETCH(int, expected);
    QCOMPARE(Value(number).toInt32(), expected);
}

void TestValue::strictEquality()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!Value(nan).strictEquals(Value(nan)));
    QVERIFY(Value(0.0).strictEquals(Value(-0.0)));
    QVERIFY(!Value(1).strictEquals(Value("1")));
    // An empty QString is still text, while a default-built one turns into the null value, as the
    // check two lines below shows. Code that passes texts on must keep the two apart.
    QVERIFY(!Value(QString("")).strictEquals(Value::null()));
    QVERIFY(!Value::null().strictEquals(Value::undefined()));
    QVERIFY(Value(QString()).isNull());
    // Two objects with the same content, to show that objects are equal by identity and not by
    // their properties.
    auto a = DynamicObject::make({{"k", 1}});
    auto b = DynamicObject::make({{"k", 1}});
    QVERIFY(Value(a).strictEquals(Value(a)));
    QVERIFY(!Value(a).strictEquals(Value(b)));
}

void TestValue::textForms()
{
    QCOMPARE(Value().toString(), QString("undefined"));
    QCOMPARE(Value::null().toString(), QString("null"));
    QCOMPARE(Value(true).toString(), QString("true"));
    auto arr = Array::make({Value(1), Value("a b"), Value::null(), Value(2.5)});
    // A null item leaves an empty piece between the commas, although null on its own reads "null".
    QCOMPARE(Value(arr).toString(), QString("1,a b,,2.5"));
    // The array becomes the text "7" first and that text is then read as a number, which is why a
    // single item works.
    QCOMPARE(Value(Array::make({Value(7)})).toNumber(), 7.0);
    QCOMPARE(Value(DynamicObject::make()).toString(), QString("[object Object]"));
    QVERIFY(!Value(QString("")).toBoolean());
    // Text is true when it is not empty; its numeric meaning plays no part.
    QVERIFY(Value(QString("0")).toBoolean());
    QVERIFY(!Value(std::numeric_limits<double>::quiet_NaN()).toBoolean());
}

void TestValue::coercion()
{
    bool ok = false;
    QCOMPARE(coerce(Value(12.0), PropType::String, &ok).toString(), QString("12"));
    QVERIFY(ok);
    // Null stays null when text is wanted and does not become the text "null".
    QVERIFY(coerce(Value::null(), PropType::String, &ok).isNull());
    QCOMPARE(coerce(Value(true), PropType::Number).toNumber(), 1.0);
    QCOMPARE(coerce(Value::null(), PropType::Number).toNumber(), 0.0);
    QCOMPARE(coerce(Value("12.7"), PropType::Int).toInt32(), 12);
    QCOMPARE(coerce(Value(""), PropType::Boolean).toBoolean(), false);
    QCOMPARE(coerce(Value("x"), PropType::Boolean).toBoolean(), true);
    // Text is not parsed into a list, so the conversion reports failure, while null is accepted
    // for an array and stays null.
    coerce(Value("[1,2]"), PropType::Array, &ok);
    QVERIFY(!ok);
    QVERIFY(coerce(Value::null(), PropType::Array, &ok).isNull());
    QVERIFY(ok);
}

void TestValue::trackedObjectReadsNullOnceGone()
{
    // Has two bases, and qobject() gives access to the QObject side, whose destruction can be
    // observed.
    struct Tracked : QObject, Object {
        QObject* qobject() override { return this; }
    };
    auto* t = new Tracked;
    Value v = Value::tracked(t);
    QVERIFY(v.isObject());
    // The Object part need not start at the address of the whole, so the pointer is cast to the
    // same base before comparing.
    QCOMPARE(v.asObject(), static_cast<Object*>(t));
    // The value does not own the object: the test deletes it, and the value then reads as null
    // instead of keeping a dangling pointer.
    delete t;
    QVERIFY(v.isNull());
    QCOMPARE(v.asObject(), nullptr);
}

void TestValue::dynamicAndClosedObjects()
{
    auto o = DynamicObject::make({{"targa", "RM"}, {"provincia", "Roma"}});
    // Keys come back in insertion order; sorted, provincia would be first.
    QCOMPARE(o->keys(), QStringList({"targa", "provincia"}));
    QCOMPARE(Value(o).get("targa").toString(), QString("RM"));
    QVERIFY(Value(o).get("missing").isUndefined());
    Object closed;
    // A plain Object has no dynamic properties, so setting an unknown name returns false.
    QVERIFY(!closed.set("anything", Value(1)));
}

void TestValue::domainLookup()
{
    ApplicationDomain parent;
    ApplicationDomain child(&parent);
    Class base("spark.components.View");
    Class derived("views.Login", &base, [] { return std::make_unique<Object>(); });
    parent.registerClass(&base);
    child.registerClass(&derived);
    // The child finds its own class here and, further down, reaches the parent's class through the
    // parent link.
    QCOMPARE(child.getDefinition("views.Login"), &derived);
    // Only the full name finds a class.
    QCOMPARE(child.getDefinition("Login"), nullptr);
    QCOMPARE(child.getDefinition("spark.components.View"), &base);
    QCOMPARE(parent.getDefinition("Login"), nullptr);
    QVERIFY(derived.isSubclassOf(&base));
    QVERIFY(derived.isSubclassOf(QString("spark.components.View")));
    QVERIFY(!base.isSubclassOf(&derived));
    std::unique_ptr<Object> made(derived.create());
    QVERIFY(made);
    // The text form shows only the part of the name after the last dot.
    QCOMPARE(Value(&derived).toString(), QString("[class Login]"));
}

void TestValue::factoriesHandOverOrFree_data()
{
    QTest::addColumn<QString>("as");
    QTest::addColumn<bool>("made");
    QTest::newRow("shared, its own class") << "shared Counted" << true;
    QTest::newRow("shared, a base") << "shared Object" << true;
    QTest::newRow("shared, a class it is not") << "shared DynamicObject" << false;
    QTest::newRow("owned, its own class") << "owned Counted" << true;
    QTest::newRow("owned, a class it is not") << "owned Array" << false;
}

void TestValue::factoriesHandOverOrFree()
{
    QFETCH(QString, as);
    QFETCH(bool, made);
    const Class counted("Counted", nullptr, [] { return std::make_unique<Counted>(); });
    QCOMPARE(Counted::alive, 0);
    {
        std::shared_ptr<Object> shared;
        std::unique_ptr<Object> owned;
        if (as == "shared Counted")
            shared = counted.createShared<Counted>();
        else if (as == "shared Object")
            shared = counted.createShared<Object>();
        else if (as == "shared DynamicObject")
            shared = counted.createShared<DynamicObject>();
        else if (as == "owned Counted")
            owned = counted.createAs<Counted>();
        else
            owned = counted.createAs<Array>();
        // At most one holder is filled per row, so either one being set means the factory handed
        // over an instance.
        QCOMPARE(bool(shared || owned), made);
        // A failed cast has freed the instance at once; a taken one lives with its holder.
        QCOMPARE(Counted::alive, made ? 1 : 0);
    }
    QCOMPARE(Counted::alive, 0);
}

void TestValue::traceCapture()
{
    // Must exist before the trace calls it is to collect. A Value is captured in its text form, so
    // the number 3 becomes "3".
    TraceCapture capture;
    trace("Nuovo progetto");
    trace(Value(3));
    QCOMPARE(capture.lines(), QStringList({"Nuovo progetto", "3"}));
}

QTEST_APPLESS_MAIN(TestValue)
#include "tst_value.moc"
