// What the service lets a connection do: how much of a request it buffers, how long a silent
// connection stays, how many connections it holds, and when it closes one after a reply.
#include "RawHttp.h"
#include "service/ClimateService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <sys/resource.h>

#include <memory>
#include <vector>

using rawhttp::Socket;

namespace {

const QByteArray provinces = "/TOLVOnline/elencoprovince.php";

std::unique_ptr<service::ClimateService> start(service::ServiceLimits limits = {})
{
    auto s = std::make_unique<service::ClimateService>(service::ClimateData::sample(), limits);
    return s->listen() ? std::move(s) : nullptr;
}

// Resident memory of a process, in kB.
qint64 residentKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The n-th loopback client address past 127.0.0.1, for more connections than one address may hold.
QByteArray loopback(int n)
{
    return "127.0.0." + QByteArray::number(2 + n);
}

} // namespace

class TestServiceConnections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A thousand connections hold two thousand descriptors in this process.
        rlimit limit = {};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
        limit.rlim_cur = limit.rlim_max;
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
        QVERIFY2(limit.rlim_cur >= 2200, "too few file descriptors allowed");
    }

    void oversizeRequests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray dati = "/TOLVOnline/daticomune.php?comune=";
        QTest::newRow("100 kB request line") << rawhttp::get(dati + QByteArray(100000, 'A')) << 414;
        QTest::newRow("request line just over 16 kB") << rawhttp::get(dati + QByteArray(16 * 1024, 'A')) << 414;
        QTest::newRow("one header over 16 kB") << rawhttp::get(provinces, "X-Big: " + QByteArray(17000, 'a') + "\r\n")
                                               << 431;
        QTest::newRow("many small headers") << rawhttp::get(provinces, QByteArray("X-Small: aaaaaaaaaa\r\n").repeated(1000))
                                            << 431;
    }
    void oversizeRequests()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        const auto service = start();
        QVERIFY(service);
        Socket s(service->port());
        s.send(request);
        const rawhttp::Reply r = s.reply();
        QCOMPARE(r.status, status);
        QVERIFY(s.closesWithin(5000));
        // Still serving.
        Socket next(service->port());
        next.send(rawhttp::get(provinces));
        QCOMPARE(next.reply().status, 200);
    }

    // The program itself, measured from outside: a megabyte of request line or of headers is
    // refused without the service ever holding it.
    void oversizeRequestKeepsMemory_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::newRow("1 MB request line")
            << rawhttp::get("/TOLVOnline/daticomune.php?comune=" + QByteArray(1 << 20, 'A')) << 414;
        QTest::newRow("1 MB of headers") << rawhttp::get(provinces, QByteArray("X-Pad: aaaaaaaaaaaaaaaaaaaa\r\n").repeated(36000))
                                         << 431;
    }
    void oversizeRequestKeepsMemory()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setReadChannel(QProcess::StandardError);
        p.start(QStringLiteral(TOLV_SERVICE_EXE), {QStringLiteral("--port"), QStringLiteral("0")});
        QVERIFY(p.waitForStarted());
        auto stop = qScopeGuard([&] {
            p.kill();
            p.waitForFinished();
        });
        static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
        QByteArray err;
        QRegularExpressionMatch m;
        while (!(m = listening.match(QString::fromUtf8(err))).hasMatch() && p.waitForReadyRead(10000))
            err += p.readAllStandardError();
        QVERIFY2(m.hasMatch(), err.constData());
        const quint16 port = quint16(m.captured(1).toUInt());

        Socket warm(port);
        warm.send(rawhttp::get(provinces));
        QCOMPARE(warm.reply().status, 200);
        const qint64 idle = residentKb(p.processId());
        QVERIFY(idle > 0);

        for (int i = 0; i < 3; ++i) {
            Socket s(port);
            s.send(request);
            QCOMPARE(s.reply().status, status);
        }
        const qint64 after = residentKb(p.processId());
        QVERIFY2(after < 2 * idle, qPrintable(QStringLiteral("%1 kB idle, %2 kB after").arg(idle).arg(after)));
    }

    void silentConnectionsAreClosed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing sent") << QByteArray();
        QTest::newRow("half a request line") << QByteArray("GET /TOLVOnline/elenco");
        QTest::newRow("headers never end") << QByteArray("GET /TOLVOnline/elencoprovince.php HTTP/1.1\r\nHost: x\r\n");
        QTest::newRow("idle after a reply") << rawhttp::get(provinces);
    }
    void silentConnectionsAreClosed()
    {
        QFETCH(QByteArray, bytes);
        service::ServiceLimits limits;
        limits.idleTimeoutSeconds = 1;
        const auto service = start(limits);
        QVERIFY(service);
        Socket s(service->port());
        QVERIFY(s.isOpen());
        if (!bytes.isEmpty())
            s.send(bytes);
        if (bytes.endsWith("\r\n\r\n"))
            QCOMPARE(s.reply().status, 200);
        // The timeout counts in whole seconds: allow it one more, and one for a loaded machine.
        QVERIFY(s.closesWithin(3000));
    }

    void connectionCloses_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("closes");
        QTest::newRow("HTTP/1.0") << QByteArray("GET " + provinces + " HTTP/1.0\r\n\r\n") << true;
        QTest::newRow("Connection: close") << rawhttp::get(provinces, "Connection: close\r\n") << true;
        QTest::newRow("connection header in capitals") << rawhttp::get(provinces, "CONNECTION: Close\r\n") << true;
        QTest::newRow("HTTP/1.1 stays open") << rawhttp::get(provinces) << false;
    }
    void connectionCloses()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, closes);
        const auto service = start();  // idle timeout 10 s, beyond the waits below
        QVERIFY(service);
        Socket s(service->port());
        s.send(request);
        const rawhttp::Reply r = s.reply();
        QCOMPARE(r.status, 200);
        QCOMPARE(QJsonDocument::fromJson(r.body).array().size(), 1);
        if (closes) {
            QVERIFY(s.closesWithin(5000));
        } else {
            // The same connection takes the next request.
            s.send(rawhttp::get("/TOLVOnline/elencocomuni.php?targa=RM"));
            const rawhttp::Reply next = s.reply();
            QCOMPARE(next.status, 200);
            QCOMPARE(QJsonDocument::fromJson(next.body).array().size(), 8);
            QVERIFY(!next.closed);
        }
    }

    void malformedRequestLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("no version") << QByteArray("GET /TOLVOnline/elencoprovince.php");
        QTest::newRow("not HTTP") << QByteArray("GET /TOLVOnline/elencoprovince.php FTP/1.1");
        QTest::newRow("no blank at all") << QByteArray("GARBAGE");
        QTest::newRow("method alone") << QByteArray("GET");
    }
    void malformedRequestLines()
    {
        QFETCH(QByteArray, line);
        const auto service = start();
        QVERIFY(service);
        Socket s(service->port());
        s.send(line + "\r\nHost: x\r\n\r\n");
        const rawhttp::Reply r = s.reply();
        // libmicrohttpd 0.9.75 closes a request line without a blank without answering.
        if (!line.contains(' '))
            QEXPECT_FAIL("", "libmicrohttpd 0.9.75 closes without a status", Continue);
        QCOMPARE(r.status, 400);
        QVERIFY(s.closesWithin(5000));
    }

    // A thousand connections held open, each once served: a new one is answered while the limit
    // leaves room, and refused at once when it does not.
    void manyConnections_data()
    {
        QTest::addColumn<unsigned>("limit");
        QTest::addColumn<bool>("answered");
        QTest::newRow("below the limit") << 1100u << true;
        QTest::newRow("at the limit") << 1000u << false;
    }
    void manyConnections()
    {
        QFETCH(unsigned, limit);
        QFETCH(bool, answered);
        service::ServiceLimits limits;
        limits.connectionLimit = limit;
        const auto service = start(limits);
        QVERIFY(service);
        std::vector<Socket> held;
        held.reserve(1000);
        for (int i = 0; i < 1000; ++i) {
            held.emplace_back(service->port(), loopback(i / 60).constData());  // 60 per address
            QVERIFY(held.back().isOpen());
            held.back().send(rawhttp::get(provinces));
            QCOMPARE(held.back().reply().status, 200);
        }

        Socket fresh(service->port());
        QVERIFY(fresh.isOpen());
        fresh.send(rawhttp::get(provinces));
        const rawhttp::Reply r = fresh.reply(1000);
        if (answered) {
            QCOMPARE(r.status, 200);
        } else {
            QCOMPARE(r.status, 0);
            QVERIFY(r.closed);
            // One fewer held, and there is room again.
            held.pop_back();
            int status = 0;
            for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
                Socket retry(service->port());
                retry.send(rawhttp::get(provinces));
                status = retry.reply(1000).status;
                if (status != 200)
                    QTest::qWait(20);
            }
            QCOMPARE(status, 200);
        }
    }

    void perAddressLimit()
    {
        const auto service = start();
        QVERIFY(service);
        QCOMPARE(service->limits().perAddressLimit, 64u);
        std::vector<Socket> held;
        for (int i = 0; i < 64; ++i) {
            held.emplace_back(service->port(), "127.0.0.1");
            held.back().send(rawhttp::get(provinces));
            QCOMPARE(held.back().reply().status, 200);
        }
        Socket sixtyFifth(service->port(), "127.0.0.1");
        sixtyFifth.send(rawhttp::get(provinces));
        const rawhttp::Reply refused = sixtyFifth.reply(1000);
        QCOMPARE(refused.status, 0);
        QVERIFY(refused.closed);

        Socket elsewhere(service->port(), "127.0.0.2");
        elsewhere.send(rawhttp::get(provinces));
        QCOMPARE(elsewhere.reply(1000).status, 200);
    }
};

QTEST_GUILESS_MAIN(TestServiceConnections)
#include "tst_serviceconnections.moc"
