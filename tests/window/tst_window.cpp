// The application window opens at a size that fits the screen it is on: the design size,
// centred, where it fits, else the whole available area (a portrait screen keeps its height); at a scale factor of 2 it is no larger
// than the screen. The screens come from screens.json; TOLV_SCALE says the scale factor the
// test was started with.
#include "platform/app/Application.h"
#include "platform/components/Registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using platform::Application;

class TestWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void fitsTheScreen_data();
    void fitsTheScreen();
    void givenSizeIsKept();

private:
    static int scala() { return qEnvironmentVariableIntValue("TOLV_SCALE"); }
};

void TestWindow::fitsTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("physical");   // as screens.json gives it
    QTest::addColumn<QSize>("expected");   // in device-independent pixels
    if (scala() == 2) {
        QTest::newRow("1920x1080") << "grande" << QSize(1920, 1080) << QSize(960, 540);
        QTest::newRow("1280x800") << "portatile" << QSize(1280, 800) << QSize(640, 400);
        QTest::newRow("800x600") << "piccolo" << QSize(800, 600) << QSize(400, 300);
        QTest::newRow("800x1280") << "verticale" << QSize(800, 1280) << QSize(400, 640);
    } else {
        QTest::newRow("1920x1080") << "grande" << QSize(1920, 1080) << QSize(1024, 768);
        QTest::newRow("1280x800") << "portatile" << QSize(1280, 800) << QSize(1024, 768);
        QTest::newRow("800x600") << "piccolo" << QSize(800, 600) << QSize(800, 600);
        QTest::newRow("800x1280") << "verticale" << QSize(800, 1280) << QSize(800, 1280);
    }
}

void TestWindow::fitsTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(QSize, physical);
    QFETCH(QSize, expected);
    QVERIFY2(scala() == 1 || scala() == 2, "TOLV_SCALE must say the scale factor");
    QScreen* target = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == screen)
            target = s;
    QVERIFY2(target, "the offscreen platform was not given screens.json");
    QCOMPARE(target->devicePixelRatio(), double(scala()));

    Application app;
    app.setScreen(target);
    Application::showOnStage(&app);
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QCOMPARE(app.screen(), target);
    // The frame fits too: the content gives up what the frame takes.
    const QRect area = target->availableGeometry();
    const QSize frame = app.frameGeometry().size() - app.size();
    QCOMPARE(app.size(), expected.boundedTo(area.size() - frame));
    QVERIFY2(area.contains(app.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8").arg(app.geometry().x()).arg(app.geometry().y()).arg(app.width()).arg(app.height()).arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
    QVERIFY(std::abs(app.frameGeometry().center().x() - area.center().x()) <= 2);
    QVERIFY(std::abs(app.frameGeometry().center().y() - area.center().y()) <= 2);
    // In the screen's own pixels.
    const QSizeF pixels = QSizeF(app.size()) * app.devicePixelRatioF();
    QVERIFY(pixels.width() <= physical.width() && pixels.height() <= physical.height());
}

void TestWindow::givenSizeIsKept()
{
    Application app;
    Application::showOnStage(&app, QSize(700, 500));
    QCOMPARE(app.size(), QSize(700, 500));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
