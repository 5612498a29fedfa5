// The second variant end to end, driven with real clicks against the real climate-data
// service, which must never hear from it: the login screen, its own project menu, the "TOLV"
// button on both screens, the panel's place at two window heights, and pictures of both
// screens at 160 and 320 dpi with a few of their pixels.
#include "AppFixture.h"
#include "support/Screenshot.h"

#include "second_variant/views/MenuFile.h"
#include "views/Login.h"
#include "views/MenuFile.h"

#include "dati/Dati.h"

#include "platform/components/containers/Panel.h"
#include "platform/components/containers/PanelSkin.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/graphics/DropShadowFilter.h"
#include "platform/components/lists/List.h"
#include "platform/components/navigation/ActionBar.h"
#include "platform/core/Trace.h"

#include <QLineEdit>
#include <QtTest>

using namespace platform;
using namespace apptest;

using SecondMenu = second_variant::views::MenuFile;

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

SecondMenu* goToMenu(MainApp& a)
{
    auto* login = qobject_cast<views::Login*>(a.active());
    if (!login)
        return nullptr;
    click(login->pulsanteLogin());
    return qobject_cast<SecondMenu*>(a.active());
}

// The "TOLV" button stands alone in the navigation area of the navigator's action bar.
bool buttonOnBar(MainApp& a)
{
    Button* button = a.nav()->pulsanteTOLV();
    ActionBar* bar = a.nav()->actionBar();
    return button && bar && bar->isAncestorOf(button) && button->isVisibleTo(bar)
        && bar->navigationContent() == QList<UIComponent*>{button}
        && button->mapTo(bar, QPoint(0, 0)).x() < bar->width() / 4;
}

QStringList labelTexts(QWidget* root)
{
    QStringList out;
    for (Label* l : root->findChildren<Label*>()) {
        if (l->isVisibleTo(root))
            out.append(l->text());
    }
    return out;
}

QStringList buttonLabels(QWidget* root)
{
    QStringList out;
    for (Button* b : root->findChildren<Button*>()) {
        if (b->isVisibleTo(root))
            out.append(b->label());
    }
    return out;
}

} // namespace

class TestSecondVariantShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void loginThenItsOwnMenuWithoutARequest();
    void loginPushesTheRunningVariantsMenu();
    void panelKeepsItsPlace_data();
    void panelKeepsItsPlace();
    void screens_data();
    void screens();

private:
    std::unique_ptr<Service> m_service;
};

void TestSecondVariantShell::initTestCase()
{
    m_service = std::make_unique<Service>();
    QVERIFY(m_service->port() != 0);
}

void TestSecondVariantShell::init()
{
    m_service->paths.clear();
}

void TestSecondVariantShell::cleanup()
{
    StyleManager::instance()->setApplicationDPI(0);
    // Nothing of this variant ever asks the service anything.
    QTest::qWait(100);
    QCOMPARE(m_service->paths, QStringList());
    QCOMPARE(URLLoader::inFlight(), 0);
    QVERIFY(!dati::Dati::elencoProvince() || dati::Dati::elencoProvince()->length() == 0);
    QVERIFY(!dati::Dati::progettoInCorso());
}

void TestSecondVariantShell::loginThenItsOwnMenuWithoutARequest()
{
    MainApp a;
    TraceCapture traces;
    auto* login = qobject_cast<views::Login*>(a.active());
    QVERIFY(login);
    QCOMPARE(a.nav()->actionBar()->title(), QStringLiteral("Login utente"));
    QVERIFY(buttonOnBar(a));

    // What is typed goes nowhere.
    QLineEdit* user = login->nomeUtente()->findChild<QLineEdit*>();
    QLineEdit* pass = login->password()->findChild<QLineEdit*>();
    QVERIFY(user && pass);
    QTest::keyClicks(user, QStringLiteral("mario.rossi"));
    QTest::keyClicks(pass, QStringLiteral("segreto42"));

    auto* menu = goToMenu(a);
    QVERIFY(menu);
    QVERIFY(menu->data().isNull());
    QCOMPARE(a.nav()->actionBar()->title(), QStringLiteral("Seleziona il progetto di lavoro"));
    QVERIFY(buttonOnBar(a));
    QVERIFY(menu->actionContent().isEmpty());
    QVERIFY(a.nav()->actionBar()->actionContent().isEmpty());

    Panel* panel = menu->finestraProgetti();
    QVERIFY(panel);
    QCOMPARE(panel->title(), QStringLiteral("Progetti di TOLV"));
    QCOMPARE(panel->id(), QStringLiteral("finestraProgetti"));
    QCOMPARE(menu->get("finestraProgetti").asObject(), panel);
    QCOMPARE(buttonLabels(panel), QStringList({"NUOVO PROGETTO"}));
    QVERIFY(labelTexts(panel).contains(QStringLiteral("Seleziona un progetto salvato oppure crea un nuovo progetto")));
    QVERIFY(!labelTexts(panel).contains(QStringLiteral("Elenco dei progetti salvati:")));
    QVERIFY(panel->findChildren<List*>().isEmpty());
    QVERIFY(!findButton(a.app.get(), QStringLiteral("Logout")));

    // This variant's shadow.
    const ValueList filters = panel->filters();
    QCOMPARE(filters.size(), 1);
    auto* shadow = filters.first().as<DropShadowFilter>();
    QVERIFY(shadow);
    QCOMPARE(shadow->distance(), 4.0);
    QCOMPARE(shadow->angle(), 90.0);
    QCOMPARE(shadow->color(), 0u);
    QCOMPARE(shadow->alpha(), 0.5);
    QCOMPARE(shadow->blurX(), 20.0);
    QCOMPARE(shadow->blurY(), 20.0);
    QCOMPARE(shadow->strength(), 1.0);
    QVERIFY(!shadow->inner() && !shadow->knockout() && !shadow->hideObject());
    QCOMPARE(menu->getStyleNumber("backgroundAlpha"), 0.0);
    QCOMPARE(menu->getStyleNumber("contentBackgroundAlpha"), 0.0);

    // "NUOVO PROGETTO" opens nothing: this variant has no project to make.
    click(menu->pulsanteNuovoProgetto());
    QCOMPARE(a.active(), menu);
    QVERIFY(buttonOnBar(a));
    QVERIFY(traces.lines().isEmpty());
}

void TestSecondVariantShell::loginPushesTheRunningVariantsMenu()
{
    MainApp a;
    // Another variant's root makes its own domain the current one; the login still pushes
    // the menu of the variant that shows it.
    TOLV_mx_managers_SystemManager other;
    QCOMPARE(ApplicationDomain::currentDomain(), TOLV_mx_managers_SystemManager::applicationDomain());
    auto* login = qobject_cast<views::Login*>(a.active());
    QVERIFY(login);
    click(login->pulsanteLogin());
    QVERIFY(qobject_cast<SecondMenu*>(a.active()));
    QVERIFY(!qobject_cast<views::MenuFile*>(a.active()));
    QCOMPARE(a.active()->className(), QStringLiteral("views.MenuFile"));
}

void TestSecondVariantShell::panelKeepsItsPlace_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1024x1366") << QSize(1024, 1366);
}

void TestSecondVariantShell::panelKeepsItsPlace()
{
    QFETCH(QSize, window);
    MainApp a(window);
    auto* menu = goToMenu(a);
    QVERIFY(menu);
    Panel* panel = menu->finestraProgetti();
    const QRect g = panel->geometry();
    QCOMPARE(g.width(), 500);
    QCOMPARE(g.x(), (menu->width() - 500) / 2);
    QCOMPARE(g.y(), 30);
    QCOMPARE(menu->height() - (g.y() + g.height()), 30);
    // The view fills what the action bar leaves of the navigator, so it grows with the window.
    QVERIFY(menu->height() > window.height() - 40 - 200);
    // The inner group keeps 30 from the panel's content edges.
    QWidget* group = menu->pulsanteNuovoProgetto()->parentWidget();
    auto* skin = qobject_cast<PanelSkin*>(panel->skin());
    QVERIFY(skin);
    const QRect content(skin->contentGroup()->mapTo(panel, QPoint(0, 0)), skin->contentGroup()->size());
    const QRect inner(group->mapTo(panel, QPoint(0, 0)), group->size());
    QCOMPARE(inner.left() - content.left(), 30);
    QCOMPARE(content.right() - inner.right(), 30);
    QCOMPARE(inner.top() - content.top(), 30);
    QCOMPARE(content.bottom() - inner.bottom(), 30);
}

void TestSecondVariantShell::screens_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("160") << 160;
    QTest::newRow("320") << 320;
}

void TestSecondVariantShell::screens()
{
    QFETCH(int, dpi);
    StyleManager::instance()->setApplicationDPI(dpi);
    MainApp a(QSize(1024, 768));
    QTest::qWait(50);
    settle();

    QImage login;
    QVERIFY(!testsupport::saveScreenshot(a.app.get(), QStringLiteral("main-login-%1dpi").arg(dpi), &login).isEmpty());
    QCOMPARE(login.size(), QSize(1024, 768));
    // The application's red in the margins of the picture and the navigator.
    QCOMPARE_COLOR(login, QPoint(10, 400), qRgb(0xE0, 0x00, 0x23), 0);
    QCOMPARE_COLOR(login, QPoint(512, 760), qRgb(0xE0, 0x00, 0x23), 0);
    auto* view = qobject_cast<views::Login*>(a.active());
    QVERIFY(view);
    QWidget* top = a.app.get();
    const QPoint loginFace = view->pulsanteLogin()->mapTo(top, QPoint(view->pulsanteLogin()->width() / 10,
                                                                      view->pulsanteLogin()->height() / 2));
    QCOMPARE_COLOR(login, loginFace, qRgb(0xDD, 0xDD, 0xDD), 8);

    auto* menu = goToMenu(a);
    QVERIFY(menu);
    QTest::qWait(50);
    settle();
    QImage picture;
    QVERIFY(!testsupport::saveScreenshot(a.app.get(), QStringLiteral("main-menufile-%1dpi").arg(dpi), &picture)
                 .isEmpty());
    QCOMPARE_COLOR(picture, QPoint(10, 400), qRgb(0xE0, 0x00, 0x23), 0);

    // The platform's panel skin, its title bar tinted by the red chrome: halfway down its
    // 0xE2E2E2 to 0xD9D9D9 gradient, moved by 0xE00023 - 0xCCCCCC.
    Panel* panel = menu->finestraProgetti();
    auto* skin = qobject_cast<PanelSkin*>(panel->skin());
    QVERIFY(skin);
    QWidget* bar = skin->topGroup();
    QCOMPARE_COLOR(picture, bar->mapTo(top, QPoint(bar->width() - 6, bar->height() / 2)), qRgb(0xF1, 0x11, 0x34), 4);
    // White inside the panel, in the group's right margin.
    QCOMPARE_COLOR(picture, panel->mapTo(top, QPoint(panel->width() - 10, panel->height() / 2)),
                   qRgb(0xFF, 0xFF, 0xFF), 0);

    // The drop shadow darkens what lies just under the panel and, fainter, beside it and
    // 10 below it (a blur of 20); without the filter the same pixels are the picture's own.
    struct Sample {
        QPoint at;
        int darker;   // at least, in grey levels
    };
    const Sample samples[] = {
        {panel->mapTo(top, QPoint(panel->width() / 2, panel->height() + 2)), 30},
        {panel->mapTo(top, QPoint(panel->width() + 2, panel->height() / 2)), 15},
        {panel->mapTo(top, QPoint(panel->width() / 2, panel->height() + 10)), 4},
    };
    panel->setFilters({});
    settle();
    const QImage bare = a.app->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const Sample& sample : samples) {
        const QPoint p = sample.at;
        const QRgb with = picture.pixel(p), without = bare.pixel(p);
        QVERIFY2(qGray(with) + sample.darker <= qGray(without),
                 qPrintable(QStringLiteral("at (%1, %2): %3 with the shadow, %4 without")
                                .arg(p.x()).arg(p.y()).arg(hex(with), hex(without))));
        // Black at alpha 0.5 at most: never darker than half.
        QVERIFY(qGray(with) >= qGray(without) / 2 - 2);
    }
}

QTEST_MAIN(TestSecondVariantShell)
#include "tst_second_variant_shell.moc"
