/*
 * Checks panels and title windows as live widgets: where the title, content and control bar end
 * up, which skin and skin state are in use, and how a title window closes, is dragged and is
 * painted. Each test builds its own Screen, a shown 800 x 600 root group, and then puts a panel
 * into it with add() or a modal title window over it with openWindow(). After a change the tests
 * call layout() before they read state or geometry. Rectangles from different parents become
 * comparable through inRoot(), which brings them into the root's coordinates.
 */
#include "platform/components/controls/Button.h"
#include "platform/components/containers/Panel.h"
#include "platform/components/containers/PanelSkin.h"
#include "platform/components/containers/TitleWindow.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/CloseEvent.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/graphics/DropShadowFilter.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/popups/PopUpManager.h"
#include "platform/components/Registry.h"

#include <QGraphicsDropShadowEffect>
#include <QtTest>

using namespace platform;

namespace {

// Runs the pending layout at once instead of leaving it to the event loop, so the next line of a
// test can read final sizes, states and visibility.
void layout() { LayoutManager::instance()->validateNow(); }

struct Screen {
    // Held by value: when a test ends, or a failed check returns early, the root is destroyed
    // together with the widgets below it, so the tests need not delete them.
    Group root;
    Screen()
    {
        root.resize(800, 600);
        root.initialize();
        root.setLayoutBoundsSize(800, 600);
        root.show();
        layout();
    }
    // Ends with a layout pass, so the component comes back with its skin and size in place. A
    // caller that changes it afterwards must call layout() again before reading the outcome.
    template <class T> T* add(T* c, double w = 500, double h = 400)
    {
        root.addElement(c);
        c->setWidth(w);
        c->setHeight(h);
        c->setX(20);
        c->setY(20);
        layout();
        return c;
    }
};

// A skin of the application's own, named by the style sheet.
class OwnPanelSkin : public PanelSkin {
public:
    static const Class& cls()
    {
        // A single static object, so the address handed over as the skinClass style stays valid
        // for the whole run. The lambda is the factory that makes a skin from this class object.
        static const Class c(QStringLiteral("skins.OwnPanelSkin"), &PanelSkin::staticClass(),
                             [] { return std::make_unique<OwnPanelSkin>(); });
        return c;
    }
};

// mapTo() requires the root to be an ancestor of w, so a component has to be in the window before
// it is measured here.
QRect inRoot(Screen& s, QWidget* w) { return QRect(w->mapTo(&s.root, QPoint(0, 0)), w->size()); }

// A 400-wide title window opened as the views open theirs: modal and centred.
TitleWindow* openWindow(Screen& s, const QString& title = QStringLiteral("Nuova stratigrafia"))
{
    auto* w = new TitleWindow;
    // Only the width is fixed. The height follows from the content, which is why the tests ask for
    // w->height() instead of assuming a number.
    w->setWidth(400);
    w->setTitle(title);
    PopUpManager::addPopUp(w, &s.root, true);
    PopUpManager::centerPopUp(w);
    layout();
    return w;
}

} // namespace

// QtTest runs these slots in the order declared. A slot ending in _data fills the table for the
// test of the same name, which then runs once for each row.
class TestPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void titleGoesIntoTheTitleDisplay();
    void contentStandsUnderTheTitleBar();
    void skinStates_data();
    void skinStates();
    void controlBarComesAndGoes();
    void skinFromTheStyle();
    void dropShadowFilter();
    void titleWindowCloseButtonSendsClose();
    void titleWindowMovesByItsTitleBar_data();
    void titleWindowMovesByItsTitleBar();
    void titleBarIsDrawn();
};

void TestPanel::titleGoesIntoTheTitleDisplay()
{
    Screen s;
    auto* p = new Panel;
    // Set before the panel is in the window: the early title has to reach the title display later.
    // The second setTitle() below covers a change while the display is already there.
    p->setTitle(QStringLiteral("Progetti di TOLV"));
    s.add(p);
    auto* title = dynamic_cast<Label*>(p->titleDisplay());
    QVERIFY(title);
    QVERIFY(p->skin()->isAncestorOf(title));
    QCOMPARE(title->text(), QStringLiteral("Progetti di TOLV"));
    QVERIFY(title->isVisible());
    p->setTitle(QStringLiteral("Altro"));
    layout();
    QCOMPARE(title->displayedText(), QStringLiteral("Altro"));
    QCOMPARE(p->get(QStringLiteral("title")).toString(), QStringLiteral("Altro"));
}

void TestPanel::contentStandsUnderTheTitleBar()
{
    Screen s;
    auto* p = new Panel;
    p->setTitle(QStringLiteral("T"));
    auto* label = new Label(QStringLiteral("contenuto"));
    p->addElement(label);
    s.add(p);
    auto* skin = dynamic_cast<PanelSkin*>(p->skin());
    QVERIFY(skin);
    QVERIFY(skin->contentGroup()->isAncestorOf(label));
    const QRect titleBar = inRoot(s, skin->topGroup());
    const QRect content = inRoot(s, skin->contentGroup());
    QVERIFY(titleBar.height() >= PanelSkin::TITLE_MIN_HEIGHT);
    // bottom() is the last row inside a QRect, so the content starts one row further. The panel is
    // 400 high at y 20: its last row is 419, and the content must end at 418.
    QCOMPARE(content.top(), titleBar.bottom() + 1);
    QCOMPARE(content.bottom(), inRoot(s, p).bottom() - 1);   // inside the one-pixel border
    QVERIFY(label->isVisible());
}

void TestPanel::skinStates_data()
{
    // The column types must be the ones QFETCH names in the test; the plain literals of the state
    // column are stored as QString.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("withControlBar");
    QTest::addColumn<QString>("state");
    QTest::addColumn<double>("alpha");
    QTest::newRow("normal") << true << false << "normal" << 1.0;
    QTest::newRow("disabled") << false << false << "disabled" << 0.5;
    QTest::newRow("normal with control bar") << true << true << "normalWithControlBar" << 1.0;
    QTest::newRow("disabled with control bar") << false << true << "disabledWithControlBar" << 0.5;
}

void TestPanel::skinStates()
{
    QFETCH(bool, enabled);
    QFETCH(bool, withControlBar);
    QFETCH(QString, state);
    QFETCH(double, alpha);
    Screen s;
    auto* p = s.add(new Panel);
    auto* skin = dynamic_cast<PanelSkin*>(p->skin());
    QCOMPARE(skin->currentState(), QStringLiteral("normal"));
    QVERIFY(!skin->controlBarGroup());   // not made until a state shows it
    if (withControlBar)
        p->setControlBarContent({new Button(QStringLiteral("OK"))});
    // Both inputs may have changed before this single layout pass, so the state has to come from
    // the two together: disabled with a bar gives "disabledWithControlBar" and alpha 0.5.
    p->setEnabled(enabled);
    layout();
    QCOMPARE(p->getCurrentSkinState(), state);
    QCOMPARE(skin->currentState(), state);
    QCOMPARE(skin->alpha(), alpha);
    // The group can still be null in the rows without a bar, so the pointer is tested before
    // isVisible().
    QCOMPARE(p->controlBarGroup() != nullptr && p->controlBarGroup()->isVisible(), withControlBar);
    // And back.
    p->setEnabled(true);
    p->setControlBarContent({});
    layout();
    QCOMPARE(skin->currentState(), QStringLiteral("normal"));
    QCOMPARE(skin->alpha(), 1.0);
}

void TestPanel::controlBarComesAndGoes()
{
    Screen s;
    auto* p = s.add(new Panel);
    auto* skin = dynamic_cast<PanelSkin*>(p->skin());
    // A QPointer turns null if the button is deleted. Taking the button out of the bar must only
    // hide it, because the same one is put back at the end.
    QPointer<Button> ok = new Button(QStringLiteral("OK"));
    p->setControlBarContent({ok});
    layout();
    QVERIFY(p->controlBarGroup());
    QVERIFY(p->controlBarGroup()->isAncestorOf(ok));
    QVERIFY(ok->isVisible());
    // The bar lies under the content, at the panel's bottom.
    QVERIFY(inRoot(s, ok).top() > inRoot(s, skin->contentGroup()).bottom());
    QVERIFY(inRoot(s, skin->bottomGroup()).bottom() <= inRoot(s, p).bottom());
    Group* bar = skin->controlBarGroup();

    p->setControlBarContent({});
    layout();
    QCOMPARE(skin->currentState(), QStringLiteral("normal"));
    QVERIFY(!skin->bottomGroup()->isVisible());
    QVERIFY(ok && !ok->isVisible());
    // The content takes the room again.
    QCOMPARE(inRoot(s, skin->contentGroup()).bottom(), inRoot(s, p).bottom() - 1);

    // Made once, used again.
    p->setControlBarContent({ok});
    layout();
    QCOMPARE(skin->controlBarGroup(), bar);
    QVERIFY(ok->isVisible());
}

void TestPanel::skinFromTheStyle()
{
    Screen s;
    auto* p = new Panel;
    p->setStyle(QStringLiteral("skinClass"), Value(&OwnPanelSkin::cls()));
    p->setTitle(QStringLiteral("T"));
    s.add(p);
    QVERIFY(dynamic_cast<OwnPanelSkin*>(p->skin()));
    QCOMPARE(p->titleDisplay()->get(QStringLiteral("text")).toString(), QStringLiteral("T"));
    // Without a style of its own the theme's skin draws it.
    auto* plain = s.add(new Panel);
    // Compares the class name because a dynamic_cast to PanelSkin would accept an OwnPanelSkin
    // too.
    QCOMPARE(plain->skin()->className(), QStringLiteral("spark.skins.spark.PanelSkin"));
}

void TestPanel::dropShadowFilter()
{
    Screen s;
    auto* p = s.add(new Panel);
    auto shadow = DropShadowFilter::make();
    shadow->setDistance(4);
    shadow->setAngle(90);
    shadow->setAlpha(0.3);
    shadow->setBlurX(10);
    shadow->setBlurY(10);
    p->setFilters({Value(shadow)});
    layout();
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(p->graphicsEffect());
    QVERIFY(effect);
    // Distance 4 at 90 degrees is (4 cos 90, 4 sin 90) = (0, 4), straight down as y grows
    // downwards. QPointF compares approximately, so a cosine that is not exactly zero still
    // passes.
    QCOMPARE(effect->offset(), QPointF(0, 4));
}

void TestPanel::titleWindowCloseButtonSendsClose()
{
    Screen s;
    TitleWindow* w = openWindow(s, QString());
    QVERIFY(dynamic_cast<TitleWindowSkin*>(w->skin()));
    auto* close = w->closeButton();
    QVERIFY(close && close->isVisible());
    QStringList heard;
    // A failed QVERIFY in here returns from the listener only, not from the test. The type is
    // recorded first, so the list below shows the event in either case.
    Listener l = makeListener([&](Event& e) {
        heard << e.type();
        QVERIFY(dynamic_cast<CloseEvent*>(&e));
        QVERIFY(!e.bubbles());
    });
    w->addEventListener(CloseEvent::CLOSE, l);
    // The title (empty here) leaves the close button alone.
    QVERIFY(!inRoot(s, w->titleDisplay()).intersects(inRoot(s, close)));
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QCOMPARE(heard, QStringList({"close"}));
    // Sending "close" removes nothing by itself.
    QVERIFY(PopUpManager::isPopUp(w));
}

void TestPanel::titleWindowMovesByItsTitleBar_data()
{
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QPoint>("expected");   // top-left in the 800 x 600 window; -1: as the drag gives
    QTest::newRow("inside") << QPoint(30, 20) << QPoint(-1, -1);
    QTest::newRow("inside, up left") << QPoint(-100, -50) << QPoint(-1, -1);
    QTest::newRow("past the left") << QPoint(-2000, 0) << QPoint(0, -1);
    QTest::newRow("past the top") << QPoint(10, -2000) << QPoint(-1, 0);
    QTest::newRow("past the bottom right") << QPoint(2000, 2000) << QPoint(400, 600);
}

void TestPanel::titleWindowMovesByItsTitleBar()
{
    QFETCH(QPoint, drag);
    QFETCH(QPoint, expected);
    Screen s;
    TitleWindow* w = openWindow(s);
    const QPoint before = w->pos();
    UIComponent* bar = w->moveArea();
    QVERIFY(bar);
    const QPoint grab = bar->rect().center() - QPoint(60, 0);
    // Drag in steps, as a hand does; the bar moves under the pointer as it goes.
    const QPoint origin = bar->mapToGlobal(QPoint(0, 0));
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 4; ++step) {
        // Measured from the origin taken before the press, since the bar itself moves. Multiplying
        // before dividing keeps the steps even: a drag of (30, 20) gives (8, 5), (15, 10), (23,
        // 15) and (30, 20) after rounding.
        const QPoint global = origin + grab + drag * step / 4;
        // A move has no button of its own; the held left button goes into the second argument,
        // which marks it as a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(bar->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(origin + grab + drag));
    layout();
    // Starts from the unlimited move and replaces an axis only where the row sets a limit. 400 and
    // 600 stand for the right and bottom limits: x stops at 800 - 400 = 400, while y stops at 600
    // less the window's height.
    QPoint want = before + drag;
    if (expected.x() >= 0)
        want.setX(expected.x() == 400 ? 800 - w->width() : expected.x());
    if (expected.y() >= 0)
        want.setY(expected.y() == 600 ? 600 - w->height() : expected.y());
    QCOMPARE(w->pos(), want);
    QVERIFY(QRect(QPoint(0, 0), QSize(800, 600)).contains(QRect(w->pos(), w->size())));
}

void TestPanel::titleBarIsDrawn()
{
    Screen s;
    TitleWindow* w = openWindow(s);
    // grab() paints the window alone with its own corner at (0, 0), so the bar's rectangle is
    // shifted back by the window's position below.
    const QImage img = w->grab().toImage();
    // The title bar's grey, between its top and bottom lines, right of the title's text.
    const QRect bar = inRoot(s, w->moveArea()).translated(-w->pos());
    const QColor c = img.pixelColor(bar.center().x() + 60, bar.center().y());
    // Equal channels make the pixel a grey, and the range accepts ten neighbouring shades instead
    // of one exact value.
    QVERIFY2(c.red() >= 0xD9 && c.red() <= 0xE2 && c.red() == c.green() && c.green() == c.blue(),
             qPrintable(c.name()));
}

// The Q_OBJECT class is declared in a .cpp file, so its .moc has to be included after it.
QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
