// What the service lets a connection do: how much of a request it buffers, how long a silent
// connection stays, how long a request may take to arrive, how many connections it holds and
// what a client that holds many gets, when it closes one after a reply, and what its log does
// when nobody reads it.
#include "RawHttp.h"
#include "service/ClimateService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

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

enum Behaviour { Silent, KeptAlive, Trickling };

// A literal with the NUL bytes it holds.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

// The program on a free port, its standard error on a pipe that a thread of ours reads, or that
// nobody reads once the start-up line is in (a pipe of one page then, soon full).
class Program
{
public:
    enum Reading { Read, Unread };
    explicit Program(Reading reading = Read)
    {
        int err[2];
        if (::pipe2(err, O_CLOEXEC) != 0)
            return;
        m_err = err[0];
        if (reading == Unread)
            ::fcntl(err[1], F_SETPIPE_SZ, 4096);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        const QByteArray program = TOLV_SERVICE_EXE;
        char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("--port"), const_cast<char*>("0"), nullptr};
        const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(err[1]);
        if (spawned != 0) {
            m_pid = -1;
            return;
        }
        static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
        QRegularExpressionMatch m;
        pollfd p{m_err, POLLIN, 0};
        while (!(m = listening.match(QString::fromUtf8(m_text))).hasMatch() && ::poll(&p, 1, 10000) > 0) {
            char buffer[256];
            const ssize_t n = ::read(m_err, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_text.append(buffer, n);
        }
        if (m.hasMatch())
            m_port = quint16(m.captured(1).toUInt());
        ::fcntl(m_err, F_SETFL, O_NONBLOCK);
        if (reading == Read) {
            m_reader = std::thread([this] {
                pollfd r{m_err, POLLIN, 0};
                while (!m_done && ::poll(&r, 1, 100) >= 0) {
                    char buffer[4096];
                    while (::read(m_err, buffer, sizeof buffer) > 0) {
                    }
                }
            });
        }
    }
    ~Program()
    {
        terminate(5000);
        m_done = true;
        if (m_reader.joinable())
            m_reader.join();
        if (m_err >= 0)
            ::close(m_err);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    quint16 port() const { return m_port; }
    // What the unread pipe holds now (the start-up line too, the first time).
    QByteArray output()
    {
        QByteArray out = std::exchange(m_text, {});
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_err, buffer, sizeof buffer)) > 0)
            out.append(buffer, n);
        return out;
    }
    // SIGTERM, then the exit status, or -1 past the deadline (and then SIGKILL).
    int terminate(int deadlineMs)
    {
        if (m_pid <= 0)
            return -1;
        ::kill(m_pid, SIGTERM);
        QElapsedTimer t;
        t.start();
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(m_pid, &status, WNOHANG)) == 0 && t.elapsed() < deadlineMs)
            QTest::qSleep(10);
        if (done == 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
        return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_err = -1;
    quint16 m_port = 0;
    QByteArray m_text;
    std::atomic<bool> m_done = false;
    std::thread m_reader;
};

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

    // Clients that hold connections: a new request from the same address is still answered
    // within a second. Up to the limit there is room; at it, the connection idle longest makes
    // room; with none idle, the new one is told to come back.
    void hostileClients_data()
    {
        QTest::addColumn<int>("clients");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<int>("status");  // of the new request
        QTest::newRow("64 silent") << 64 << int(Silent) << 200;
        QTest::newRow("1000 silent") << 1000 << int(Silent) << 200;
        QTest::newRow("1000 kept alive after a reply") << 1000 << int(KeptAlive) << 200;
        QTest::newRow("1000 trickling a byte every 2 s") << 1000 << int(Trickling) << 503;
    }
    void hostileClients()
    {
        QFETCH(int, clients);
        QFETCH(int, behaviour);
        QFETCH(int, status);
        Program service;
        QVERIFY2(service.port(), service.output().constData());
        const QByteArray request = rawhttp::get(provinces);
        std::vector<Socket> held;
        std::vector<qint64> firstByte;
        held.reserve(size_t(clients));
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < clients; ++i) {
            held.emplace_back(service.port(), "127.0.0.1");
            QVERIFY(held.back().isOpen());
            if (behaviour == KeptAlive) {
                // The first is answered before the others ask, so it is the one idle longest;
                // the others ask together, so that on a loaded machine the first has not been
                // idle past the service's timeout by the time all are answered.
                QVERIFY(held.back().sendNow(request));
                if (i == 0)
                    QCOMPARE(held.back().reply().status, 200);
            } else if (behaviour == Trickling) {
                QVERIFY(held.back().sendNow(request.left(1)));
                firstByte.push_back(clock.elapsed());
            }
        }

        if (behaviour == KeptAlive) {
            for (size_t i = 1; i < held.size(); ++i)
                QCOMPARE(held[i].reply().status, 200);
        }

        // A connection is open for the client before the service has taken it from the queue.
        if (behaviour != KeptAlive)
            QTest::qSleep(500);
        Socket fresh(service.port(), "127.0.0.1");
        QVERIFY(fresh.isOpen());
        fresh.send(request);
        const rawhttp::Reply r = fresh.reply(1000);
        QCOMPARE(r.status, status);
        if (status == 503) {
            QVERIFY2(r.head.contains("\r\nRetry-After: 1"), r.head.constData());
            QVERIFY(fresh.closesWithin(1000));
        }
        if (clients == 1000 && behaviour != Trickling) {
            // One of those idle longest made room, and only it, without a reply. (Connections
            // opened together are taken in by several threads, so "longest" is close to the
            // order they were opened in, not exact.)
            QTest::qWait(100);
            for (Socket& s : held)
                s.poll();
            const auto gone = std::find_if(held.begin(), held.end(), [](const Socket& s) { return s.closed(); });
            QVERIFY(gone != held.end());
            QVERIFY2(gone - held.begin() < (behaviour == KeptAlive ? 1 : 50), qPrintable(QString::number(gone - held.begin())));
            QCOMPARE(gone->received(), QByteArray());
            QCOMPARE(std::count_if(held.begin(), held.end(), [](const Socket& s) { return s.closed(); }), 1);
        } else if (behaviour != Trickling) {
            for (Socket& s : held)
                s.poll();
            QVERIFY(std::none_of(held.begin(), held.end(), [](const Socket& s) { return s.closed(); }));
        }
        if (behaviour != Trickling)
            return;

        // Each trickling request has 10 s from its first byte: then 408, and the connection closes.
        std::vector<qint64> closedAt(held.size(), -1);
        int sent = 1;
        while (clock.elapsed() < firstByte.back() + 14000
               && std::count(closedAt.begin(), closedAt.end(), -1) > 0) {
            if (clock.elapsed() >= qint64(sent) * 2000) {
                for (Socket& s : held)
                    s.sendNow(request.mid(sent, 1));
                ++sent;
            }
            for (size_t i = 0; i < held.size(); ++i) {
                held[i].poll();
                if (held[i].closed() && closedAt[i] < 0)
                    closedAt[i] = clock.elapsed();
            }
            QTest::qSleep(20);
        }
        for (size_t i = 0; i < held.size(); ++i) {
            QVERIFY2(closedAt[i] >= 0, qPrintable(QString::number(i)));
            QVERIFY2(held[i].received().startsWith("HTTP/1.1 408 "), held[i].received().constData());
            const qint64 after = closedAt[i] - firstByte[i];
            QVERIFY2(after >= 9500 && after <= 12500, qPrintable(QStringLiteral("%1: closed after %2 ms").arg(i).arg(after)));
        }
        Socket later(service.port(), "127.0.0.1");
        later.send(request);
        QCOMPARE(later.reply(1000).status, 200);
    }

    // A standard error nobody reads: requests are still answered, the lines that could not be
    // written are counted once it reads again, and SIGTERM ends the service at once.
    void blockedStandardError()
    {
        Program service(Program::Unread);
        QVERIFY2(service.port(), service.output().constData());
        Socket s(service.port());
        const auto answerAll = [&](int n) {
            for (int i = 0; i < n; ++i) {
                s.send(rawhttp::get("/TOLVOnline/elencocomuni.php?targa=TS"));
                const rawhttp::Reply r = s.reply(1000);
                if (r.status != 200)
                    return false;
            }
            return true;
        };
        const int requests = 3000;  // far more lines than the pipe and the queue hold
        QVERIFY(answerAll(requests));

        // Read again: the lines that found no room are counted in one line.
        QByteArray text;
        QElapsedTimer t;
        t.start();
        while (!text.contains("log lines dropped") && t.elapsed() < 5000) {
            text += service.output();
            QTest::qSleep(20);
        }
        static const QRegularExpression dropped(QStringLiteral("tolv-service: (\\d+) log lines dropped\n"));
        const QRegularExpressionMatch m = dropped.match(QString::fromUtf8(text));
        QVERIFY2(m.hasMatch(), qPrintable(QString::number(text.count('\n')) + QString::fromUtf8(text.right(300))));
        QVERIFY(m.captured(1).toInt() > 0);
        QCOMPARE(text.count("GET /TOLVOnline/elencocomuni.php targa=TS 200 6\n") + m.captured(1).toInt(), requests);

        QVERIFY(answerAll(requests));  // blocked again
        QElapsedTimer stop;
        stop.start();
        QCOMPARE(service.terminate(2000), 0);
        QVERIFY2(stop.elapsed() < 2000, qPrintable(QString::number(stop.elapsed())));
    }

    // Requests no server may guess at, with bytes no client library would send.
    void malformedRequests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray list = "GET /TOLVOnline/elencocomuni.php?targa=RM ";
        QTest::newRow("HTTP/1.1 without Host") << list + "HTTP/1.1\r\n\r\n" << 400;
        QTest::newRow("two Host headers") << list + "HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n" << 400;
        QTest::newRow("two different Content-Length")
            << list + "HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\nContent-Length: 4\r\n\r\n" << 400;
        QTest::newRow("NUL in the query") << bytes("GET /TOLVOnline/daticomune.php?comune=ROMA\0&targa=MI HTTP/1.1\r\n"
                                                   "Host: a\r\n\r\n")
                                          << 400;
        QTest::newRow("NUL in the path") << bytes("GET /TOLVOnline/elencoprovince.php\0x HTTP/1.1\r\nHost: a\r\n\r\n") << 400;
        QTest::newRow("HTTP/1.0 without Host") << list + "HTTP/1.0\r\n\r\n" << 200;
        QTest::newRow("host in capitals") << list + "HTTP/1.1\r\nHOST: a\r\n\r\n" << 200;
    }
    void malformedRequests()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        const auto service = start();
        QVERIFY(service);
        Socket s(service->port());
        s.send(request);
        const rawhttp::Reply r = s.reply();
        QCOMPARE(r.status, status);
        if (status == 400) {
            QVERIFY(s.closesWithin(5000));
        } else {
            QCOMPARE(QJsonDocument::fromJson(r.body).array().size(), 8);
        }
        Socket next(service->port());
        next.send(rawhttp::get(provinces));
        QCOMPARE(next.reply().status, 200);
    }
};

QTEST_GUILESS_MAIN(TestServiceConnections)
#include "tst_serviceconnections.moc"
