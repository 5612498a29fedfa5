// The three skins of the application: the action bar without border or background, the
// tabbed navigator's layout rules, and the panel skin's element tree, states, corner radii
// and chrome colouring.
#include "AppFixture.h"

#include "skins/ActionbarSkin.h"
#include "skins/MenuProgettiTabSkin.h"
#include "skins/PanelSkin.h"

#include "platform/binding/Watcher.h"
#include "platform/components/containers/Panel.h"
#include "platform/components/controls/Label.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/SolidColor.h"
#include "platform/components/graphics/SolidColorStroke.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ButtonBarBase.h"
#include "platform/components/navigation/ActionBar.h"
#include "platform/styles/CSSStyleDeclaration.h"

#include <QtTest>

#include <cmath>

using namespace platform;
using namespace apptest;

namespace {

// Stands in for what a tabbed navigator would put in the skin: parts of given preferred sizes.
class TabSkinProbe : public skins::MenuProgettiTabSkin {
public:
    using MenuProgettiTabSkin::commitCurrentState;
    using MenuProgettiTabSkin::layoutContents;
    using MenuProgettiTabSkin::measure;
};

// Holds the horizontal radii of the four corners; the vertical ones are not read, so these checks
// say nothing about them.
struct Radii {
    double tl, tr, bl, br;
};
Radii radiiOf(const Rect* r)
{
    return {r->topLeftRadiusX(), r->topRightRadiusX(), r->bottomLeftRadiusX(), r->bottomRightRadiusX()};
}
// NaN stands for an unset radius and never equals itself, so two NaN are counted as the same: NaN
// with NaN passes, NaN with 0 fails.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
bool radiiAre(const Rect* r, double top, double bottom)
{
    const Radii x = radiiOf(r);
    return same(x.tl, top) && same(x.tr, top) && same(x.bl, bottom) && same(x.br, bottom);
}

// A panel on its own application, drawn by the panel skin.
struct PanelOnStage {
    // The members, App included, are built before this body runs, so there is an application to
    // add the panel to. The panel gets its title and size first and is then settled, so skin() can
    // be asked for at once. The struct itself never deletes the panel.
    PanelOnStage()
    {
        panel = new Panel;
        panel->setTitle(QStringLiteral("Progetti di TOLV"));
        panel->setWidth(400);
        panel->setHeight(300);
        a.app->addElement(panel);
        settle();
    }
    // Gives null when another skin draws the panel.
    skins::PanelSkin* skin() const { return qobject_cast<skins::PanelSkin*>(panel->skin()); }
    App a;
    Panel* panel = nullptr;
};

} // namespace

class TestSkins : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void actionBarHasNoBorderAndNoBackground();

    void tabSkinLayout_data();
    void tabSkinLayout();
    void tabSkinExcludedTabBar();
    void tabSkinMakesItsParts();

    void panelElementTreeInDrawingOrder();
    void panelDisabledIsHalfOpaque_data();
    void panelDisabledIsHalfOpaque();
    void panelWithoutBorder();
    void panelCornerRadiusFollowsTheStateWhenItChanges();
    void panelCornerRadiusUnsetIsAppliedEveryPass();
    void panelMinHeightUnset();
    void panelChromeColour();
    void panelGreyChromeIsNeverTintedUntilChanged();
    void panelControlBarMaskIsBound();
    void panelWatchersComeFromTheSetUpFoundByName();
    void panelLongTitleStaysOnOneLine();
    void titleWindowIsNotDrawnByThePanelSkin();

private:
    std::unique_ptr<Service> m_service;
};

void TestSkins::initTestCase()
{
    m_service = std::make_unique<Service>();
}

void TestSkins::actionBarHasNoBorderAndNoBackground()
{
    App a;
    ActionBar* bar = a.nav()->actionBar();
    auto* skin = qobject_cast<skins::ActionbarSkin*>(bar->skin());
    QVERIFY(skin);
    QVERIFY(!skin->border());
    QCOMPARE(bar->title(), QStringLiteral("Login utente"));
    QVERIFY(skin->titleDisplay()->isVisibleTo(bar));
    // What shows through an empty stretch of the bar is what lies beneath: a transparent bar
    // paints nothing of its own.
    QImage onlyBar(bar->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared first; otherwise the alpha read at the
    // end would mean nothing.
    onlyBar.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves out the window background that render would
    // paint by default, so an opaque pixel can come from the skin or its children alone.
    skin->render(&onlyBar, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPoint empty(bar->width() * 3 / 4, 2);
    QCOMPARE(qAlpha(onlyBar.pixel(empty)), 0);
}

// The state, the height and the two preferred heights go in; the other five columns are expected
// results. The measured height depends on the state and the preferred heights, not on the height
// given to layout, so the short rows still measure 340 and 300.
void TestSkins::tabSkinLayout_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("barPreferred");
    QTest::addColumn<double>("contentPreferred");
    QTest::addColumn<double>("barHeight");
    QTest::addColumn<double>("barAlpha");
    QTest::addColumn<double>("contentY");
    QTest::addColumn<double>("contentHeight");
    QTest::addColumn<double>("measuredHeight");

    // Bar and content share the height: the content starts at 40 and gets 600 - 40 = 560, and the
    // measured height is the sum 40 + 300 = 340.
    QTest::newRow("portrait") << "portrait" << 600.0 << 40.0 << 300.0 << 40.0 << 1.0 << 40.0 << 560.0 << 340.0;
    QTest::newRow("landscapeAndOverlay")
        << "landscapeAndOverlay" << 600.0 << 40.0 << 300.0 << 40.0 << 0.75 << 40.0 << 600.0 << 300.0;
    // In the two named overlay states the measured height is the larger of the two: 40 here, where
    // the content wants 20, and 300 in the row above. The content keeps the full 600 although it
    // starts at 40.
    QTest::newRow("portraitAndOverlay")
        << "portraitAndOverlay" << 600.0 << 40.0 << 20.0 << 40.0 << 0.75 << 40.0 << 600.0 << 40.0;
    // The bar is cut to the 25 available, which leaves the content 25 - 25 = 0, not a negative
    // height.
    QTest::newRow("shorter than the bar")
        << "portrait" << 25.0 << 40.0 << 300.0 << 25.0 << 1.0 << 25.0 << 0.0 << 340.0;
    QTest::newRow("overlay shorter than the bar")
        << "landscapeAndOverlay" << 25.0 << 40.0 << 300.0 << 25.0 << 0.75 << 25.0 << 25.0 << 300.0;
    // Overlay at position 0 is no overlay, and not one of the two names measure knows.
    QTest::newRow("Overlay alone") << "Overlay" << 600.0 << 40.0 << 300.0 << 40.0 << 1.0 << 40.0 << 560.0 << 340.0;
    // Overlay further in is an overlay for layout, yet measure adds the heights.
    QTest::newRow("myOverlayState")
        << "myOverlayState" << 600.0 << 40.0 << 300.0 << 40.0 << 0.75 << 40.0 << 600.0 << 340.0;
}

void TestSkins::tabSkinLayout()
{
    QFETCH(QString, state);
    QFETCH(double, height);
    QFETCH(double, barPreferred);
    QFETCH(double, contentPreferred);
    QFETCH(double, barHeight);
    QFETCH(double, barAlpha);
    QFETCH(double, contentY);
    QFETCH(double, contentHeight);
    QFETCH(double, measuredHeight);

    TabSkinProbe skin;
    skin.initialize();
    QVERIFY(skin.tabBar && skin.contentGroup);
    // Explicit sizes stand in for what the parts would ask for: with widths of 200 and 300 the
    // measured width is the larger, 300.
    skin.tabBar->setHeight(barPreferred);
    skin.tabBar->setWidth(200);
    skin.contentGroup->setHeight(contentPreferred);
    skin.contentGroup->setWidth(300);
    // The passes are called by hand in this order: the state is committed first, since the heights
    // and the alpha expected from measure and layoutContents depend on it.
    skin.setCurrentState(state);
    skin.commitCurrentState();
    skin.measure();
    QCOMPARE(skin.measuredHeight(), measuredHeight);
    QCOMPARE(skin.measuredWidth(), 300.0);

    skin.layoutContents(480, height);
    // The bar is stretched to the full width of 480 despite its own width of 200.
    QCOMPARE(skin.tabBar->layoutBounds(), QRectF(0, 0, 480, barHeight));
    QCOMPARE(skin.tabBar->getStyle("backgroundAlpha").toNumber(), barAlpha);
    QCOMPARE(skin.contentGroup->layoutBounds(), QRectF(0, contentY, 480, contentHeight));
}

void TestSkins::tabSkinExcludedTabBar()
{
    TabSkinProbe skin;
    skin.initialize();
    skin.tabBar->setHeight(40);
    skin.tabBar->setIncludeInLayout(false);
    // A position that layout would not produce, so finding 7 and 9 afterwards shows that an
    // excluded bar is left where it was.
    skin.tabBar->setLayoutBoundsPosition(7, 9);
    skin.setCurrentState(QStringLiteral("portrait"));
    skin.commitCurrentState();
    skin.layoutContents(480, 600);
    QCOMPARE(skin.tabBar->getLayoutBoundsX(), 7.0);
    QCOMPARE(skin.tabBar->getLayoutBoundsY(), 9.0);
    // The excluded bar counts as no height: the content starts at 0 and takes the whole 600
    // instead of 560.
    QCOMPARE(skin.contentGroup->layoutBounds(), QRectF(0, 0, 480, 600));
}

void TestSkins::tabSkinMakesItsParts()
{
    TabSkinProbe skin;
    skin.initialize();
    QCOMPARE(skin.contentGroup->id(), QStringLiteral("contentGroup"));
    QCOMPARE(skin.tabBar->id(), QStringLiteral("tabBar"));
    QVERIFY(skin.tabBar->requireSelection());
    // The bar is drawn above the content.
    const QObjectList kids = skin.children();
    // Qt paints sibling widgets in child order, later ones on top, so a higher index means drawn
    // above.
    QVERIFY(kids.indexOf(skin.tabBar) > kids.indexOf(skin.contentGroup));
}

void TestSkins::panelElementTreeInDrawingOrder()
{
    PanelOnStage p;
    skins::PanelSkin* s = p.skin();
    QVERIFY(s);
    QCOMPARE(s->currentState(), QStringLiteral("normal"));
    // Lists are compared in order, which is the drawing order: the shadow comes first, below the
    // group with border, background and contents.
    QCOMPARE(s->elements(), QList<UIComponent*>({s->dropShadow(), s->PanelSkin_Group1()}));
    QCOMPARE(s->PanelSkin_Group1()->elements(),
             QList<UIComponent*>({s->topGroupMask(), s->border(), s->background(), s->contents()}));
    QCOMPARE(s->contents()->elements(), QList<UIComponent*>({s->topGroup(), s->contentGroup()}));
    QCOMPARE(s->topGroup()->elements(),
             QList<UIComponent*>({s->tbFill(), s->tbHilite(), s->tbDiv(), s->titleDisplay()}));
    QCOMPARE(s->topGroup()->maskElement(), s->topGroupMask());
    // The control bar is not made for a panel that never shows one.
    QVERIFY(!s->bottomGroup());
    QVERIFY(!s->bottomGroupMask());
    QVERIFY(!s->PanelSkin_Group8);
    QCOMPARE(s->titleDisplay()->text(), QStringLiteral("Progetti di TOLV"));
    QCOMPARE(s->titleDisplay()->getStyleNumber("left"), 19.0);
    QCOMPARE(s->minWidth(), 131.0);
    QCOMPARE(s->minHeight(), 127.0);
    // Default styles: a one-pixel 0x696969 border, top corners of 2, square bottom, no shadow.
    QVERIFY(s->border()->isComponentVisible());
    QCOMPARE(s->borderStroke()->color(), 0x696969u);
    QVERIFY(radiiAre(s->border(), 2, 0));
    QVERIFY(!s->dropShadow()->isComponentVisible());
    QCOMPARE(s->backgroundFill()->color(), 0xFFFFFFu);
}

void TestSkins::panelDisabledIsHalfOpaque_data()
{
    QTest::addColumn<bool>("controlBar");
    QTest::newRow("normal") << false;
    QTest::newRow("with control bar") << true;
}

void TestSkins::panelDisabledIsHalfOpaque()
{
    QFETCH(bool, controlBar);
    PanelOnStage p;
    if (controlBar) {
        auto* b = new Button;
        b->setLabel(QStringLiteral("OK"));
        // Giving the panel control bar content moves the skin to the WithControlBar form of its
        // state, here disabledWithControlBar once it is disabled.
        p.panel->setControlBarContent({b});
    }
    p.panel->setEnabled(false);
    settle();
    skins::PanelSkin* s = p.skin();
    QCOMPARE(s->currentState(), controlBar ? QStringLiteral("disabledWithControlBar") : QStringLiteral("disabled"));
    QCOMPARE(s->alpha(), 0.5);
    if (controlBar) {
        QVERIFY(s->bottomGroup());
        QCOMPARE(s->contents()->elements(),
                 QList<UIComponent*>({s->topGroup(), s->contentGroup(), s->bottomGroup()}));
    }
    p.panel->setEnabled(true);
    settle();
    QCOMPARE(s->alpha(), 1.0);
}

void TestSkins::panelWithoutBorder()
{
    PanelOnStage p;
    skins::PanelSkin* s = p.skin();
    QCOMPARE(s->background()->getStyleNumber("left"), 1.0);
    p.panel->setStyle(QStringLiteral("borderVisible"), false);
    settle();
    QVERIFY(!s->border()->isComponentVisible());
    // An initializer list needs one common type, hence the casts. Without a border the insets of 1
    // drop to 0 and both parts fill the whole skin.
    for (UIComponent* c : {static_cast<UIComponent*>(s->background()), static_cast<UIComponent*>(s->contents())}) {
        for (const char* side : {"left", "top", "right", "bottom"})
            QCOMPARE(c->getStyleNumber(side), 0.0);
        QCOMPARE(c->layoutBounds(), QRectF(0, 0, s->getWidth(), s->getHeight()));
    }
    // Loosely true: the number 1 shows the border.
    p.panel->setStyle(QStringLiteral("borderVisible"), 1);
    settle();
    QVERIFY(s->border()->isComponentVisible());
    QCOMPARE(s->contents()->getStyleNumber("top"), 1.0);
}

void TestSkins::panelCornerRadiusFollowsTheStateWhenItChanges()
{
    PanelOnStage p;
    skins::PanelSkin* s = p.skin();
    auto* b = new Button;
    b->setLabel(QStringLiteral("OK"));
    p.panel->setControlBarContent({b});
    settle();
    QCOMPARE(s->currentState(), QStringLiteral("normalWithControlBar"));
    // Only the bottom mask follows a change of state alone.
    QVERIFY(radiiAre(s->border(), 2, 0));
    QVERIFY(radiiAre(s->bottomMaskRect(), 2, 2));

    // A changed radius is what makes the skin set these corners again, and it then looks at the
    // state: with a control bar the bottom corners are rounded too, giving 6 and 6.
    p.panel->setStyle(QStringLiteral("cornerRadius"), 6);
    settle();
    for (Rect* r : {s->topMaskRect(), s->border(), s->background()})
        QVERIFY(radiiAre(r, 6, 6));
    QCOMPARE(s->dropShadow()->blRadius(), 6.0);
    QCOMPARE(s->dropShadow()->brRadius(), 6.0);

    p.panel->setControlBarContent({});
    settle();
    QCOMPARE(s->currentState(), QStringLiteral("normal"));
    QVERIFY(radiiAre(s->border(), 6, 6));   // untouched: the radius did not change
    // The next change of radius is applied in the normal state, so the bottom corners become
    // square: 4 at the top, 0 at the bottom.
    p.panel->setStyle(QStringLiteral("cornerRadius"), 4);
    settle();
    for (Rect* r : {s->topMaskRect(), s->border(), s->background()})
        QVERIFY(radiiAre(r, 4, 0));
    QCOMPARE(s->dropShadow()->tlRadius(), 4.0);
    QCOMPARE(s->dropShadow()->blRadius(), 0.0);
}

void TestSkins::panelCornerRadiusUnsetIsAppliedEveryPass()
{
    PanelOnStage p;
    skins::PanelSkin* s = p.skin();
    // The theme sets a radius for everything; a value that reads as no number stands for none.
    p.panel->setStyle(QStringLiteral("cornerRadius"), Value(qQNaN()));
    settle();
    QVERIFY(std::isnan(s->appliedCornerRadius()));
    QVERIFY(radiiAre(s->border(), qQNaN(), 0));
    // Set a radius behind the skin's back: the next pass sets NaN again, since NaN never
    // equals the radius last applied.
    s->border()->setTopLeftRadiusX(9);
    // The style itself did not change, so the pass has to be asked for.
    s->invalidateDisplayList();
    settle();
    QVERIFY(std::isnan(s->border()->topLeftRadiusX()));
}

void TestSkins::panelMinHeightUnset()
{
    PanelOnStage p;
    skins::PanelSkin* s = p.skin();
    p.panel->setStyle(QStringLiteral("minHeight"), Value(qQNaN()));
    settle();
    QVERIFY(std::isnan(s->titleDisplay()->explicitMinHeight()));
    // With no minimum the title bar is as tall as the title asks for plus 1: a title of 20 gives
    // 21.
    QCOMPARE(s->topGroup()->getHeight(), s->titleDisplay()->getPreferredBoundsHeight() + 1);
}

void TestSkins::panelChromeColour()
{
    PanelOnStage p;
    skins::PanelSkin* s = p.skin();
    QCOMPARE(p.panel->getStyleColor("chromeColor"), 0xE00023u);
    // The tint is the chrome colour minus 0xCC in each channel: 0xE0 - 0xCC = 0x14, 0x00 - 0xCC =
    // -0xCC and 0x23 - 0xCC = -0xA9.
    const ColorOffset tint{0x14, -0xCC, -0xA9};
    QCOMPARE(s->ownColorOffset(), tint);
    // Tinted: the title bar's layers; kept: the background, border, title and content.
    for (UIComponent* c : {static_cast<UIComponent*>(s->tbFill()), static_cast<UIComponent*>(s->tbDiv())})
        QCOMPARE(c->effectiveColorOffset(), tint);
    for (UIComponent* c : {static_cast<UIComponent*>(s->background()), static_cast<UIComponent*>(s->border()),
                           static_cast<UIComponent*>(s->titleDisplay()), static_cast<UIComponent*>(s->contentGroup())})
        QVERIFY(c->effectiveColorOffset().isZero());
    QCOMPARE(tint.apply(0xCCCCCC), 0xE00023u);
    // A lighter grey shifts by the same amounts: 0xD9 + 0x14 = 0xED, 0xD9 - 0xCC = 0x0D and 0xD9 -
    // 0xA9 = 0x30.
    QCOMPARE(tint.apply(0xD9D9D9), 0xED0D30u);
}

void TestSkins::panelGreyChromeIsNeverTintedUntilChanged()
{
    PanelOnStage p;
    p.panel->setStyle(QStringLiteral("chromeColor"), 0xCCCCCC);
    // A skin made under grey: a panel that is grey from the start.
    auto* grey = new Panel;
    grey->setStyle(QStringLiteral("chromeColor"), 0xCCCCCC);
    grey->setWidth(300);
    grey->setHeight(200);
    p.a.app->addElement(grey);
    settle();
    auto* s = qobject_cast<skins::PanelSkin*>(grey->skin());
    QVERIFY(s);
    QVERIFY(s->ownColorOffset().isZero());
    QVERIFY(s->tbFill()->effectiveColorOffset().isZero());
    grey->setStyle(QStringLiteral("chromeColor"), 0x0000FF);
    settle();
    // Blue gives 0x00 - 0xCC twice and 0xFF - 0xCC = 0x33. Going back to 0xCCCCCC must give zero
    // again, so the offset has to be worked out anew from the colour and not added to the last
    // one.
    QCOMPARE(s->ownColorOffset(), (ColorOffset{-0xCC, -0xCC, 0x33}));
    grey->setStyle(QStringLiteral("chromeColor"), 0xCCCCCC);
    settle();
    QVERIFY(s->ownColorOffset().isZero());
}

void TestSkins::panelControlBarMaskIsBound()
{
    PanelOnStage p;
    skins::PanelSkin* s = p.skin();
    auto* b = new Button;
    b->setLabel(QStringLiteral("OK"));
    p.panel->setControlBarContent({b});
    settle();
    QVERIFY(s->PanelSkin_Group8);
    QCOMPARE(s->PanelSkin_Group8->maskElement(), s->bottomGroupMask());
    QCOMPARE(s->PanelSkin_Group1()->elements(),
             QList<UIComponent*>({s->topGroupMask(), s->bottomGroupMask(), s->border(), s->background(),
                                  s->contents()}));
    QCOMPARE(s->controlBarGroup()->elements(), QList<UIComponent*>({b}));
    // Kept to compare later: taking the content away removes the group from the contents, but the
    // skin holds on to it and puts the same one back.
    Group* made = s->bottomGroup();
    p.panel->setControlBarContent({});
    settle();
    QCOMPARE(s->contents()->elements(), QList<UIComponent*>({s->topGroup(), s->contentGroup()}));
    // The same button goes in again, so clearing the content must not have deleted it.
    p.panel->setControlBarContent({b});
    settle();
    QCOMPARE(s->bottomGroup(), made);   // made once, reused
}

void TestSkins::panelWatchersComeFromTheSetUpFoundByName()
{
    PanelOnStage p;
    QVERIFY(ApplicationDomain::currentDomain()->getDefinition("_skins_PanelSkinWatcherSetupUtil"));
    QVERIFY(skins::PanelSkin::watcherSetupUtil());
    skins::PanelSkin* s = p.skin();
    // Bindings and watchers agree by index: 0 ties topGroupMask to topGroup.mask, 1 ties
    // bottomGroupMask to _PanelSkin_Group8.mask.
    QCOMPARE(s->_bindings.size(), size_t(2));
    QCOMPARE(s->_bindings[0]->destinationString(), QStringLiteral("topGroup.mask"));
    QCOMPARE(s->_bindings[1]->destinationString(), QStringLiteral("_PanelSkin_Group8.mask"));
    QCOMPARE(s->_watchers.size(), size_t(2));
    auto* top = dynamic_cast<PropertyWatcher*>(s->_watchers[0].get());
    auto* bottom = dynamic_cast<PropertyWatcher*>(s->_watchers[1].get());
    QVERIFY(top && bottom);
    QCOMPARE(top->propertyName(), QStringLiteral("topGroupMask"));
    QCOMPARE(bottom->propertyName(), QStringLiteral("bottomGroupMask"));
    QCOMPARE(top->parent().asObject(), static_cast<Object*>(s));
    QCOMPARE(top->getValue().asObject(), static_cast<Object*>(s->topGroupMask()));
    // Writing the same element again announces nothing.
    int notices = 0;
    Listener l = s->on(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event&) { ++notices; });
    s->setTopGroupMask(s->topGroupMask());
    QCOMPARE(notices, 0);
}

void TestSkins::panelLongTitleStaysOnOneLine()
{
    PanelOnStage p;
    skins::PanelSkin* s = p.skin();
    const double oneLine = s->topGroup()->getHeight();
    // Repeating 17 characters 20 times makes 340, far more than fits on one line of a panel 400
    // wide. The title bar must then keep its height, the text being cut and not wrapped.
    p.panel->setTitle(QString(QStringLiteral("Progetti di TOLV ")).repeated(20));
    settle();
    QCOMPARE(s->titleDisplay()->maxDisplayedLines(), 1);
    QCOMPARE(s->topGroup()->getHeight(), oneLine);
    QVERIFY(s->titleDisplay()->isTruncated());
}

void TestSkins::titleWindowIsNotDrawnByThePanelSkin()
{
    App a;
    // The class is found by name in the system domain, not the application's, and an instance is
    // made to read the skin class its styles give it.
    const Class* titleWindow = ApplicationDomain::systemDomain()->getDefinition("spark.components.TitleWindow");
    QVERIFY(titleWindow);
    std::unique_ptr<Object> made(titleWindow->create());
    auto* window = dynamic_cast<UIComponent*>(made.get());
    QVERIFY(window);
    const Class* skin = window->getStyle("skinClass").asClass();
    QVERIFY(skin);
    QVERIFY(skin != &skins::PanelSkin::staticClass());
}

// QTEST_MAIN creates a QApplication, which the widgets here need. The moc include below supplies
// the meta-object code of a Q_OBJECT class declared in a source file.
QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
