/*
 * Exercises call-outs and pop-ups in a real window: opening, closing and placement, the layer that
 * pop-ups live in, and how a modal pop-up keeps mouse, wheel and keyboard away from what lies
 * beneath. Screen supplies the window and two kinds of input: touch() sends a click straight to
 * the widget found at a point, while clickAt(), wheelAt() and key() send events to the native
 * window and leave the routing to Qt. Clicks and Wheels count what arrives. The usual course is to
 * prove that input works, open a pop-up, see the input blocked, remove the pop-up and see it work
 * again. Tests that depend on the focus call activate() first.
 */
#include "platform/components/controls/Button.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/containers/TitleWindow.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/layout/VerticalLayout.h"
#include "platform/components/popups/Callout.h"
#include "platform/components/popups/CalloutButton.h"
#include "platform/components/popups/PopUpManager.h"
#include "platform/components/Registry.h"

#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

using namespace platform;

namespace {

// Carries out pending layout immediately, so that geometry, visibility and hit tests are up to
// date on the next line.
void layout() { LayoutManager::instance()->validateNow(); }

// A window whose root is a group, as an application is.
struct Screen {
    Group root;
    explicit Screen(QSize size = QSize(800, 600))
    {
        root.resize(size);
        root.initialize();
        root.setLayoutBoundsSize(size.width(), size.height());
        // Showing the root also gives it its native window; before that windowHandle() is null,
        // and clickAt(), wheelAt() and key() would have no target.
        root.show();
        layout();
    }
    // Keyboard focus only works in an active window. The wait can time out and return false, so
    // callers wrap this in QVERIFY.
    bool activate()
    {
        root.activateWindow();
        return QTest::qWaitForWindowActive(&root);
    }
    // Input as the user gives it: to the window, which hands it to what stands at the point
    // or to the focus.
    void clickAt(const QPoint& p)
    {
        QTest::mouseClick(root.windowHandle(), Qt::LeftButton, {}, p);
        layout();
    }
    void wheelAt(const QPoint& p)
    {
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user. The
        // event needs the point both in window and in screen coordinates.
        QWheelEvent e(QPointF(p), QPointF(root.mapToGlobal(p)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(root.windowHandle(), &e);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(root.windowHandle(), k, m);
        layout();
    }
    // Paints the root with everything in it, so the colour is the final mix of component, shade
    // and pop-ups at that point.
    QColor pixel(const QPoint& p) { return root.grab().toImage().pixelColor(p); }
    template <class T> T* add(T* c, double x, double y)
    {
        root.addElement(c);
        c->setX(x);
        c->setY(y);
        layout();
        return c;
    }
    // What the user touches at a point of the window.
    QWidget* at(const QPoint& p) { return root.childAt(p); }
    // Needs w to be somewhere below the root. Tests take this point before a pop-up opens and then
    // aim at the same place again.
    QPoint centreOf(QWidget* w) { return w->mapTo(&root, w->rect().center()); }
    // Clicks whatever stands at the centre of w, which is not w itself when a shade or pop-up
    // covers it.
    void touch(QWidget* w) { touchAt(centreOf(w)); }
    void touchAt(const QPoint& p)
    {
        QWidget* hit = at(p);
        // childAt() gives null where no child stands. The check then fails the test but returns
        // from this helper only; the calling test carries on.
        QVERIFY(hit);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&root, p));
        layout();
    }
};

// The listener captures this object's address, so a Clicks has to stay where it was made: a copy's
// listener would go on counting in the original.
struct Clicks {
    int count = 0;
    Listener l = makeListener([this](Event&) { ++count; });
};

// Counts the wheel turns that reach a widget.
struct Wheels : QObject {
    int count = 0;
    explicit Wheels(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Wheel)
            ++count;
        // Returning false lets the widget handle the wheel as usual; the filter only watches.
        return false;
    }
};

// A pop-up as the views open it: a title window with a field and a button.
struct Window {
    // Made without a parent. Once shown, the window belongs to its opener, which also deletes it
    // after a removal, so this struct frees nothing.
    TitleWindow* w = new TitleWindow;
    TextInput* field = new TextInput;
    Button* ok = new Button(QStringLiteral("OK"));
    Window()
    {
        w->setWidth(400);
        w->setLayout(VerticalLayout::make());
        field->setPercentWidth(100);
        w->addElement(field);
        w->addElement(ok);
    }
    // isAncestorOf() is false for the widget itself, hence the separate comparison. Null, as when
    // nothing has the focus, counts as outside.
    bool holds(const QWidget* x) const { return x && (x == w || w->isAncestorOf(x)); }
};

// A plain coloured area, to see what the shade does to it.
SkinnableContainer* colouredBox(quint32 colour)
{
    auto* box = new SkinnableContainer;
    box->setWidth(200);
    box->setHeight(100);
    // The callers pass colours with and without a top byte, red.rgb() being 0xFFE00023 and white
    // 0xFFFFFF; the opacity comes from backgroundAlpha below.
    box->setStyle(QStringLiteral("backgroundColor"), colour);
    box->setStyle(QStringLiteral("backgroundAlpha"), 1);
    return box;
}

// What the modal shade makes of a colour: half of it over the shade colour 0xDDDDDD.
QColor shaded(const QColor& c)
{
    // Integer halves, rounded down: 0xE0 gives (224 + 221) / 2 = 222, 0x00 gives 110 and 0x23
    // gives 128. White becomes 238 in each channel.
    auto mix = [](int v) { return (v + 0xDD) / 2; };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Allows one step per channel, because painting may round a half the other way: 222.5 can come out
// as 222 or 223.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1
        && std::abs(a.blue() - b.blue()) <= 1;
}

// The version call-out of the outer navigator: a padded column with one label.
CalloutButton* versionButton(Label** labelOut = nullptr)
{
    // Built complete before the call-out has ever been opened. A caller that passes labelOut gets
    // the label inside, to see whether the content is shown.
    auto* b = new CalloutButton;
    b->setLabel(QStringLiteral("TOL-V"));
    b->setVerticalPosition(QStringLiteral("before"));
    b->setHorizontalPosition(QStringLiteral("middle"));
    b->setCalloutLayout(VerticalLayout::make());
    auto* group = new VGroup;
    group->setPaddingTop(10);
    group->setPaddingLeft(10);
    group->setPaddingRight(10);
    group->setPaddingBottom(10);
    auto* label = new Label(QStringLiteral("versione 1.00"));
    group->addElement(label);
    b->setCalloutContent({group});
    if (labelOut)
        *labelOut = label;
    return b;
}

} // namespace

class TestPopUps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void calloutShowsItsContent();
    void secondClickCloses();
    void clickOutsideCloses();
    void calloutPlacement_data();
    void calloutPlacement();
    void popUpEventsGoThroughTheLayer();
    void modalPopUpBlocksWhatIsBelow();
    void modalPopUpTakesTheKeyboard();
    void centredOverItsOpener();
    void removedPopUpStaysWithItsOpener();
    void createPopUpByClass();
    void modalPopUpTakesNoInputBeneath_data();
    void modalPopUpTakesNoInputBeneath();
    void tabStaysInsideTheModalPopUp();
    void tabInsideTheModalPopUpShowsTheFocusRing();
    void modalShadeDimsAndStacks();
    void centredInTheWindow_data();
    void centredInTheWindow();
};

void TestPopUps::calloutShowsItsContent()
{
    Screen s;
    Label* label = nullptr;
    CalloutButton* b = s.add(versionButton(&label), 20, 4);
    QVERIFY(!b->isDropDownOpen());
    QVERIFY(!label->isVisible());
    s.touch(b);
    QVERIFY(b->isDropDownOpen());
    Callout* c = b->callout();
    QVERIFY(c && c->isVisible());
    QVERIFY(label->isVisible());
    QCOMPARE(label->displayedText(), QStringLiteral("versione 1.00"));
    // 10 of space around the text inside the call-out's content.
    QCOMPARE(label->mapTo(c->contentGroup(), QPoint(0, 0)), QPoint(10, 10));
    // The padding of 10 on either side makes the content 20 wider and 20 higher than the label.
    QCOMPARE(c->contentGroup()->getWidth(), label->getWidth() + 20);
    QCOMPARE(c->contentGroup()->getHeight(), label->getHeight() + 20);
    // No room above the button at the top edge: it opens below, centred on the button.
    const QRect bRect(b->mapTo(&s.root, QPoint(0, 0)), b->size());
    const QRect cRect(c->mapTo(&s.root, QPoint(0, 0)), c->size());
    // The button asks for "before", but it sits at y 4, so the call-out flips below. bottom() is
    // the last row of the button, so the next free row is one more.
    QCOMPARE(cRect.top(), bRect.bottom() + 1);
    // Centring can push the call-out past the left edge, as the button starts at x 20; it is then
    // held at 0 and the centres no longer agree.
    QVERIFY(std::abs(cRect.center().x() - bRect.center().x()) <= 1 || cRect.left() == 0);
    // The user sees it: it is what stands at its centre.
    QWidget* hit = s.at(s.centreOf(label));
    // childAt() returns the deepest widget, which may be a child of the label instead of the label
    // itself.
    QVERIFY(hit == label || label->isAncestorOf(hit));
}

void TestPopUps::secondClickCloses()
{
    Screen s;
    Label* label = nullptr;
    CalloutButton* b = s.add(versionButton(&label), 20, 4);
    s.touch(b);
    QVERIFY(b->isDropDownOpen());
    // The button lies outside the call-out, and a touch outside closes it too. Both effects
    // together must leave it closed, not closed and opened again.
    s.touch(b);
    QVERIFY(!b->isDropDownOpen());
    QVERIFY(!b->callout()->isVisible());
    QPointer<Label> kept(label);
    QVERIFY(kept && !kept->isVisible());
    // Opening once more has to show the same label, so closing hides the content without
    // destroying it.
    s.touch(b);
    QVERIFY(b->isDropDownOpen());
    QVERIFY(kept->isVisible());
}

void TestPopUps::clickOutsideCloses()
{
    Screen s;
    CalloutButton* b = s.add(versionButton(), 20, 4);
    auto* other = s.add(new Button(QStringLiteral("altro")), 400, 400);
    Clicks clicks;
    // The count shows that closing the call-out does not swallow the click on the other button.
    other->addEventListener(QStringLiteral("click"), clicks.l);
    s.touch(b);
    QVERIFY(b->isDropDownOpen());
    // A touch inside the call-out keeps it open.
    s.touch(b->callout()->contentGroup());
    QVERIFY(b->isDropDownOpen());
    s.touch(other);
    QVERIFY(!b->isDropDownOpen());
    // The touch still reached what it was meant for.
    QCOMPARE(clicks.count, 1);
}

void TestPopUps::calloutPlacement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QPoint>("expected");
    // Before middle: y = 300 - 60 = 240 and x = 300 + (100 - 120) / 2 = 290. "start" and "end"
    // line up the near or far edges, so end end gives (400 - 120, 340 - 60) = (280, 280).
    const QRect mid(300, 300, 100, 40);
    // Call-out 120 x 60 in a window of 800 x 600.
    QTest::newRow("before middle") << mid << "before" << "middle" << QPoint(290, 240);
    QTest::newRow("after start") << mid << "after" << "start" << QPoint(300, 340);
    QTest::newRow("middle after") << mid << "middle" << "after" << QPoint(400, 290);
    QTest::newRow("start before") << mid << "start" << "before" << QPoint(180, 300);
    QTest::newRow("end end") << mid << "end" << "end" << QPoint(280, 280);
    // On both axes "auto" resolves here to centred horizontally and below the anchor, as there is
    // room: 300 + 40 = 340.
    QTest::newRow("auto") << mid << "auto" << "auto" << QPoint(290, 340);
    // Above would be y = 4 - 60 = -56, outside the window, so it goes to 4 + 40 = 44. The two rows
    // after it flip likewise, to 560 - 60 = 500 and 740 - 120 = 620.
    QTest::newRow("before at the top flips below") << QRect(20, 4, 80, 40) << "before" << "middle" << QPoint(0, 44);
    QTest::newRow("after at the bottom flips above") << QRect(300, 560, 100, 40) << "after" << "start"
                                                     << QPoint(300, 500);
    QTest::newRow("after at the right flips left") << QRect(740, 300, 60, 40) << "middle" << "after"
                                                   << QPoint(620, 290);
}

void TestPopUps::calloutPlacement()
{
    QFETCH(QRect, anchor);
    QFETCH(QString, vertical);
    QFETCH(QString, horizontal);
    QFETCH(QPoint, expected);
    // Placement is computed from rectangles alone, so no window is needed. The vertical position
    // comes before the horizontal one in the arguments.
    QCOMPARE(CalloutButton::placeCallout(anchor, QSize(120, 60), QRect(0, 0, 800, 600), vertical, horizontal),
             expected);
}

void TestPopUps::popUpEventsGoThroughTheLayer()
{
    Screen s;
    Label* label = nullptr;
    CalloutButton* b = s.add(versionButton(&label), 20, 4);
    s.touch(b);
    QStringList heard;
    Listener onButton = makeListener([&](Event&) { heard << QStringLiteral("button"); });
    Listener onRoot = makeListener([&](Event&) { heard << QStringLiteral("root"); });
    b->addEventListener(QStringLiteral("ping"), onButton);
    s.root.addEventListener(QStringLiteral("ping"), onRoot);
    // The second argument makes the event bubble; without it the event would not climb from the
    // label to the root.
    Event ping(QStringLiteral("ping"), true);
    label->dispatchEvent(ping);
    // The route leads from the label through the call-out and its layer to the root. It passes by
    // the button, although the button opened the call-out.
    QCOMPARE(heard, QStringList({"root"}));
    QVERIFY(qobject_cast<PopUpLayer*>(b->callout()->eventParent()));
}

void TestPopUps::modalPopUpBlocksWhatIsBelow()
{
    Screen s;
    auto* below = s.add(new Button(QStringLiteral("sotto")), 50, 50);
    Clicks clicks;
    below->addEventListener(QStringLiteral("click"), clicks.l);
    const QPoint p = s.centreOf(below);

    auto* window = new Group;
    window->setWidth(200);
    window->setHeight(100);
    PopUpManager::addPopUp(window, &s.root, true);
    layout();
    QVERIFY(PopUpManager::isModal(window));
    // The window group is not centred over the button; the shade of the modal pop-up has to cover
    // this point as well.
    QVERIFY(s.at(p) != below);
    s.touchAt(p);
    QCOMPARE(clicks.count, 0);

    // What the window gets later still stays beneath the pop-up.
    auto* later = s.add(new Button(QStringLiteral("dopo")), 300, 300);
    later->show();
    // Lets queued events run first, so the check sees the stacking order after the window has
    // dealt with the new child.
    QCoreApplication::processEvents();
    QVERIFY(s.at(s.centreOf(later)) != later);

    PopUpManager::removePopUp(window);
    // No layout pass in between: the removal must uncover the button at once. The cast gives
    // QCOMPARE two operands of the same type.
    QCOMPARE(s.at(p), static_cast<QWidget*>(below));
    s.touchAt(p);
    QCOMPARE(clicks.count, 1);
}

void TestPopUps::modalPopUpTakesTheKeyboard()
{
    Screen s;
    auto* below = s.add(new TextInput, 50, 50);
    below->setWidth(200);
    layout();
    QTest::keyClicks(below->findChild<QLineEdit*>(), QStringLiteral("ab"));
    const QString before = below->text();
    QCOMPARE(before, QStringLiteral("ab"));

    auto* window = new Group;
    auto* field = new TextInput;
    field->setWidth(150);
    window->addElement(field);
    PopUpManager::addPopUp(window, &s.root, true);
    layout();
    // Sent straight to the line edit, without regard to focus, so blocking the mouse or moving the
    // focus would not be enough to stop it.
    QTest::keyClicks(below->findChild<QLineEdit*>(), QStringLiteral("xyz"));
    QCOMPARE(below->text(), before);
    // The pop-up's own field still types.
    QTest::keyClicks(field->findChild<QLineEdit*>(), QStringLiteral("ok"));
    QCOMPARE(field->text(), QStringLiteral("ok"));

    PopUpManager::removePopUp(window);
    QTest::keyClicks(below->findChild<QLineEdit*>(), QStringLiteral("c"));
    // The "xyz" typed under the pop-up left no trace, and typing resumes after the removal: "ab"
    // and "c" make "abc".
    QCOMPARE(below->text(), QStringLiteral("abc"));
}

void TestPopUps::centredOverItsOpener()
{
    Screen s;
    auto* area = s.add(new Group, 100, 50);
    area->setWidth(400);
    area->setHeight(300);
    layout();
    auto* window = new Group;
    window->setWidth(200);
    window->setHeight(100);
    PopUpManager::addPopUp(window, area, true);
    PopUpManager::centerPopUp(window);
    layout();
    const QRect w(window->mapTo(&s.root, QPoint(0, 0)), window->size());
    // Centred on the opener, not on the window: x = 100 + (400 - 200) / 2 = 200 and y = 50 + (300
    // - 100) / 2 = 150.
    QCOMPARE(w, QRect(200, 150, 200, 100));
    QVERIFY(window->isVisible());
}

void TestPopUps::removedPopUpStaysWithItsOpener()
{
    Screen s;
    auto* opener = s.add(new Group, 0, 0);
    QPointer<Group> window = new Group;
    PopUpManager::addPopUp(window, opener, false);
    QVERIFY(PopUpManager::isPopUp(window));
    PopUpManager::removePopUp(window);
    // Removal hides the pop-up and takes it off the manager's list but leaves it alive. It goes
    // only with its opener, which the QPointer shows by turning null after the delete.
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QVERIFY(!PopUpManager::isPopUp(window));
    delete opener;
    QVERIFY(window.isNull());
}

void TestPopUps::createPopUpByClass()
{
    Screen s;
    UIComponent* made = PopUpManager::createPopUp(&s.root, &Group::staticClass(), true);
    QVERIFY(made);
    QVERIFY(PopUpManager::isModal(made));
    QCOMPARE(PopUpManager::opener(made), static_cast<QWidget*>(&s.root));
    // A null class yields null instead of a pop-up.
    QVERIFY(!PopUpManager::createPopUp(&s.root, nullptr, false));
}

void TestPopUps::modalPopUpTakesNoInputBeneath_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("click") << "click";
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("key") << "key";
}

void TestPopUps::modalPopUpTakesNoInputBeneath()
{
    QFETCH(QString, input);
    Screen s;
    QVERIFY(s.activate());
    auto* below = s.add(new Button(QStringLiteral("Aggiungi nuova stratigrafia")), 20, 20);
    Clicks clicks;
    below->addEventListener(QStringLiteral("click"), clicks.l);
    Wheels wheels(below);
    const QPoint p = s.centreOf(below);
    // Gives the chosen input once and returns the running total. A wheel turn is counted on
    // arrival; click and key are counted as clicks, since Space presses the focused button.
    auto give = [&] {
        if (input == QLatin1String("click")) {
            s.clickAt(p);
        } else if (input == QLatin1String("wheel")) {
            s.wheelAt(p);
        } else {
            // Even with the focus put beneath by the program, the keys stay out.
            below->setFocus(Qt::OtherFocusReason);
            s.key(Qt::Key_Space);
        }
        return input == QLatin1String("wheel") ? wheels.count : clicks.count;
    };
    QCOMPARE(give(), 1);

    Window win;
    PopUpManager::addPopUp(win.w, &s.root, true);
    PopUpManager::centerPopUp(win.w);
    layout();
    // Still 1: the first call proved that the input works, and this one added nothing. After the
    // removal the total goes to 2.
    QCOMPARE(give(), 1);
    // The pop-up itself takes its input.
    Clicks ok;
    win.ok->addEventListener(QStringLiteral("click"), ok.l);
    s.clickAt(s.centreOf(win.ok));
    QCOMPARE(ok.count, 1);

    PopUpManager::removePopUp(win.w);
    QCOMPARE(give(), 2);
}

void TestPopUps::tabStaysInsideTheModalPopUp()
{
    Screen s;
    QVERIFY(s.activate());
    auto* first = s.add(new Button(QStringLiteral("uno")), 20, 20);
    auto* second = s.add(new Button(QStringLiteral("due")), 20, 80);
    first->setFocus(Qt::OtherFocusReason);

    Window win;
    PopUpManager::addPopUp(win.w, &s.root, true);
    PopUpManager::centerPopUp(win.w);
    layout();
    // Opening the modal pop-up must itself move the focus away from the button beneath, before any
    // key is pressed.
    QVERIFY(win.holds(QApplication::focusWidget()));
    QSet<QWidget*> reached;
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Six presses each way are more than the field, the OK button and a close button need, so
        // the wrap from the last control to the first is covered too.
        for (int i = 0; i < 6; ++i) {
            s.key(k);
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(win.holds(f), qPrintable(QStringLiteral("%1 press %2").arg(int(k)).arg(i)));
            reached << f;
        }
    }
    // Tab goes round all the pop-up's controls.
    QVERIFY(reached.contains(win.field->findChild<QLineEdit*>()));
    QVERIFY(reached.contains(win.ok));
    // Focus that the program put beneath goes back into the pop-up with the next Tab.
    second->setFocus(Qt::OtherFocusReason);
    s.key(Qt::Key_Tab);
    QVERIFY(win.holds(QApplication::focusWidget()));

    // Removed, the pop-up gives the focus back, and Tab moves beneath again.
    PopUpManager::removePopUp(win.w);
    // The focus returns to the widget that had it when the pop-up opened, not to second, which the
    // program focused in the meantime.
    QVERIFY(first->hasFocus());
    s.key(Qt::Key_Tab);
    QVERIFY(second->hasFocus());
}

// The pop-up opened by a click; Tab inside it is keyboard use all the same.
void TestPopUps::tabInsideTheModalPopUpShowsTheFocusRing()
{
    Screen s;
    QVERIFY(s.activate());
    auto* opener = s.add(new Button(QStringLiteral("apri")), 20, 20);
    // A mouse click as the last input before the pop-up opens, so the ring has to come from the
    // Tab presses that follow.
    s.touch(opener);

    Window win;
    const QColor focusColor(0xE0, 0x00, 0x23);
    win.ok->setStyle(QStringLiteral("focusColor"), 0xE00023);
    PopUpManager::addPopUp(win.w, &s.root, true);
    PopUpManager::centerPopUp(win.w);
    layout();
    // Stops as soon as the button has the focus, and gives up after six presses.
    for (int i = 0; i < 6 && !win.ok->hasFocus(); ++i)
        s.key(Qt::Key_Tab);
    QVERIFY(win.ok->hasFocus());
    const QImage img = win.ok->grab().toImage();
    int ring = 0;
    // Counts the pixels that match the focus colour exactly. At least ten are required, so a few
    // stray ones do not pass for a ring.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ring += img.pixelColor(x, y) == focusColor;
    QVERIFY2(ring >= 10, qPrintable(QString::number(ring)));
}

void TestPopUps::modalShadeDimsAndStacks()
{
    Screen s;
    const QColor red(0xE0, 0x00, 0x23);
    s.add(colouredBox(red.rgb()), 20, 20);
    // The centre of the box: 20 + 200 / 2 = 120 and 20 + 100 / 2 = 70.
    const QPoint beneath(120, 70);
    QCOMPARE(s.pixel(beneath), red);

    // A first modal pop-up, away from the sampled point.
    SkinnableContainer* lower = colouredBox(0xFFFFFF);
    PopUpManager::addPopUp(lower, &s.root, true);
    lower->setLayoutBoundsPosition(500, 400);
    layout();
    const QPoint inLower(600, 450);
    QVERIFY(near(s.pixel(beneath), shaded(red)));
    QCOMPARE(s.pixel(inLower), QColor(Qt::white));

    // A second one shades the first as well, and what lies beneath once more.
    SkinnableContainer* upper = colouredBox(0xFFFFFF);
    PopUpManager::addPopUp(upper, &s.root, true);
    upper->setLayoutBoundsPosition(300, 200);
    layout();
    // Shaded twice: red goes 224, 222, 221, green 0, 110, 165 and blue 35, 128, 174. The lower
    // pop-up lies under one shade only and shows 238.
    QVERIFY(near(s.pixel(beneath), shaded(shaded(red))));
    QVERIFY(near(s.pixel(inLower), shaded(Qt::white)));
    QCOMPARE(s.pixel(QPoint(400, 250)), QColor(Qt::white));

    PopUpManager::removePopUp(upper);
    QVERIFY(near(s.pixel(beneath), shaded(red)));
    QCOMPARE(s.pixel(inLower), QColor(Qt::white));
    // The shade goes with the last modal pop-up.
    PopUpManager::removePopUp(lower);
    QCOMPARE(s.pixel(beneath), red);
    // With both pop-ups gone, the point shows the same bare background as a corner that neither
    // box covered.
    QCOMPARE(s.pixel(inLower), s.pixel(QPoint(790, 590)));
    // The empty layer is hidden as a component, so it tells the truth about itself.
    PopUpLayer* layer = PopUpLayer::forWidget(&s.root, false);
    // The layer outlasts its pop-ups, and the component's own visible flag has to agree with Qt's
    // hidden state.
    QVERIFY(layer && !layer->isComponentVisible() && layer->isHidden());
}

void TestPopUps::centredInTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("tablet landscape") << QSize(1024, 768);
    QTest::newRow("phone portrait") << QSize(480, 800);
}

void TestPopUps::centredInTheWindow()
{
    QFETCH(QSize, window);
    Screen s(window);
    Window win;
    win.w->setTitle(QStringLiteral("Nuova stratigrafia"));
    PopUpManager::addPopUp(win.w, &s.root, true);
    PopUpManager::centerPopUp(win.w);
    layout();
    // 400 wide, as high as its content.
    const QRect r(win.w->mapTo(&s.root, QPoint(0, 0)), win.w->size());
    QCOMPARE(r.width(), 400);
    QVERIFY(r.height() > 0);
    // Gives 312 for the 1024-wide window and 40 for the 480-wide one. Dividing by 2.0 and rounding
    // matters when the difference is odd: 667 / 2.0 = 333.5 becomes 334, where integer division
    // would give 333.
    QCOMPARE(r.left(), qRound((window.width() - 400) / 2.0));
    QCOMPARE(r.top(), qRound((window.height() - r.height()) / 2.0));
    // The shade covers the whole window.
    for (const QPoint& corner : {QPoint(1, 1), QPoint(window.width() - 2, window.height() - 2)})
        QVERIFY(qobject_cast<PopUpModalBlocker*>(s.at(corner)));
}

QTEST_MAIN(TestPopUps)
#include "tst_popups.moc"
