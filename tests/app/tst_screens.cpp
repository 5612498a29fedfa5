// Pictures of the login screen and the project menu at 160 and 320 dpi, written under the
// build tree, and a few of their pixels: the red margin, a button face, the panel's title bar.
#include "AppFixture.h"
#include "support/Screenshot.h"

#include "skins/PanelSkin.h"
#include "views/Login.h"
#include "views/MenuFile.h"

#include "platform/components/containers/Panel.h"

#include <QtTest>

using namespace platform;
using namespace apptest;

namespace {

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QString hex(QRgb c)
{
    return QStringLiteral("0x%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

#define QCOMPARE_COLOR(image, point, expected, tolerance)                                                  \
    do {                                                                                                   \
        const QRgb got_ = (image).pixel(point);                                                            \
        QVERIFY2(channelDistance(got_, (expected)) <= (tolerance),                                         \
                 qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")                                 \
                                .arg((point).x()).arg((point).y()).arg(hex(got_), hex(expected))));        \
    } while (0)

// A point inside `w`, in the coordinates of `top`.
QPoint at(QWidget* w, QWidget* top, QPointF relative)
{
    return w->mapTo(top, QPoint(int(w->width() * relative.x()), int(w->height() * relative.y())));
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void screens_data();
    void screens();

private:
    std::unique_ptr<Service> m_service;
};

void TestScreens::initTestCase()
{
    m_service = std::make_unique<Service>();
}

void TestScreens::cleanup()
{
    StyleManager::instance()->setApplicationDPI(0);
}

void TestScreens::screens_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("160") << 160;
    QTest::newRow("320") << 320;
}

void TestScreens::screens()
{
    QFETCH(int, dpi);
    StyleManager::instance()->setApplicationDPI(dpi);
    App a(QSize(1024, 768));
    QTest::qWait(50);
    settle();

    QImage login;
    const QString loginPath = testsupport::saveScreenshot(a.app.get(), QStringLiteral("login-%1dpi").arg(dpi), &login);
    QVERIFY(!loginPath.isEmpty());
    QCOMPARE(login.size(), QSize(1024, 768));
    // The application's red shows in the margin left of the picture and the navigator.
    QCOMPARE_COLOR(login, QPoint(10, 400), qRgb(0xE0, 0x00, 0x23), 0);
    QCOMPARE_COLOR(login, QPoint(512, 760), qRgb(0xE0, 0x00, 0x23), 0);
    auto* view = qobject_cast<views::Login*>(a.active());
    QVERIFY(view);
    // The login box is red too, and the button face grey.
    QCOMPARE_COLOR(login, at(view->finestraLogin(), a.app.get(), {0.02, 0.5}), qRgb(0xE0, 0x00, 0x23), 0);
    QCOMPARE_COLOR(login, at(view->pulsanteLogin(), a.app.get(), {0.1, 0.5}), qRgb(0xDD, 0xDD, 0xDD), 8);

    auto* loginButton = view->pulsanteLogin();
    QTest::mouseClick(loginButton, Qt::LeftButton, Qt::NoModifier, loginButton->rect().center());
    settle();
    QTest::qWait(50);
    settle();
    auto* menu = qobject_cast<views::MenuFile*>(a.active());
    QVERIFY(menu);
    QImage picture;
    const QString menuPath = testsupport::saveScreenshot(a.app.get(), QStringLiteral("menufile-%1dpi").arg(dpi), &picture);
    QVERIFY(!menuPath.isEmpty());
    QCOMPARE_COLOR(picture, QPoint(10, 400), qRgb(0xE0, 0x00, 0x23), 0);
    auto* skin = qobject_cast<skins::PanelSkin*>(menu->finestraProgetti()->skin());
    QVERIFY(skin);
    // The title bar: the chrome grey 0xCCCCCC at half height shows as the red, the lighter
    // upper band as a lighter red.
    QWidget* bar = skin->topGroup();
    const int h = bar->height();
    const QPoint mid = bar->mapTo(a.app.get(), QPoint(bar->width() - 6, h / 2));
    QCOMPARE_COLOR(picture, mid, qRgb(0xE0, 0x00, 0x23), 6);
    const QPoint upper = bar->mapTo(a.app.get(), QPoint(bar->width() - 6, h / 4));
    QCOMPARE_COLOR(picture, upper, qRgb(0xED, 0x0D, 0x30), 3);
    // The panel's white background, in the group's right margin, and the grey face of
    // "NUOVO PROGETTO".
    Panel* panel = menu->finestraProgetti();
    const QPoint margin = panel->mapTo(a.app.get(), QPoint(panel->width() - 10, panel->height() / 2));
    QCOMPARE_COLOR(picture, margin, qRgb(0xFF, 0xFF, 0xFF), 0);
    QCOMPARE_COLOR(picture, at(menu->pulsanteNuovoProgetto(), a.app.get(), {0.05, 0.5}), qRgb(0xDD, 0xDD, 0xDD), 8);
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
