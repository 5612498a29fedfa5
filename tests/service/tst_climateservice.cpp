// The climate-data service over real HTTP on loopback: the three requests, the encodings the app's
// client sends, and what the service does with requests no client of ours would send.
#include "service/ClimateService.h"
#include "tipi/Type_CLIMA.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a test keeps of one reply, filled in by get() and raw(). A status of 0 means that no usable
// reply came in, so a timeout shows up as a failed status comparison.
struct HttpResult
{
    int status = 0;
    QByteArray contentType;
    QByteArray allow;
    QByteArray body;
    // A body that is not a JSON array also comes back as an empty array here. Tests expecting an
    // empty list therefore check isArray() on the body as well.
    QJsonArray json() const { return QJsonDocument::fromJson(body).array(); }
};

// One request through the network stack the app itself uses.
HttpResult get(QNetworkAccessManager& nam, const QUrl& url)
{
    // The reply finishes only while the event loop turns, and done.wait() turns it. The
    // isFinished() test avoids waiting the full 5 seconds for a signal that was emitted before the
    // spy existed.
    QNetworkReply* reply = nam.get(QNetworkRequest(url));
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        done.wait(5000);
    HttpResult r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.contentType = reply->rawHeader("Content-Type");
    r.allow = reply->rawHeader("Allow");
    // Headers and body are copied out before deleteLater(), since the reply belongs to the caller
    // and nothing else here releases it.
    r.body = reply->readAll();
    reply->deleteLater();
    return r;
}

// One request written byte for byte, for targets QUrl would tidy up on the way out. The service
// runs on this thread, so the wait keeps the event loop turning.
HttpResult raw(quint16 port, const QByteArray& method, const QByteArray& target)
{
    QTcpSocket s;
    QByteArray in;
    qsizetype headerEnd = -1;
    // Both stay at -1 until the blank line that ends the headers has arrived. From then on length
    // is the number of body bytes to wait for.
    qsizetype length = -1;
    QObject::connect(&s, &QTcpSocket::readyRead, [&] {
        in += s.readAll();
        // The head is examined once, on the read that completes it. Later reads only append to the
        // buffer, so a reply split over several packets gives the same result as one in a single
        // piece.
        if (headerEnd < 0) {
            headerEnd = in.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                static const QRegularExpression cl(QStringLiteral("\r\ncontent-length:\\s*(\\d+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
                // Keeping two bytes past headerEnd leaves the last header its line break. The
                // pattern starts with a line break, so it matches only at the start of a header
                // line.
                const auto m = cl.match(QString::fromLatin1(in.left(headerEnd + 2)));
                // A reply to HEAD may announce the length of the body GET would carry, and waiting
                // for those bytes would run into the timeout. A reply without Content-Length also
                // counts as length 0.
                length = m.hasMatch() && method != "HEAD" ? m.captured(1).toLongLong() : 0;
            }
        }
    });
    s.connectToHost(QHostAddress::LocalHost, port);
    // The socket queues what is written while it is still connecting, so there is no separate wait
    // for the connection. The target goes out untouched, which is what lets tests send a stray '%'
    // or dot segments.
    s.write(method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    (void)QTest::qWaitFor([&] { return headerEnd >= 0 && in.size() >= headerEnd + 4 + length; }, 5000);
    if (method == "HEAD")
        QTest::qWait(50);  // anything past the head would be a body
    HttpResult r;
    if (headerEnd < 0)
        return r;
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() removes from the header
    // values. For "HTTP/1.1 200 OK" the second word gives 200.
    const QList<QByteArray> lines = in.left(headerEnd).split('\n');
    r.status = lines.value(0).split(' ').value(1).toInt();
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray key = line.left(colon).trimmed().toLower();
        if (key == "content-type")
            r.contentType = line.mid(colon + 1).trimmed();
        else if (key == "allow")
            r.allow = line.mid(colon + 1).trimmed();
    }
    // The 4 skips the blank line. For HEAD everything after it is taken, so a body sent by mistake
    // ends up in r.body and fails the comparison with an empty array.
    r.body = in.mid(headerEnd + 4, method == "HEAD" ? -1 : length);
    return r;
}

// Collects one field from each object, in reply order, so comparing the result also checks the
// order. An object without the key adds an empty string.
QStringList names(const QJsonArray& a, const QString& key)
{
    QStringList out;
    for (const QJsonValue& v : a)
        out << v.toObject().value(key).toString();
    return out;
}

// A full set of tables in a folder of its own: Roma's row of the table of capitals, and two of
// its municipalities.
bool writeFullSet(const QTemporaryDir& dir)
{
    QFile capitals(service::ClimateData::sampleDir() + QStringLiteral("/province-climate-capitals.csv"));
    if (!capitals.open(QIODevice::ReadOnly))
        return false;
    QByteArray table = capitals.readLine();
    while (!capitals.atEnd()) {
        const QByteArray line = capitals.readLine();
        if (line.startsWith("RM,"))
            table += line;
    }
    // Returns true only if the file took every byte. The QFile closes on leaving the lambda, so
    // the content is on disk before a program is started on the folder.
    auto write = [&](const char* name, const QByteArray& content) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    };
    return write("province-climate-capitals.csv", table)
        && write("dpr412-comuni-110.csv", "sigla,z,gr-g,alt,comune\nRM,D,1415,20,ROMA\nRM,D,1580,235,TIVOLI\n");
}

// These two are shared by the expected list of municipalities and the encoding tests because they
// contain the characters that need escaping: blanks and an apostrophe.
const QString rocca = QStringLiteral("ROCCA DI PAPA");
const QString santAngelo = QStringLiteral("SANT'ANGELO ROMANO");

} // namespace

// One service runs inside the test process for all tests and on the same thread, so it answers
// only while a test turns the event loop. The program tests start the executable as a separate
// process instead, and can use blocking waits on it.
class TestClimateService : public QObject
{
    Q_OBJECT

    std::unique_ptr<service::ClimateService> m_service;
    QNetworkAccessManager m_nam;
    // The port the system gave the shared service. The _data functions may use it too, since
    // QtTest calls initTestCase() before them.
    quint16 m_port = 0;
    // Filled once by writeFullSet() and removed with the test object. It has to outlive
    // program_data(), which only hands its path to the rows.
    QTemporaryDir m_fullSet;

    // Builds the address as encoded bytes and parses it strictly, so the escapes reach the wire as
    // written. An empty key gives no query at all, while a key with an empty value gives
    // "?targa=", a case the service has to answer too.
    QUrl url(const QString& script, const QString& key = {}, const QString& value = {}) const
    {
        QByteArray text = "http://127.0.0.1:" + QByteArray::number(m_port) + "/TOLVOnline/" + script.toUtf8();
        if (!key.isEmpty())
            text += '?' + key.toUtf8() + '=' + QUrl::toPercentEncoding(value);
        return QUrl::fromEncoded(text, QUrl::StrictMode);
    }

private Q_SLOTS:
    // If a check fails here, QtTest skips the test functions, so they can rely on a running
    // service, its port and the filled folder.
    void initTestCase()
    {
        QString error;
        service::ClimateData data = service::ClimateData::sample(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_service = std::make_unique<service::ClimateService>(std::move(data));
        m_port = m_service->listen();
        QVERIFY(m_port != 0);
        QCOMPARE(m_service->port(), m_port);
        QVERIFY(writeFullSet(m_fullSet));
    }

    void provinces()
    {
        const HttpResult r = get(m_nam, url(QStringLiteral("elencoprovince.php")));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.contentType, QByteArray("application/json; charset=utf-8"));
        // The sample holds a single province, so the whole reply is compared. The order of keys
        // inside an object does not matter to this comparison.
        QCOMPARE(r.json(), (QJsonArray{QJsonObject{{"provincia", "Roma"}, {"targa", "RM"}}}));
    }

    // A code that matches nothing is a valid question with an empty answer: status 200 and "[]",
    // not an error. Codes are compared exactly, hence no result for "rm".
    void comuni_data()
    {
        QTest::addColumn<QString>("targa");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("RM, table order") << "RM"
                                         << QStringList{"CIAMPINO", "CIVITAVECCHIA", "FIUMICINO", "FRASCATI",
                                                        rocca, "ROMA", santAngelo, "TIVOLI"};
        QTest::newRow("unknown") << "XX" << QStringList{};
        QTest::newRow("lower case is another code") << "rm" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("a municipality name") << "ROMA" << QStringList{};
    }
    void comuni()
    {
        QFETCH(QString, targa);
        QFETCH(QStringList, expected);
        const HttpResult r = get(m_nam, url(QStringLiteral("elencocomuni.php"), QStringLiteral("targa"), targa));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.contentType, QByteArray("application/json; charset=utf-8"));
        QVERIFY(QJsonDocument::fromJson(r.body).isArray());
        QCOMPARE(names(r.json(), QStringLiteral("comune")), expected);
        // Each entry may carry the name and nothing else, so an extra field added to this list
        // makes the test fail.
        for (const QJsonValue& v : r.json())
            QCOMPARE(v.toObject().keys(), QStringList{QStringLiteral("comune")});
    }

    void datiRoma()
    {
        const HttpResult r = get(m_nam, url(QStringLiteral("daticomune.php"), QStringLiteral("comune"), "ROMA"));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.contentType, QByteArray("application/json; charset=utf-8"));
        // The two monthly series are strings holding a bracketed list, so one decimal and the ", "
        // separator are part of what is checked. The id 6 agrees with ROMA's place in the RM list,
        // counted from 1. The 109 m are the difference between 129 and 20, the two altitudes in
        // the reply.
        const QJsonObject expected{
            {"id", 6},
            {"comune", "ROMA"},
            {"provincia", "Roma"},
            {"targa", "RM"},
            {"zona", "D"},
            {"gradi", 1415},
            {"altitudinecomune", 20},
            {"altitudineprovincia", 129},
            {"gradiente", 147},
            {"latitudine", 41.8},
            {"longitudine", 12.55},
            {"tempmedia", "[17.0, 12.4, 8.5, 7.5, 8.0, 10.7, 13.6, 18.0, 22.5, 25.1, 25.4, 21.0]"},
            // The station's relative humidity at Roma's temperature, 109 m below it.
            {"pressmedia", "[1501.8, 1176.9, 900.4, 826.2, 806.2, 953.8, 1149.9, 1491.1, 1863.3, 2106.7, 2171.5, 1797.3]"},
        };
        QCOMPARE(r.json(), QJsonArray{expected});
    }

    // The names the app's client sends percent-encoded, as they arrive on the wire.
    void encodedNames_data()
    {
        QTest::addColumn<QString>("comune");
        QTest::addColumn<QString>("wire");
        QTest::newRow("blanks") << rocca << "comune=ROCCA%20DI%20PAPA";
        QTest::newRow("apostrophe and blank") << santAngelo << "comune=SANT%27ANGELO%20ROMANO";
    }
    void encodedNames()
    {
        QFETCH(QString, comune);
        QFETCH(QString, wire);
        // The signal carries the path, the query as received and the status. Comparing the second
        // argument with the wire column proves the escapes arrived undecoded, while the name in
        // the reply proves the service decoded them for its lookup.
        QSignalSpy served(m_service.get(), &service::ClimateService::requestServed);
        const HttpResult r = get(m_nam, url(QStringLiteral("daticomune.php"), QStringLiteral("comune"), comune));
        QCOMPARE(served.size(), 1);
        QCOMPARE(served.at(0).at(0).toString(), QStringLiteral("/TOLVOnline/daticomune.php"));
        QCOMPARE(served.at(0).at(1).toString(), wire);
        QCOMPARE(served.at(0).at(2).toInt(), 200);
        QCOMPARE(r.status, 200);
        QCOMPARE(names(r.json(), QStringLiteral("comune")), QStringList{comune});
    }

    // Accented letters travel as the percent-encoded UTF-8 bytes, both ways. The sample has no
    // such name, so this runs a service of its own over a small fixture.
    void accentedNames()
    {
        QTemporaryDir dir;
        auto write = [&](const char* name, const QByteArray& content) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
        };
        QByteArray months = "targa,mese,t_media,p_vapore\n";
        // Twelve equal rows give the province a complete year. The values do not matter here,
        // since only names are checked.
        for (int m = 1; m <= 12; ++m)
            months += "TO," + QByteArray::number(m) + ",10,1000\n";
        QVERIFY(write("province.csv", "targa,provincia,altitudine,latitudine,longitudine,gradiente\n"
                                      "TO,Torino,239,45.07,7.68,178\n"));
        QVERIFY(write("mensili.csv", months));
        QVERIFY(write("comuni.csv", "pr,z,gr-g,alt,comune\nTO,E,2617,315,AGLI\xC3\x88\nTO,E,2870,344,CIRI\xC3\x88\n"));
        service::ClimateData data;
        QString error;
        QVERIFY2(data.loadSampleDir(dir.path(), &error), qPrintable(error));
        // This second service listens on a port of its own beside the shared one. It too runs on
        // the test thread, so raw() and get() keep it going while they wait.
        service::ClimateService torino(std::move(data));
        const quint16 port = torino.listen();
        QVERIFY(port);

        const HttpResult list = raw(port, "GET", "/TOLVOnline/elencocomuni.php?targa=TO");
        QCOMPARE(list.status, 200);
        // È is U+00C8, in UTF-8 the two bytes C3 88. The raw body is searched because the JSON
        // parser would turn an escape into the same letter and hide the difference.
        QVERIFY(list.body.contains("\"AGLI\xC3\x88\""));  // UTF-8 in the body, not \u escapes
        QCOMPARE(names(list.json(), "comune"), (QStringList{QStringLiteral("AGLIÈ"), QStringLiteral("CIRIÈ")}));

        QSignalSpy served(&torino, &service::ClimateService::requestServed);
        const QUrl target = QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(port)
                                              + "/TOLVOnline/daticomune.php?comune="
                                              + QUrl::toPercentEncoding(QStringLiteral("AGLIÈ")));
        const HttpResult r = get(m_nam, target);
        QCOMPARE(served.size(), 1);
        QCOMPARE(served.at(0).at(1).toString(), QStringLiteral("comune=AGLI%C3%88"));
        QCOMPARE(r.status, 200);
        QCOMPARE(names(r.json(), "comune"), QStringList{QStringLiteral("AGLIÈ")});
        QCOMPARE(names(r.json(), "provincia"), QStringList{"Torino"});
    }

    // Every reply of the sample carries only names the app's climate record can be written by,
    // and all of those its calculations need.
    void datiKeysAreDeclared()
    {
        // The record serves only for its property table. A key needs an entry there with a setter,
        // otherwise the app could not store the value.
        tipi::Type_CLIMA record;
        const platform::PropertyTable& table = record.propertyTable();
        const QStringList needed{"tempmedia", "pressmedia", "altitudinecomune", "altitudineprovincia",
                                 "gradiente", "latitudine", "zona", "gradi"};
        const QJsonArray list = get(m_nam, url(QStringLiteral("elencocomuni.php"), "targa", "RM")).json();
        QCOMPARE(list.size(), 8);
        // Asks for the data of each name just listed, which also proves that every municipality in
        // the list can be fetched by the name shown there.
        for (const QString& comune : names(list, QStringLiteral("comune"))) {
            const QJsonArray reply = get(m_nam, url(QStringLiteral("daticomune.php"), "comune", comune)).json();
            QCOMPARE(reply.size(), 1);
            const QJsonObject o = reply.first().toObject();
            for (const QString& key : o.keys()) {
                const platform::Property* p = table.find(key);
                QVERIFY2(p && p->setter, qPrintable(comune + ": " + key));
            }
            for (const QString& key : needed)
                QVERIFY2(o.contains(key), qPrintable(comune + ": " + key));
            for (const char* key : {"tempmedia", "pressmedia"}) {
                const QString text = o.value(key).toString();
                QVERIFY(text.startsWith('[') && text.endsWith(']'));
                // Removes the two brackets and splits at the commas. The blank after each comma is
                // trimmed before the number is parsed.
                const QStringList values = text.mid(1, text.size() - 2).split(',');
                QCOMPARE(values.size(), 12);
                for (const QString& v : values) {
                    bool ok = false;
                    v.trimmed().toDouble(&ok);
                    QVERIFY(ok);
                }
            }
            // These must be JSON numbers; a number in quotes would fail isDouble().
            for (const char* key : {"id", "gradi", "altitudinecomune", "altitudineprovincia", "gradiente",
                                    "latitudine", "longitudine"})
                QVERIFY2(o.value(key).isDouble(), key);
        }
    }

    // Requests byte for byte. The service reads the query as it came, so a stray '%' is a
    // malformed value.
    void edgeCases_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        // For HEAD rows this column is not read, as edgeCases() compares those replies with GET
        // instead.
        QTest::addColumn<int>("items");  // -1: no JSON array expected

        const QByteArray dati = "/TOLVOnline/daticomune.php";
        const QByteArray comuni = "/TOLVOnline/elencocomuni.php";
        // Hides the helper get() inside this function only, where no request is sent.
        const QByteArray get = "GET";
        QTest::newRow("unknown comune") << get << dati + "?comune=PARIGI" << 200 << 0;
        QTest::newRow("empty comune") << get << dati + "?comune=" << 200 << 0;
        // A key without '=' counts as an empty value and finds nothing. Leaving the key out
        // altogether is an error, as the "missing comune" row shows.
        QTest::newRow("key without value") << get << dati + "?comune" << 200 << 0;
        QTest::newRow("plus as blank") << get << dati + "?comune=ROCCA+DI+PAPA" << 200 << 1;
        QTest::newRow("names are case-sensitive") << get << dati + "?comune=Roma" << 200 << 0;
        // Keys the script does not use are skipped, with or without a value. They must still
        // decode properly: the "malformed key" row gets 400 for "%FF=1" although ROMA follows it.
        QTest::newRow("other keys ignored") << get << comuni + "?x=1&targa=RM&y" << 200 << 8;
        QTest::newRow("stray percent") << get << dati + "?comune=%ZZ" << 400 << -1;
        QTest::newRow("percent at end") << get << dati + "?comune=ROMA%" << 400 << -1;
        // The province is an optional second condition on the data request and must match exactly.
        // Once present it counts even when empty, so "targa=" finds nothing and is not treated as
        // absent.
        QTest::newRow("with its province") << get << dati + "?comune=ROMA&targa=RM" << 200 << 1;
        QTest::newRow("province first") << get << dati + "?targa=RM&comune=ROMA" << 200 << 1;
        QTest::newRow("with another province") << get << dati + "?comune=ROMA&targa=TO" << 200 << 0;
        QTest::newRow("with an empty province") << get << dati + "?comune=ROMA&targa=" << 200 << 0;
        QTest::newRow("province in lower case") << get << dati + "?comune=ROMA&targa=rm" << 200 << 0;
        QTest::newRow("province twice") << get << dati + "?comune=ROMA&targa=RM&targa=RM" << 400 << -1;
        QTest::newRow("malformed province") << get << dati + "?comune=ROMA&targa=%FF" << 400 << -1;
        QTest::newRow("200 characters") << get << dati + "?comune=" + QByteArray(200, 'A') << 200 << 0;
        // The limit of 200 counts characters, not bytes. Here 200 letters take 1200 bytes on the
        // wire and 400 once decoded, and still pass, while 201 plain letters further down give
        // 400.
        QTest::newRow("200 letters in UTF-8") << get << dati + "?comune=" + QByteArray("%C3%88").repeated(200)
                                              << 200 << 0;
        QTest::newRow("missing targa") << get << comuni << 400 << -1;
        QTest::newRow("missing comune") << get << dati + "?targa=RM" << 400 << -1;
        QTest::newRow("repeated targa") << get << comuni + "?targa=RM&targa=RM" << 400 << -1;
        // "%74" is the letter t, so both keys read "targa". Repetition must be judged on decoded
        // keys for this row to give 400.
        QTest::newRow("repeated, one encoded") << get << comuni + "?targa=RM&%74arga=TO" << 400 << -1;
        QTest::newRow("201 characters") << get << dati + "?comune=" + QByteArray(201, 'A') << 400 << -1;
        QTest::newRow("invalid UTF-8") << get << dati + "?comune=%FF" << 400 << -1;
        // C3 opens a two-byte sequence that never completes. The next two rows are C0 AF, a longer
        // form of '/' that UTF-8 forbids, and ED A0 80, which would be the surrogate U+D800.
        QTest::newRow("truncated UTF-8") << get << dati + "?comune=AGLI%C3" << 400 << -1;
        QTest::newRow("overlong UTF-8") << get << dati + "?comune=%C0%AF" << 400 << -1;
        QTest::newRow("surrogate in UTF-8") << get << dati + "?comune=%ED%A0%80" << 400 << -1;
        // From here to "C1 control" the bytes are valid UTF-8 but decode to control characters:
        // U+000A, U+0000, U+007F and U+0085. Each is refused with 400 and not looked up as an
        // unknown name.
        QTest::newRow("line feed") << get << dati + "?comune=ROMA%0A" << 400 << -1;
        QTest::newRow("NUL") << get << dati + "?comune=ROMA%00" << 400 << -1;
        QTest::newRow("DEL") << get << dati + "?comune=%7F" << 400 << -1;
        QTest::newRow("C1 control") << get << dati + "?comune=%C2%85" << 400 << -1;
        QTest::newRow("malformed key") << get << dati + "?%FF=1&comune=ROMA" << 400 << -1;
        // Paths must match exactly, including case and the end of the path. Dot segments are not
        // resolved, so "/x/../TOLVOnline/..." is unknown even though it would lead to a known
        // script.
        QTest::newRow("unknown script") << get << QByteArray("/TOLVOnline/elenco.php") << 404 << -1;
        QTest::newRow("trailing slash") << get << QByteArray("/TOLVOnline/elencoprovince.php/") << 404 << -1;
        QTest::newRow("folder case") << get << QByteArray("/tolvonline/elencoprovince.php") << 404 << -1;
        QTest::newRow("root") << get << QByteArray("/") << 404 << -1;
        QTest::newRow("dot segments") << get << QByteArray("/x/../TOLVOnline/elencoprovince.php") << 404 << -1;
        QTest::newRow("POST") << QByteArray("POST") << QByteArray("/TOLVOnline/elencoprovince.php") << 405 << -1;
        QTest::newRow("DELETE") << QByteArray("DELETE") << dati + "?comune=ROMA" << 405 << -1;
        // The path is decided before the method: PUT to an unknown path gives 404, and 405 is kept
        // for scripts that exist.
        QTest::newRow("PUT elsewhere") << QByteArray("PUT") << QByteArray("/elsewhere") << 404 << -1;
        const QByteArray head = "HEAD";
        QTest::newRow("HEAD, provinces") << head << QByteArray("/TOLVOnline/elencoprovince.php") << 200 << 1;
        QTest::newRow("HEAD, data") << head << dati + "?comune=ROMA" << 200 << 1;
        QTest::newRow("HEAD, bad query") << head << dati + "?comune=%FF" << 400 << -1;
        QTest::newRow("HEAD elsewhere") << head << QByteArray("/elsewhere") << 404 << -1;
        // HTTP/1.1 also allows a whole address as the target. The scheme is accepted in any case,
        // and a host without a port works as well. With no path after the host the answer is 404,
        // as for "/".
        const QByteArray absolute = "http://127.0.0.1:" + QByteArray::number(m_port);
        QTest::newRow("absolute form") << get << absolute + "/TOLVOnline/elencocomuni.php?targa=RM" << 200 << 8;
        QTest::newRow("absolute form, scheme in capitals") << get << "HTTP://localhost" + dati + "?comune=ROMA" << 200 << 1;
        QTest::newRow("absolute form, elsewhere") << get << absolute + "/elsewhere" << 404 << -1;
        QTest::newRow("absolute form, no path") << get << absolute << 404 << -1;
    }
    void edgeCases()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(int, items);
        const int before = m_service->requestCount();
        const HttpResult r = raw(m_port, method, target);
        QCOMPARE(r.status, status);
        // Refused requests count too. The check stands before the extra GET of the HEAD branch,
        // which would raise the counter again.
        QCOMPARE(m_service->requestCount(), before + 1);
        if (method == "HEAD") {
            // As GET, without the body.
            QCOMPARE(r.body, QByteArray());
            // The same target is sent again as GET, so status and content type are compared with
            // the real counterpart, for error replies as well as for good ones.
            const HttpResult full = raw(m_port, "GET", target);
            QCOMPARE(r.contentType, full.contentType);
            QCOMPARE(r.status, full.status);
        } else if (items >= 0) {
            QCOMPARE(r.contentType, QByteArray("application/json; charset=utf-8"));
            QVERIFY(QJsonDocument::fromJson(r.body).isArray());
            QCOMPARE(r.json().size(), items);
        } else {
            // Errors must not look like data to a client that goes by the content type.
            QVERIFY(!r.contentType.startsWith("application/json"));
        }
        if (status == 405)
            QCOMPARE(r.allow, QByteArray("GET, HEAD"));
        // Still serving.
        QCOMPARE(get(m_nam, url(QStringLiteral("elencoprovince.php"))).status, 200);
    }

    // Connections that break the protocol or go away: the service keeps serving the others.
    void survivesBrokenConnections_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not HTTP") << QByteArray("GARBAGE\r\n\r\n");
        QTest::newRow("half a request line") << QByteArray("GET /TOLVOnline/elenco");
        QTest::newRow("headers never end") << QByteArray("GET /TOLVOnline/elencoprovince.php HTTP/1.1\r\nHost: x\r\n");
        QTest::newRow("gone before the reply")
            << QByteArray("GET /TOLVOnline/daticomune.php?comune=ROMA HTTP/1.1\r\nHost: x\r\n\r\n");
        // "zz" is not a hexadecimal chunk size, so the body breaks after a valid head.
        QTest::newRow("broken chunked body")
            << QByteArray("POST /TOLVOnline/daticomune.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n");
        // The explicit length is needed because a QByteArray built from a plain C string would
        // stop at the first NUL.
        QTest::newRow("NUL bytes") << QByteArray("GET /\0\0\0 HTTP/1.1\r\n\0\r\n\r\n", 25);
    }
    void survivesBrokenConnections()
    {
        QFETCH(QByteArray, bytes);
        {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            // Waits by turning the event loop, since the service must accept the connection on
            // this same thread.
            QVERIFY(QTest::qWaitFor([&] { return s.state() == QAbstractSocket::ConnectedState; }, 5000));
            s.write(bytes);
            QVERIFY(QTest::qWaitFor([&] { return s.bytesToWrite() == 0; }, 5000));
            QTest::qWait(20);  // let the service read it
            // abort() drops the connection at once, without an orderly close. In the "gone before
            // the reply" row the client disappears after sending a complete request.
            s.abort();
        }
        const HttpResult r = get(m_nam, url(QStringLiteral("elencocomuni.php"), "targa", "RM"));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().size(), 8);
    }

    void secondListenerOnTheSamePortFails()
    {
        service::ClimateService other(service::ClimateData::sample());
        // The shared service still holds the port. A failed listen() returns 0, and port() must
        // agree with it.
        QCOMPARE(other.listen(m_port), quint16(0));
        QCOMPARE(other.port(), quint16(0));
    }

    // The program itself: its start-up line, one log line per request, the complete table.
    void program_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("targa");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("provinces");
        const QStringList sample{"--data", service::ClimateData::sampleDir()};
        QTest::newRow("sample") << sample << "RM" << 8 << 1;
        QTest::newRow("default: every province") << QStringList{} << "TO" << 315 << 110;
        const QString dpr = service::ClimateData::sampleDir() + QStringLiteral("/dpr412-comuni-110.csv");
        // --comuni replaces the table of municipalities while the provinces still come from
        // --data: RM grows from 8 entries to 121, but the province count stays 1.
        QTest::newRow("sample, complete table") << sample + QStringList{"--comuni", dpr} << "RM" << 121 << 1;
        QTest::newRow("complete table again") << QStringList{"--comuni", dpr} << "FR" << 91 << 110;
        QTest::newRow("full set from a folder") << QStringList{"--data", m_fullSet.path()} << "RM" << 2 << 1;
    }
    void program()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, targa);
        QFETCH(int, items);
        QFETCH(int, provinces);
        QProcess p;
        // waitForReadyRead() watches the current read channel, and the program reports on standard
        // error. Without this line that output would not end the waits below.
        p.setReadChannel(QProcess::StandardError);
        p.start(QStringLiteral(TOLV_SERVICE_EXE), QStringList{"--port", "0"} + args);
        QVERIFY(p.waitForStarted());
        // A failing QVERIFY or QCOMPARE returns from the function at once. The guard then stops
        // the program so that it does not outlive the row; after a normal end it does nothing.
        auto stop = qScopeGuard([&] {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished();
            }
        });
        // With "--port 0" the system picks the port, so it has to be read from this line. The
        // pattern ends with the line break, which keeps a half-received line from matching.
        static const QRegularExpression listening(
            QStringLiteral("tolv-service: listening on http://127\\.0\\.0\\.1:(\\d+)/TOLVOnline/ \\((\\d+) provinces\\)\n"));
        QByteArray err;
        QRegularExpressionMatch m;
        // Output may arrive in pieces, so they are collected until the whole line matches. The
        // loop gives up when nothing new comes for 5 seconds, and the text so far becomes the
        // failure message.
        while (!(m = listening.match(QString::fromUtf8(err))).hasMatch() && p.waitForReadyRead(5000))
            err += p.readAllStandardError();
        QVERIFY2(m.hasMatch(), err.constData());
        const quint16 port = quint16(m.captured(1).toUInt());
        QCOMPARE(m.captured(2).toInt(), provinces);

        // Uses raw() with the port just read, because url() is tied to the shared service.
        const HttpResult r = raw(port, "GET", "/TOLVOnline/elencocomuni.php?targa=" + targa.toUtf8());
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().size(), items);
        const QByteArray line = "GET /TOLVOnline/elencocomuni.php targa=" + targa.toUtf8() + " 200 "
            + QByteArray::number(items) + '\n';
        // The log line may already have been taken in while raw() turned the event loop. It is
        // read first, because waitForReadyRead() would wait for further output that need not come.
        err += p.readAllStandardError();
        while (!err.contains(line) && p.waitForReadyRead(5000))
            err += p.readAllStandardError();
        QVERIFY2(err.contains(line), err.constData());

        // On Unix this sends SIGTERM. A normal exit with code 0 means the program handles the
        // request itself; a process ended by the signal would be reported as a crash.
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    // Damaged tables: the program names the file, the line and the reason, and exits with 1.
    void programRefusesBadData_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from");  // in the good table
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        const QString prov = QStringLiteral("province-climate-capitals.csv");
        const QString com = QStringLiteral("dpr412-comuni-110.csv");
        QTest::newRow("altitude -99999") << com << QByteArray(",20,ROMA") << QByteArray(",-99999,ROMA")
                                         << "line 2: \"alt\" -99999 is outside -10 to 4810 m";
        QTest::newRow("degree-days -1582") << com << QByteArray("1415") << QByteArray("-1582")
                                           << "line 2: \"gr-g\" -1582 is outside 0 to 10000";
        QTest::newRow("vapour pressure -5 Pa") << prov << QByteArray(",824,") << QByteArray(",-5,")
                                               << "line 2: \"pv_gen\" -5 is outside 1 to 8000 Pa";
        QTest::newRow("999 °C") << prov << QByteArray(",25.8,") << QByteArray(",999,")
                                << "line 2: \"t_lug\" 999 is outside -40 to 45";
        QTest::newRow("altitude 1e308") << prov << QByteArray(",20,41.8928") << QByteArray(",1e308,41.8928")
                                        << "line 2: \"ref_alt_m\" 1e+308 is outside";
        QTest::newRow("latitude 52") << prov << QByteArray("41.8928") << QByteArray("52") << "line 2: \"ref_lat\" 52";
        QTest::newRow("longitude 25") << prov << QByteArray("12.4837") << QByteArray("25") << "line 2: \"ref_lon\" 25";
        QTest::newRow("gradient 0") << prov << QByteArray(",147,") << QByteArray(",0,") << "line 2: \"gradiente\" 0";
        // 1200 Pa lies inside the permitted 1 to 8000, so only the check against temperature can
        // refuse it: air at 8.2 °C holds about 1090 Pa at most.
        QTest::newRow("above saturation") << prov << QByteArray(",824,") << QByteArray(",1200,")
                                          << "line 2: \"pv_gen\" 1200 Pa is above saturation at 8.2";
        QTest::newRow("cut inside its last field") << com << QByteArray("TIVOLI\n") << QByteArray("TIV")
                                                   << "line 3: the file ends inside a line";
        // The last line has both a bad byte and no line break. The expected message names the
        // byte, so the encoding is reported ahead of the cut line.
        QTest::newRow("stray byte at the end") << com << QByteArray("TIVOLI\n") << QByteArray("TIVOLI\xC3")
                                               << "line 3: byte 0xc3 is not UTF-8";
        QTest::newRow("not UTF-8 inside") << prov << QByteArray("Roma,Lazio") << QByteArray("R\xF6ma,Lazio")
                                          << "line 2: byte 0xf6 is not UTF-8";
        QTest::newRow("header only") << com << QByteArray("RM,D,1415,20,ROMA\nRM,D,1580,235,TIVOLI\n") << QByteArray()
                                     << "line 2: no data rows";
        QTest::newRow("control byte in a name") << com << QByteArray("ROMA") << QByteArray("RO\x1BMA")
                                                << "line 2: \"comune\" holds the control character U+001b";
        QTest::newRow("control byte in a province") << prov << QByteArray("RM,Roma") << QByteArray("RM,Ro\tma")
                                                    << "line 2: \"provincia\" holds the control character U+0009";
    }
    void programRefusesBadData()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(writeFullSet(dir));
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray content = f.readAll();
        f.close();
        // Makes sure there is something to replace. If the source table changed, the row fails
        // here and does not go on to test an undamaged file.
        QVERIFY(content.contains(from));
        content.replace(from, to);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        // Closing writes out buffered bytes, so the program started next reads the damaged table
        // in full.
        f.close();

        QProcess p;
        p.start(QStringLiteral(TOLV_SERVICE_EXE), {"--port", "0", "--data", dir.path()});
        // The program must end by itself. One that accepted the table would go on serving and run
        // into this timeout.
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The whole path is expected before the reason, so the right file must be blamed, not just
        // the right line.
        QVERIFY2(err.contains(dir.filePath(file) + QStringLiteral(": ") + message), qPrintable(err));
        QVERIFY2(!err.contains("listening"), qPrintable(err));
    }

    void programRefusesBadInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing table") << QStringList{"--comuni", "/nonexistent/comuni.csv"} << "/nonexistent/comuni.csv";
        QTest::newRow("missing data folder") << QStringList{"--data", "/nonexistent"} << "/nonexistent/province-climate-capitals.csv";
        // Ports end at 65535, so 70000 cannot be one. The message only has to name the option.
        QTest::newRow("bad port") << QStringList{"--port", "70000"} << "--port";
        // The shared service keeps its port bound even while waitForFinished() blocks this thread,
        // so the program finds it taken.
        QTest::newRow("port in use") << QStringList{"--port", QString::number(m_port)} << "address already in use";
    }
    void programRefusesBadInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QProcess p;
        p.start(QStringLiteral(TOLV_SERVICE_EXE), args);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(p.readAllStandardError().contains(message.toUtf8()), qPrintable(message));
    }
};

// Sockets, processes and the timed waits need an event loop but no display, so a QCoreApplication
// is enough. The .moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestClimateService)
#include "tst_climateservice.moc"
