/*
 * Calls PackageDescriptor directly, without starting the program: it parses JSON bytes, judges
 * host texts, reads files, lets an environment variable replace the host, and turns a given path
 * into a full one. Most checks are tables whose rows pair an input with the expected result;
 * refusals are also checked for an error text and for what they leave unchanged. The environment
 * variable and the working directory belong to the whole process, so the tests that change them
 * set them for each row and put them back afterwards.
 */
#include "platform/app/PackageDescriptor.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using platform::PackageDescriptor;

class TestPackageDescriptor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void host_data();
    void host();
    void readsFileAndRejectsMissingOrHugeOnes();
    void environmentOverridesTheHost_data();
    void environmentOverridesTheHost();
    void locate_data();
    void locate();
};

void TestPackageDescriptor::parse_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("host");

    QTest::newRow("full") << QByteArray(R"({"application":"TOLV","serviceHost":"127.0.0.1:8077"})") << true
                          << "TOLV" << "127.0.0.1:8077";
    // A missing host is accepted and reads back as empty, although host_data() expects an empty
    // text to be no valid host.
    QTest::newRow("no host") << QByteArray(R"({"application":"Main"})") << true << "Main" << "";
    QTest::newRow("unknown keys ignored") << QByteArray(R"({"application":"TOLV","x":1})") << true << "TOLV" << "";
    // For refused rows the last two columns stay empty because parse() does not look at them.
    QTest::newRow("no application") << QByteArray(R"({"serviceHost":"localhost"})") << false << "" << "";
    QTest::newRow("empty application") << QByteArray(R"({"application":""})") << false << "" << "";
    QTest::newRow("application not text") << QByteArray(R"({"application":3})") << false << "" << "";
    // A number is not turned into text: 8077 without quotes refuses the whole descriptor.
    QTest::newRow("host not text") << QByteArray(R"({"application":"TOLV","serviceHost":8077})") << false << "" << "";
    // A bad host refuses the descriptor even though its application is good.
    QTest::newRow("host with a path") << QByteArray(R"({"application":"TOLV","serviceHost":"evil.example/x?y"})")
                                      << false << "" << "";
    // Valid JSON, but the top level has to be an object.
    QTest::newRow("array") << QByteArray("[1,2]") << false << "" << "";
    QTest::newRow("not JSON") << QByteArray("application=TOLV") << false << "" << "";
    QTest::newRow("empty") << QByteArray() << false << "" << "";
}

void TestPackageDescriptor::parse()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, application);
    QFETCH(QString, host);
    PackageDescriptor d;
    // A marker that shows whether a failed parse wrote to its output: it must still be there after
    // a refusal.
    d.application = QStringLiteral("untouched");
    QString error;
    QCOMPARE(PackageDescriptor::parse(json, &d, &error), ok);
    if (ok) {
        QCOMPARE(d.application, application);
        QCOMPARE(d.serviceHost, host);
        QVERIFY(error.isEmpty());
    } else {
        QCOMPARE(d.application, QStringLiteral("untouched"));
        QVERIFY(!error.isEmpty());
    }
}

void TestPackageDescriptor::host_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ip and port") << "127.0.0.1:8077" << true;
    QTest::newRow("name") << "localhost" << true;
    QTest::newRow("dotted name") << "clima.example.it:80" << true;
    // The brackets keep the colons of the address apart from the one before the port.
    QTest::newRow("v6") << "[::1]:8077" << true;
    // This row and the next lie just outside the accepted ports: 0 is below 1, and 65536 is one
    // above the largest 16-bit number.
    QTest::newRow("port 0") << "localhost:0" << false;
    QTest::newRow("port too big") << "localhost:65536" << false;
    // The port may be left out, but a colon must be followed by one.
    QTest::newRow("empty port") << "localhost:" << false;
    QTest::newRow("scheme") << "http://localhost" << false;
    QTest::newRow("user info") << "me@localhost" << false;
    QTest::newRow("space") << "local host" << false;
    QTest::newRow("empty label") << "a..b" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPackageDescriptor::host()
{
    QFETCH(QString, host);
    QFETCH(bool, valid);
    QCOMPARE(PackageDescriptor::isValidHost(host), valid);
}

void TestPackageDescriptor::readsFileAndRejectsMissingOrHugeOnes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(PackageDescriptor::FILE_NAME);
    QString error;
    PackageDescriptor d;
    // Nothing has been written yet, so this is the missing file; the error has to name the path
    // that was tried.
    QVERIFY(!PackageDescriptor::read(path, &d, &error));
    QVERIFY(error.contains(path));

    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"application": "TOLV", "serviceHost": "127.0.0.1:9"})");
    f.close();
    QVERIFY(PackageDescriptor::read(path, &d, &error));
    QCOMPARE(d.application, QStringLiteral("TOLV"));
    QCOMPARE(d.serviceHost, QStringLiteral("127.0.0.1:9"));

    // Opening for writing truncates the file, so the good JSON from before is gone.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 200 * 1024 is 204800 bytes of blanks. Blanks are not a descriptor either, so the check on
    // "too large" below is what shows that the size was the reason.
    f.write(QByteArray(200 * 1024, ' '));
    f.close();
    QVERIFY(!PackageDescriptor::read(path, &d, &error));
    QVERIFY(error.contains(QStringLiteral("too large")));
}


void TestPackageDescriptor::environmentOverridesTheHost_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    // The value column is not used when the variable is not set.
    QTest::newRow("not set: the descriptor's") << false << "" << true << "127.0.0.1:8077";
    QTest::newRow("another port") << true << "127.0.0.1:40123" << true << "127.0.0.1:40123";
    // The variable replaces the host as a whole: the result has no port, and the descriptor's 8077
    // is not carried over.
    QTest::newRow("a name") << true << "clima.example.it" << true << "clima.example.it";
    QTest::newRow("v6") << true << "[::1]:9000" << true << "[::1]:9000";
    // Set but empty is an error, not the same as unset. As in the other refused rows, the
    // descriptor's host stays.
    QTest::newRow("set but empty") << true << "" << false << "127.0.0.1:8077";
    QTest::newRow("with a path") << true << "evil.example/x?y" << false << "127.0.0.1:8077";
    QTest::newRow("scheme") << true << "http://127.0.0.1:9000" << false << "127.0.0.1:8077";
    QTest::newRow("port 0") << true << "127.0.0.1:0" << false << "127.0.0.1:8077";
}

void TestPackageDescriptor::environmentOverridesTheHost()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(bool, ok);
    QFETCH(QString, host);
    PackageDescriptor d;
    // This call passes no place for an error text, which parse() has to accept.
    QVERIFY(PackageDescriptor::parse(R"({"application":"TOLV","serviceHost":"127.0.0.1:8077"})", &d, nullptr));
    // Each row sets or clears the variable itself, so it does not depend on what an earlier row or
    // the calling shell left.
    if (set)
        qputenv(PackageDescriptor::SERVICE_HOST_VARIABLE, value.toUtf8());
    else
        qunsetenv(PackageDescriptor::SERVICE_HOST_VARIABLE);
    QString error;
    QCOMPARE(d.applyEnvironment(&error), ok);
    // Cleared before the checks that follow, since a failing check returns from the function at
    // once.
    qunsetenv(PackageDescriptor::SERVICE_HOST_VARIABLE);
    QCOMPARE(d.serviceHost, host);
    // There is an error text exactly when the call fails.
    QCOMPARE(error.isEmpty(), ok);
    if (!ok)
        QVERIFY(error.contains(QLatin1String("TOLV_SERVICE_HOST")));
}

void TestPackageDescriptor::locate_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("where");   // "exe": beside the executable; "cwd": from the working directory
    QTest::addColumn<QString>("expected");   // relative to `where`, or absolute
    // A name without a slash is the one form looked for beside the executable.
    QTest::newRow("bare name") << "my.package" << "exe" << "my.package";
    QTest::newRow("dot slash") << "./my.package" << "cwd" << "my.package";
    // The slash decides, even though the path comes back to the same folder. The folder "sub" is
    // not created, nor is the file, so the path is worked out as text.
    QTest::newRow("through a folder and back") << "sub/../my.package" << "cwd" << "my.package";
    QTest::newRow("in a folder") << "sub/my.package" << "cwd" << "sub/my.package";
    // From a working directory /tmp/a this gives /tmp/my.package.
    QTest::newRow("up") << "../my.package" << "cwd" << "../my.package";
    // With `where` empty, neither branch in locate() applies and the path must come back as given.
    QTest::newRow("absolute") << "/nonexistent/none.package" << "" << "/nonexistent/none.package";
}

void TestPackageDescriptor::locate()
{
    QFETCH(QString, given);
    QFETCH(QString, where);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // Read back instead of using dir.path(), because the system may report the same folder under
    // another spelling, for example when the temporary folder is reached through a link.
    const QString cwd = QDir::currentPath();
    const QString found = PackageDescriptor::locate(given);
    // Put back before the result is compared, so a failure does not leave later rows in a folder
    // that is about to be deleted.
    QVERIFY(QDir::setCurrent(before));
    QString want = expected;
    // The lookup runs inside this process, so the executable here is the test program itself.
    if (where == QLatin1String("exe"))
        want = QDir(QCoreApplication::applicationDirPath()).filePath(expected);
    else if (where == QLatin1String("cwd"))
        want = QDir::cleanPath(QDir(cwd).filePath(expected));
    QCOMPARE(found, want);
}

// Needs no display, but still creates the QCoreApplication that applicationDirPath() depends on.
QTEST_GUILESS_MAIN(TestPackageDescriptor)
#include "tst_packagedescriptor.moc"
