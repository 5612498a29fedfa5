/*
 * Runs JSON::parse on small texts and checks both the value it returns and the flag it sets
 * through its second argument. The data methods fill tables that the test functions of the same
 * name read one row at a time: accepted scalars, refused texts and repeated object keys. Qt's own
 * JSON reader serves as the reference for some of the values and for an array's length. The class
 * has no fields, so no test function depends on another having run first.
 */
#include "platform/core/Object.h"
#include "platform/net/JSON.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

using namespace platform;

class TestJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scalars_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("textForm");
        QTest::newRow("null") << QByteArray("null") << "null" << "null";
        QTest::newRow("true") << QByteArray(" true ") << "boolean" << "true";
        QTest::newRow("false") << QByteArray("false") << "boolean" << "false";
        QTest::newRow("integer") << QByteArray("1582") << "number" << "1582";
        QTest::newRow("negative fraction") << QByteArray("-12.5") << "number" << "-12.5";
        QTest::newRow("exponent") << QByteArray("1E3") << "number" << "1000";
        // 1e400 is valid grammar but beyond the range of a double, so it must parse as Infinity
        // and leave the flag true rather than count as malformed.
        QTest::newRow("huge") << QByteArray("1e400") << "number" << "Infinity";
        // Too small for a double, the number collapses to zero. The sign must not show in the
        // text, which is "0" and not "-0".
        QTest::newRow("tiny") << QByteArray("-1e-400") << "number" << "0";
        QTest::newRow("string") << QByteArray("\"AGLI\xC3\x88\"") << "string" << QString::fromUtf8("AGLIÈ");
        QTest::newRow("escapes") << QByteArray("\"a\\\"b\\\\c\\/d\\n\\u00e8\\ud83d\\ude00\"") << "string"
                                 << QString::fromUtf8("a\"b\\c/d\nè😀");
        QTest::newRow("empty string") << QByteArray("\"\"") << "string" << "";
    }
    void scalars()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, type);
        QFETCH(QString, textForm);
        bool ok = false;
        Value v = JSON::parse(text, &ok);
        QVERIFY(ok);
        // The text comparison below cannot tell the value null from a string holding "null", so
        // the kind is checked first, by the predicate that matches the row.
        if (type == "null") QVERIFY(v.isNull());
        if (type == "boolean") QVERIFY(v.isBoolean());
        if (type == "number") QVERIFY(v.isNumber());
        if (type == "string") QVERIFY(v.isString());
        QCOMPARE(v.toString(), textForm);
    }

    void emptyStringIsNotNull()
    {
        Value v = JSON::parse(QByteArray("{\"a\":\"\"}"));
        Value a = v.get("a");
        QVERIFY(a.isString());
        // QString compares a null string equal to an empty one, so only isNull() can show that the
        // empty text survived as a real string.
        QVERIFY(!a.toStringOrNull().isNull());
        QVERIFY(JSON::parse(QByteArray("[\"\\n\"]")).get("0").isString());
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("blank") << QByteArray("  ");
        QTest::newRow("html") << QByteArray("<html>error</html>");
        QTest::newRow("trailing comma") << QByteArray("[1,]");
        QTest::newRow("unclosed") << QByteArray("[1");
        QTest::newRow("two values") << QByteArray("[1] [2]");
        QTest::newRow("leading zero") << QByteArray("01");
        QTest::newRow("bare fraction") << QByteArray("1.");
        QTest::newRow("plus sign") << QByteArray("+1");
        QTest::newRow("single quotes") << QByteArray("['a']");
        // The C++ compiler turns \t into a raw tab byte, which JSON forbids inside a string unless
        // it is escaped.
        QTest::newRow("control char") << QByteArray("[\"a\tb\"]");
        QTest::newRow("bad escape") << QByteArray("[\"\\x\"]");
        QTest::newRow("short unicode") << QByteArray("[\"\\u12\"]");
        QTest::newRow("key not string") << QByteArray("{a:1}");
        QTest::newRow("NaN") << QByteArray("NaN");
        // The brackets balance, so the nesting depth of 600 is the one thing that can make this
        // text fail.
        QTest::newRow("too deep") << QByteArray(600, '[') + QByteArray(600, ']');
    }
    void malformed()
    {
        QFETCH(QByteArray, text);
        // Starts as true, the opposite of the expected result, so the test fails if parse leaves
        // the flag untouched.
        bool ok = true;
        Value v = JSON::parse(text, &ok);
        QVERIFY(!ok);
        QVERIFY(v.isUndefined());
    }

    void arraysAndObjects()
    {
        bool ok = false;
        // The object repeats "z" with other keys in between, which shows its place in the key
        // order apart from its value: first place, but value 2.
        Value v = JSON::parse(QByteArray("[{\"z\":1,\"a\":[true,null],\"m\":\"x\",\"z\":2}, 3]"), &ok);
        QVERIFY(ok);
        auto array = v.asSharedOf<Array>();
        QVERIFY(array);
        QCOMPARE(array->length(), 2);
        auto object = array->items[0].asSharedOf<DynamicObject>();
        QVERIFY(object);
        // Document order; a repeated key keeps its place and takes the last value.
        QCOMPARE(object->keys(), (QStringList{"z", "a", "m"}));
        QCOMPARE(object->get("z").toNumber(), 2.0);
        QCOMPARE(object->get("a").asSharedOf<Array>()->length(), 2);
        QVERIFY(object->get("a").asSharedOf<Array>()->items[1].isNull());
    }

    void repeatedKeys_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("valueOfA");
        QTest::newRow("plain") << QByteArray("{\"a\":1,\"b\":2,\"a\":3}") << QStringList{"a", "b"} << "3";
        QTest::newRow("escaped then plain") << QByteArray("{\"\\u0061\":1,\"a\":2}") << QStringList{"a"} << "2";
        QTest::newRow("plain then escaped") << QByteArray("{\"a\":1,\"\\u0061\":2}") << QStringList{"a"} << "2";
        // This object has no key "a", so the expected text is left empty and the direct lookup is
        // skipped. The comparison with Qt still checks the value 2.
        QTest::newRow("long keys") << QByteArray("{\"" + QByteArray(40, 'a') + "\":1,\"" + QByteArray(40, 'a') + "\":2}")
                                   << QStringList{QString(40, 'a')} << "";
        QTest::newRow("empty key") << QByteArray("{\"\":1,\"\":2,\"a\":4}") << QStringList{"", "a"} << "4";
        QTest::newRow("three times") << QByteArray("{\"a\":1,\"a\":2,\"a\":3}") << QStringList{"a"} << "3";
        // Repeats a key in both the outer and the inner object, so the parser must keep the keys
        // of the two levels apart while it reads the second value of "a".
        QTest::newRow("value an object") << QByteArray("{\"a\":1,\"b\":2,\"a\":{\"a\":5,\"a\":6}}")
                                         << QStringList{"a", "b"} << "[object Object]";
        // Past the keys an object compares one by one: the first key repeated last, and
        // each of many keys repeated in reverse order.
        QByteArray many = "{\"a\":0";
        QStringList manyKeys{"a"};
        for (int i = 0; i < 40; ++i) {
            many += ",\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i);
            manyKeys << "k" + QString::number(i);
        }
        // The text in many has no closing brace, so that each row can append its own repeated keys
        // before closing the object.
        QTest::newRow("first key repeated after many") << many + ",\"a\":7}" << manyKeys << "7";
        QByteArray reversed = many;
        for (int i = 39; i >= 0; --i)
            reversed += ",\"k" + QByteArray::number(i) + "\":-" + QByteArray::number(i);
        QTest::newRow("many keys repeated") << reversed + ",\"a\":8}" << manyKeys << "8";
        // Interleaves a repeated 60-letter key with repeats of "k3" and "a". The long key is new,
        // so it comes last in the order, while the others keep their early places.
        QTest::newRow("long key repeated after many")
            << many + ",\"" + QByteArray(60, 'x') + "\":1,\"k3\":9,\"" + QByteArray(60, 'x') + "\":2,\"a\":3}"
            << manyKeys + QStringList{QString(60, 'x')} << "3";
    }
    void repeatedKeys()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, keys);
        QFETCH(QString, valueOfA);
        // Twice: the second time the keys come from the shared texts.
        for (int round = 0; round < 2; ++round) {
            bool ok = false;
            auto object = JSON::parse(text, &ok).asSharedOf<DynamicObject>();
            QVERIFY(ok && object);
            QCOMPARE(object->keys(), keys);
            if (!valueOfA.isEmpty())
                QCOMPARE(object->get("a").toString(), valueOfA);
            // Every other key holds its last value too, as Qt's reader reads it.
            const QJsonObject qt = QJsonDocument::fromJson(text).object();
            for (const QString& key : keys)
                if (!qt.value(key).isObject())
                    QCOMPARE(object->get(key).toString(), qt.value(key).toVariant().toString());
        }
    }

    void sameStructureAsQt()
    {
        const QByteArray text = "[{\"comune\":\"ROMA\",\"id\":7,\"x\":[1.5,\"b\",{}]},{\"comune\":\"SANT'ORESTE\"}]";
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
        QCOMPARE(err.error, QJsonParseError::NoError);
        Value v = JSON::parse(text);
        QCOMPARE(v.asSharedOf<Array>()->length(), int(doc.array().size()));
        QCOMPARE(v.get("1").get("comune").toString(), doc.array()[1].toObject()["comune"].toString());
        QCOMPARE(v.get("0").get("x").get("0").toNumber(), 1.5);
    }

    void textAndBytesAgree()
    {
        const QString text = QString::fromUtf8("[\"CITTÀ\", {\"k\": \"ü\"}]");
        Value a = JSON::parse(text);
        Value b = JSON::parse(text.toUtf8());
        QCOMPARE(a.get("0").toString(), b.get("0").toString());
        QCOMPARE(a.get("1").get("k").toString(), QString::fromUtf8("ü"));
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
