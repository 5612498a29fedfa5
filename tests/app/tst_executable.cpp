// The executable: the two package descriptors the build lays out beside it, and what it
// refuses before it shows anything, with exit status 2 and a line that says why, with or
// without a display.
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built program as a child process and judges it from outside: by exit status, by what it
// prints, and by whether it is still alive after a while. Each slot ending in _data fills a table,
// and Qt Test runs the slot of the same name once per row. The program's path comes from the
// TOLV_EXECUTABLE macro, and every child gets its variables from environment(), so the settings of
// the machine running the test do not leak in.
class TestExecutable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bothDescriptorsBesideTheExecutable_data();
    void bothDescriptorsBesideTheExecutable();
    void help_data();
    void help();
    void refused_data();
    void refused();
    void startsTheVariantItsDescriptorNames_data();
    void startsTheVariantItsDescriptorNames();

private:
    // Lives as long as the test object and is removed with it. The rows of refused() write the
    // same file name here, each replacing the one before.
    QTemporaryDir m_dir;
};

namespace {
// The environment of a run with a display (the offscreen one) or with none at all.
QProcessEnvironment environment(bool display)
{
    // Starts from the full system environment so that the child still finds its libraries; only
    // the variables that would decide the display or the service host are taken out.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("TOLV_SERVICE_HOST"));
    // The offscreen platform draws in memory and needs no screen. With false, nothing is put back,
    // so the child finds neither a platform name nor a display to connect to.
    if (display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Returns the full path of the written file, or an empty string when it cannot be opened, which
// callers must check. An existing file of that name is truncated first.
QString writeDescriptor(const QTemporaryDir& dir, const QString& name, const QByteArray& json)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The text reaches the disk when the QFile closes at the end of this function, before the
    // caller can start the program that reads it.
    f.write(json);
    return path;
}
} // namespace

void TestExecutable::bothDescriptorsBesideTheExecutable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("application");
    QTest::newRow("default") << "tolv.package" << "TOLV";
    QTest::newRow("second variant") << "main.package" << "Main";
}

void TestExecutable::bothDescriptorsBesideTheExecutable()
{
    QFETCH(QString, file);
    QFETCH(QString, application);
    QFile f(QFileInfo(QStringLiteral(TOLV_EXECUTABLE)).dir().filePath(file));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    // Text that is not JSON gives an empty object, so the comparison below fails with an empty
    // name instead of crashing.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    QCOMPARE(o.value("application").toString(), application);
}

void TestExecutable::help_data()
{
    QTest::addColumn<bool>("display");
    QTest::newRow("with a display") << true;
    QTest::newRow("without a display") << false;
}

void TestExecutable::help()
{
    QFETCH(bool, display);
    QProcess p;
    p.setProcessEnvironment(environment(display));
    p.start(QStringLiteral(TOLV_EXECUTABLE), {QStringLiteral("--help")});
    // The help has to end by itself: a run that went on to show its window would time out here.
    QVERIFY(p.waitForFinished(30000));
    // A crash also counts as finished, and the exit code means something only after a normal exit,
    // so this comes first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    QCOMPARE(p.exitCode(), 0);
    // The help text may be wrapped to a line width; simplified() turns each line break and run of
    // spaces into one space, so the phrase is found wherever it was broken.
    QVERIFY2(out.contains(QStringLiteral("--package")) && out.simplified().contains(QStringLiteral("from the working directory")),
             qPrintable(out));
}

void TestExecutable::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("json");   // written to a temporary descriptor, passed as --package
    QTest::addColumn<QString>("serviceHost");   // TOLV_SERVICE_HOST, when not empty
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("display");
    // Each case is entered twice, so six cases give twelve rows, such as "stray argument /
    // display" and "stray argument / no display".
    for (const bool display : {true, false}) {
        const char* const with = display ? " / display" : " / no display";
        // The reference return type is needed: a plain lambda would return the row by value, and
        // the values streamed in must land in the table's own row. The name built here is
        // temporary, which is fine because newRow copies it.
        auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QString::fromLatin1(name) + with)); };
        row("unknown variant") << QStringList() << QByteArray(R"({"application": "Secondo"})") << QString()
                               << "no application variant named \"Secondo\"" << display;
        // Names are matched with their case: "Main" is a variant, "main" is not.
        row("short of a variant") << QStringList() << QByteArray(R"({"application": "main"})") << QString()
                                  << "no application variant named \"main\"" << display;
        // With no JSON, refused() adds no --package of its own, and the missing path given here is
        // the one that counts.
        row("no descriptor") << QStringList({"--package", "/nonexistent/none.package"}) << QByteArray() << QString()
                             << "/nonexistent/none.package" << display;
        row("unknown option") << QStringList({"--variante", "Main"}) << QByteArray() << QString() << "variante"
                              << display;
        row("stray argument") << QStringList({"Main"}) << QByteArray() << QString() << "unexpected argument \"Main\""
                              << display;
        // The descriptor is good here, so the refusal can come only from the variable, whose value
        // has a path and a query after the host name.
        row("bad service host") << QStringList() << QByteArray(R"({"application": "TOLV"})")
                                << "evil.example/x?y" << "TOLV_SERVICE_HOST" << display;
    }
}

void TestExecutable::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, json);
    QFETCH(QString, serviceHost);
    QFETCH(QString, message);
    QFETCH(bool, display);
    // Rows without JSON test the command line itself and must reach the program with exactly the
    // arguments they list.
    if (!json.isEmpty()) {
        const QString path = writeDescriptor(m_dir, QStringLiteral("refused.package"), json);
        QVERIFY(!path.isEmpty());
        // The fetched list is a local copy, so the addition does not carry over to other rows.
        args << QStringLiteral("--package") << path;
    }
    QProcess p;
    QProcessEnvironment env = environment(display);
    // Has to follow environment(), which removes this variable.
    if (!serviceHost.isEmpty())
        env.insert(QStringLiteral("TOLV_SERVICE_HOST"), serviceHost);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TOLV_EXECUTABLE), args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // The prefix and the message are looked for separately, so other output around them does not
    // matter.
    QVERIFY2(err.contains(QStringLiteral("tolv: ")) && err.contains(message), qPrintable(err));
}

void TestExecutable::startsTheVariantItsDescriptorNames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("serviceHost");   // TOLV_SERVICE_HOST, when not empty
    // The full application would ask the build's service host: not here. The working directory
    // holds a descriptor of the second variant under a name the executable's folder lacks.
    QTest::newRow("second variant, beside the executable") << QStringList({"--package", "main.package"}) << "";
    QTest::newRow("second variant, given as option=value") << QStringList({"--package=main.package"}) << "";
    // A slash in the argument, even just "./", makes the program look from the working directory
    // instead of beside itself.
    QTest::newRow("from the working directory") << QStringList({"--package", "./qui.package"}) << "";
    QTest::newRow("through a folder and back") << QStringList({"--package", "sotto/../qui.package"}) << "";
    // The second variant never asks the service, so its host is not its concern.
    QTest::newRow("second variant, bad service host") << QStringList({"--package", "main.package"})
                                                      << "evil.example/x?y";
}

// It gets past the descriptor and keeps running, showing its window, until it is stopped.
void TestExecutable::startsTheVariantItsDescriptorNames()
{
    QFETCH(QStringList, args);
    QFETCH(QString, serviceHost);
    QTemporaryDir cwd;
    QVERIFY(cwd.isValid());
    // Must exist for "sotto/../qui.package" to be opened even if the path is used as given,
    // without being tidied first.
    QVERIFY(QDir(cwd.path()).mkdir(QStringLiteral("sotto")));
    QVERIFY(!writeDescriptor(cwd, QStringLiteral("qui.package"), R"({"application": "Main"})").isEmpty());
    QProcess p;
    QProcessEnvironment env = environment(true);
    if (!serviceHost.isEmpty())
        env.insert(QStringLiteral("TOLV_SERVICE_HOST"), serviceHost);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd.path());
    p.start(QStringLiteral(TOLV_EXECUTABLE), args);
    QVERIFY(p.waitForStarted());
    // The timeout is the success here: false means the program was still running after 1.5
    // seconds. If it ended early, its error output becomes the failure message.
    QVERIFY2(!p.waitForFinished(1500), qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
    p.kill();
    // Waits for the killed process to be gone, so that it is not still using the working directory
    // when that is deleted.
    QVERIFY(p.waitForFinished());
}

QTEST_MAIN(TestExecutable)
#include "tst_executable.moc"
