/*
 * Starts loads against a stub HTTP server on the loopback address and checks which events each one
 * announces, in what order and with what data. The helper start() attaches one recording listener,
 * begins the load and hands back a weak pointer, so a test can see the loader alive during the
 * transfer and gone afterwards. Results reach the test through a shared Outcome that outlives the
 * loader. The QTRY macros run the event loop meanwhile, without which no reply would arrive.
 */
#include "platform/net/URLLoader.h"

#include "support/StubHttpServer.h"

#include <QCoreApplication>
#include <QTest>

#include <type_traits>

using namespace platform;
using testsupport::StubHttpServer;

// A loader exists only shared, as its load needs.
static_assert(!std::is_default_constructible_v<URLLoader>);

namespace {
// Filled by the listener as events arrive. A status of -1 means that no HTTP status event came.
struct Outcome {
    QStringList events;
    int status = -1;
    QString data;
};

// Starts a load that nobody but the loader holds; records what it announces.
std::weak_ptr<URLLoader> start(const QString& url, std::shared_ptr<Outcome> out)
{
    auto loader = URLLoader::make();
    // Captures the outcome and not the loader. A shared pointer to the loader in here would form a
    // cycle through its own listener, and the expiry checks would fail.
    auto record = [out](Event& e) {
        out->events << e.type();
        auto* l = dynamic_cast<URLLoader*>(e.target());
        if (auto* s = dynamic_cast<HTTPStatusEvent*>(&e))
            out->status = s->status();
        if (e.type() == Event::COMPLETE && l)
            out->data = l->data();
    };
    for (const QString& type : {Event::COMPLETE, IOErrorEvent::IO_ERROR, HTTPStatusEvent::HTTP_STATUS})
        loader->addEventListener(type, makeListener(record));
    loader->load(URLRequest(url));
    // The only strong pointer held here ends with this return, so from then on the loader lives
    // only if it keeps itself alive during the load.
    return loader;
}
} // namespace

class TestURLLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("200") << 200 << false << QStringList{"httpStatus", "complete"};
        QTest::newRow("204") << 204 << false << QStringList{"httpStatus", "complete"};
        QTest::newRow("404") << 404 << false << QStringList{"httpStatus", "ioError"};
        QTest::newRow("500") << 500 << false << QStringList{"httpStatus", "ioError"};
        // Status 0 is a placeholder: the connection closes without a reply, so the status
        // comparison is skipped and no httpStatus event may come before the error.
        QTest::newRow("closed before reply") << 0 << true << QStringList{"ioError"};
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(bool, close);
        QFETCH(QStringList, events);
        StubHttpServer server([&](const QByteArray&) {
            StubHttpServer::Reply r;
            r.status = status;
            r.body = status == 204 ? QByteArray() : QByteArray("[\"CITT\xC3\x80\"]");
            r.closeWithoutReply = close;
            return r;
        });
        server.listen();
        auto out = std::make_shared<Outcome>();
        std::weak_ptr<URLLoader> loader = start("http://" + server.host() + "/x", out);
        QVERIFY(!loader.expired());   // alive while in flight
        // httpStatus comes ahead of the final event, so waiting for just any event could stop too
        // early. The wait ends at complete or ioError.
        QTRY_VERIFY(!out->events.isEmpty() && out->events.last() != "httpStatus");
        QCOMPARE(out->events, events);
        if (status == 200)
            QCOMPARE(out->data, QString::fromUtf8("[\"CITTÀ\"]"));
        if (!close)
            QCOMPARE(out->status, status);
        // Once handled, nothing keeps the loader.
        QTRY_VERIFY(loader.expired());
        QCOMPARE(URLLoader::inFlight(), 0);
    }

    void noServer()
    {
        // Port 0 lets the system pick a free port. The probe then closes at the end of its block,
        // so the connection to that port should be refused.
        quint16 port;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port = probe.serverPort();
        }
        auto out = std::make_shared<Outcome>();
        std::weak_ptr<URLLoader> loader = start(QStringLiteral("http://127.0.0.1:%1/x").arg(port), out);
        QTRY_COMPARE(out->events, QStringList{"ioError"});
        QTRY_VERIFY(loader.expired());
    }

    // A server that takes the request and stays silent fails the transfer once the
    // timeout has passed; one that answers within it is not cut short.
    void transferTimeout_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("silent server") << 60000 << 200 << QStringList{"ioError"};
        QTest::newRow("answer within the timeout") << 100 << 20000 << QStringList{"httpStatus", "complete"};
    }
    void transferTimeout()
    {
        QFETCH(int, delayMs);
        QFETCH(int, timeoutMs);
        QFETCH(QStringList, events);
        StubHttpServer server([&](const QByteArray&) { return StubHttpServer::Reply{200, "[]", false, delayMs}; });
        server.listen();
        const auto defaultTimeout = URLLoader::transferTimeout();
        QCOMPARE(defaultTimeout, std::chrono::milliseconds(30000));
        URLLoader::setTransferTimeout(std::chrono::milliseconds(timeoutMs));
        auto out = std::make_shared<Outcome>();
        std::weak_ptr<URLLoader> loader = start("http://" + server.host() + "/x", out);
        // Restored as soon as the load has started, so the load must take its timeout at that
        // moment. If the default 30000 ms applied to the silent server, the 10000 ms wait below
        // would run out first.
        URLLoader::setTransferTimeout(defaultTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!out->events.isEmpty() && out->events.last() != "httpStatus", 10000);
        QCOMPARE(out->events, events);
        // A single request shows that a timed-out transfer is not tried again.
        QCOMPARE(server.targets().size(), 1);
        QTRY_VERIFY(loader.expired());
        QCOMPARE(URLLoader::inFlight(), 0);
    }

    void urlSentAsEncoded()
    {
        StubHttpServer server([](const QByteArray&) { return StubHttpServer::Reply{200, "[]", false, 0}; });
        server.listen();
        auto out = std::make_shared<Outcome>();
        // The returned pointer is dropped at once, since the load needs no holder. %27 must reach
        // the server as written, not decoded to an apostrophe.
        start("http://" + server.host() + "/a.php?k=SANT%27ANGELO%20R%C3%88", out);
        QTRY_COMPARE(out->events.size(), 2);
        QCOMPARE(server.targets(), QList<QByteArray>{"/a.php?k=SANT%27ANGELO%20R%C3%88"});
    }
};

QTEST_GUILESS_MAIN(TestURLLoader)
#include "tst_urlloader.moc"
