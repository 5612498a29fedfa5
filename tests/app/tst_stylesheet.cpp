// The application's style sheet as the components see it: insets, panel title height,
// button colours inside a red panel and the style names other views rely on, at the
// density classes of the screens it was made for and at one it was not.
#include "AppFixture.h"

#include "skins/PanelSkin.h"
#include "views/MenuFile.h"

#include "platform/components/containers/Panel.h"
#include "platform/components/controls/Image.h"
#include "platform/components/controls/Label.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/styles/CSSStyleDeclaration.h"

#include <QtTest>

using namespace platform;
using namespace apptest;

namespace {
// insetsOf fills this by position, so the order of its four values must follow the order of these
// fields.
struct Insets {
    double top, bottom, left, right;
};
Insets insetsOf(const UIComponent* c)
{
    return {c->getStyleNumber("top"), c->getStyleNumber("bottom"), c->getStyleNumber("left"),
            c->getStyleNumber("right")};
}
} // namespace

// Each test builds its own App, and those that need a certain density set it before doing so. The
// service is shared by all of them.
class TestStyleSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void keysInDeclarationOrder();
    void insets_data();
    void insets();
    void panelTitle_data();
    void panelTitle();
    void buttonsStayGreyInsideARedPanel();
    void styleNamesForOtherViews();
    void themeDeclarationsKeepTheirDefaults();

private:
    // Held by the test object, so it outlives every App, which is local to a test.
    std::unique_ptr<Service> m_service;
};

void TestStyleSheet::initTestCase()
{
    m_service = std::make_unique<Service>();
}

// Runs after every test and every data row, even a failed one, so a density set by insets or
// panelTitle does not reach the tests that set none.
void TestStyleSheet::cleanup()
{
    StyleManager::instance()->setApplicationDPI(0);
}

// The list is compared in order. The loop then checks that each key really has a declaration with
// a factory in the style manager.
void TestStyleSheet::keysInDeclarationOrder()
{
    QCOMPARE(TOLV::styleSheetKeys(),
             QStringList({"spark.components.supportClasses.SkinnableComponent", "spark.components.ActionBar",
                          "spark.components.TextInput", "*#parametriEsterni spark.components.GridColumnHeaderGroup",
                          ".grigio", "#areaDiLavoro", "*#areaDiLavoro #tabBar", ".titoloFondoRosso",
                          "spark.components.Panel #titleDisplay", "#sfondo", ".intestazioneStrati",
                          ".intestazioneLiminari", "spark.components.Panel", "spark.components.Button",
                          "components.Navigatore", "*#finestraLogin spark.components.Label"}));
    App a;
    for (const QString& key : TOLV::styleSheetKeys()) {
        CSSStyleDeclaration* d = a.app->styleManager()->getStyleDeclaration(key);
        // Passes the key as the message, because a failure inside the loop would not otherwise
        // tell which selector it was.
        QVERIFY2(d && d->factory(), qPrintable(key));
    }
}

// The densities 120 and 480 fall back to the base values. At 320 only the top inset of sfondo
// grows, to 88, while the sides stay at 40.
void TestStyleSheet::insets_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("sfondoTop");
    QTest::addColumn<double>("side");   // sfondo's other insets and the navigator's three
    QTest::newRow("120: base values") << 120 << 35.0 << 35.0;
    QTest::newRow("160") << 160 << 45.0 << 40.0;
    QTest::newRow("240") << 240 << 45.0 << 40.0;
    QTest::newRow("320") << 320 << 88.0 << 40.0;
    QTest::newRow("480: base values") << 480 << 35.0 << 35.0;
}

// Checks the styles first and then the layout they lead to. At 320 sfondo lies at (40, 88) and
// measures 1024 - 80 = 944 by 768 - 88 - 40 = 640; the navigator starts at the top and is 768 - 40
// = 728 high.
void TestStyleSheet::insets()
{
    QFETCH(int, dpi);
    QFETCH(double, sfondoTop);
    QFETCH(double, side);
    // Set before the App is built, so the styles are resolved for this density from the start.
    StyleManager::instance()->setApplicationDPI(dpi);
    App a(QSize(1024, 768));
    const Insets s = insetsOf(a.app->sfondo());
    QCOMPARE(s.top, sfondoTop);
    QCOMPARE(s.bottom, side);
    QCOMPARE(s.left, side);
    QCOMPARE(s.right, side);
    const Insets n = insetsOf(a.nav());
    QCOMPARE(n.top, 0.0);
    QCOMPARE(n.bottom, side);
    QCOMPARE(n.left, side);
    QCOMPARE(n.right, side);
    // And where they put the two children.
    QCOMPARE(a.app->sfondo()->layoutBounds(), QRectF(side, sfondoTop, 1024 - 2 * side, 768 - sfondoTop - side));
    QCOMPARE(a.nav()->layoutBounds(), QRectF(side, 0, 1024 - 2 * side, 768 - side));
}

void TestStyleSheet::panelTitle_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("minHeight");
    QTest::newRow("120") << 120 << 35.0;
    QTest::newRow("160") << 160 << 40.0;
    QTest::newRow("240") << 240 << 40.0;
    QTest::newRow("320") << 320 << 40.0;
}

// Follows one value from the panel's style to the title label in its skin and on to the height of
// the group around it: 40 gives a group of 41.
void TestStyleSheet::panelTitle()
{
    QFETCH(int, dpi);
    QFETCH(double, minHeight);
    StyleManager::instance()->setApplicationDPI(dpi);
    App a;
    a.nav()->pushView(&views::MenuFile::staticClass());
    settle();
    // The cast gives null if the push did not make MenuFile the active view, and the check below
    // then stops the test before the pointer is used.
    auto* menu = qobject_cast<views::MenuFile*>(a.active());
    QVERIFY(menu);
    Panel* panel = menu->finestraProgetti();
    QCOMPARE(panel->getStyle("minHeight").toNumber(), minHeight);
    auto* skin = qobject_cast<skins::PanelSkin*>(panel->skin());
    QVERIFY(skin);
    QCOMPARE(skin->titleDisplay()->minHeight(), minHeight);
    // The label's minimum height and its top offset of 1.
    QCOMPARE(skin->topGroup()->getHeight(), minHeight + 1);
    QCOMPARE(skin->titleDisplay()->getStyleColor("color"), 0xFFFFFFu);
}

void TestStyleSheet::buttonsStayGreyInsideARedPanel()
{
    App a;
    a.nav()->pushView(&views::MenuFile::staticClass());
    settle();
    auto* menu = qobject_cast<views::MenuFile*>(a.active());
    QVERIFY(menu);
    // Checked first, because grey buttons would prove nothing if the panel were not red. The
    // buttons must keep their own colours instead of taking over the panel's chromeColor.
    QCOMPARE(menu->finestraProgetti()->getStyleColor("chromeColor"), 0xE00023u);
    for (Button* b : {menu->pulsanteNuovoProgetto(), menu->pulsanteLogout()}) {
        QCOMPARE(b->getStyleColor("chromeColor"), 0xDDDDDDu);
        QCOMPARE(b->getStyleColor("color"), 0x0F0F0Fu);
    }
    // Every skinnable component takes the red focus colour.
    QCOMPARE(menu->finestraProgetti()->getStyleColor("focusColor"), 0xE00023u);
}

// Builds plain components that get their look from the sheet alone, two through a style name and
// one through its id.
void TestStyleSheet::styleNamesForOtherViews()
{
    App a;
    auto* red = new Group;
    auto* title = new Label;
    title->setStyleName(QStringLiteral("titoloFondoRosso"));
    red->setMxmlContent({title});
    auto* area = new Group;
    area->setId(QStringLiteral("areaDiLavoro"));
    auto* grey = new Group;
    grey->setStyleName(QStringLiteral("grigio"));
    a.app->addElement(red);
    a.app->addElement(area);
    a.app->addElement(grey);
    // Lets styles and layout finish before they are read; the bounds of `area` depend on it.
    settle();
    QCOMPARE(title->getStyleColor("color"), 0xFFFFFFu);
    const Insets t = insetsOf(title);
    QCOMPARE(t.top, 10.0);
    QCOMPARE(t.bottom, 10.0);
    QCOMPARE(t.left, 10.0);
    QCOMPARE(t.right, 10.0);
    const Insets g = insetsOf(area);
    QCOMPARE(g.top, 0.0);
    QCOMPARE(g.bottom, 0.0);
    QCOMPARE(g.left, 0.0);
    QCOMPARE(g.right, 0.0);
    // Four insets of 0 stretch the group over the whole application, although it was given no
    // size.
    QCOMPARE(area->layoutBounds(), QRectF(0, 0, a.app->getWidth(), a.app->getHeight()));
    QCOMPARE(grey->getStyleColor("backgroundColor"), 0xEEEEEEu);
}

// A declaration has two layers. The sheet does not set textAlign, so the theme's value shows
// through, while chromeColor comes from the sheet.
void TestStyleSheet::themeDeclarationsKeepTheirDefaults()
{
    App a;
    // The sheet's factory sits over the theme's defaultFactory under the same key.
    CSSStyleDeclaration* button = a.app->styleManager()->getStyleDeclaration("spark.components.Button");
    QVERIFY(button->factory());
    QVERIFY(button->defaultFactory());
    QCOMPARE(button->getStyle("textAlign").toString(), QStringLiteral("center"));   // the theme's
    QCOMPARE(button->getStyle("chromeColor").toNumber(), double(0xDDDDDD));         // the sheet's
}

QTEST_MAIN(TestStyleSheet)
#include "tst_stylesheet.moc"
