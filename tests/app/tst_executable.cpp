// The executable: the two package descriptors the build lays out beside it, and what it
// refuses before it shows anything, with exit status 2 and a line that says why.
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestExecutable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bothDescriptorsBesideTheExecutable_data();
    void bothDescriptorsBesideTheExecutable();
    void refused_data();
    void refused();
    void startsTheVariantItsDescriptorNames_data();
    void startsTheVariantItsDescriptorNames();

private:
    QTemporaryDir m_dir;
};

namespace {
QString writeDescriptor(const QTemporaryDir& dir, const QString& name, const QByteArray& json)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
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
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    QCOMPARE(o.value("application").toString(), application);
}

void TestExecutable::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("json");   // written to a temporary descriptor, passed as --package
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown variant") << QStringList() << QByteArray(R"({"application": "Secondo"})")
                                     << "no application variant named \"Secondo\"";
    QTest::newRow("short of a variant") << QStringList() << QByteArray(R"({"application": "main"})")
                                        << "no application variant named \"main\"";
    QTest::newRow("no descriptor") << QStringList({"--package", "/nonexistent/none.package"}) << QByteArray()
                                   << "/nonexistent/none.package";
    QTest::newRow("unknown option") << QStringList({"--variante", "Main"}) << QByteArray() << "variante";
    QTest::newRow("stray argument") << QStringList({"Main"}) << QByteArray() << "unexpected argument \"Main\"";
}

void TestExecutable::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    if (!json.isEmpty()) {
        const QString path = writeDescriptor(m_dir, QStringLiteral("refused.package"), json);
        QVERIFY(!path.isEmpty());
        args << QStringLiteral("--package") << path;
    }
    QProcess p;
    p.start(QStringLiteral(TOLV_EXECUTABLE), args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("tolv: ")) && err.contains(message), qPrintable(err));
}

void TestExecutable::startsTheVariantItsDescriptorNames_data()
{
    QTest::addColumn<QStringList>("args");
    // The full application would ask the build's service host: not here.
    QTest::newRow("second variant, beside the executable") << QStringList({"--package", "main.package"});
    QTest::newRow("second variant, given as option=value") << QStringList({"--package=main.package"});
}

// It gets past the descriptor and keeps running, showing its window, until it is stopped.
void TestExecutable::startsTheVariantItsDescriptorNames()
{
    QFETCH(QStringList, args);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TOLV_EXECUTABLE), args);
    QVERIFY(p.waitForStarted());
    QVERIFY2(!p.waitForFinished(1500), qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
    p.kill();
    QVERIFY(p.waitForFinished());
}

QTEST_MAIN(TestExecutable)
#include "tst_executable.moc"
