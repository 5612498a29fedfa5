/*
 * Drives a view navigator, its action bar and the slide transition with real widgets, then checks
 * history, live views, bar content, geometry and painted pixels. A typical test makes its view
 * classes with ViewClasses, builds a Shell around an initialized 400 x 300 navigator, sets or
 * pushes a view, and runs validation by hand with layout or settle before looking at the result.
 * Animations are a process-wide switch: initTestCase turns them off, and a test that needs a
 * running slide turns them on for its own scope. View classes are held by pointer in the
 * navigator's history, so ViewClasses is declared ahead of the navigator that uses it.
 */
#include "platform/components/grid/DataGrid.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/FlexGlobals.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/grid/GridColumn.h"
#include "platform/components/grid/GridItemRenderer.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/navigation/ActionBar.h"
#include "platform/components/navigation/ActionBarSkin.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/navigation/View.h"
#include "platform/components/navigation/ViewNavigator.h"
#include "platform/components/Registry.h"
#include "platform/core/Object.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// View classes made on the fly: a name and what the view sets up when it is made.
struct ViewClasses {
    // Held through unique_ptr so that a Class keeps its address when the vector grows; tests hold
    // on to several pointers returned by make.
    std::vector<std::unique_ptr<Class>> classes;
    // The setup function is copied into the class's factory and runs once per view made, so
    // pushing the same class twice runs it twice. Whatever it captures by reference must outlive
    // the navigator's use of the class.
    const Class* make(const QString& name, std::function<void(View*)> setup = {})
    {
        classes.push_back(std::make_unique<Class>(name, &View::staticClass(), [setup] {
            auto v = std::make_unique<View>();
            // An empty std::function throws when called, and the default argument is empty. Setup
            // runs before the view is handed out, so a title or content set there is in place from
            // the start.
            if (setup)
                setup(v.get());
            return v;
        }));
        return classes.back().get();
    }
};

// A small component with a size of its own, for the action bar's areas.
UIComponent* box(const QString& id)
{
    // Made without a parent. The view or navigator that receives it as content takes it over,
    // which navigatorGoesWithEverythingItShows checks.
    auto* g = new Group;
    g->setId(id);
    g->setWidth(40);
    g->setHeight(30);
    return g;
}

// The navigator is a child widget of the window and is destroyed with it, so nothing here deletes
// it. After construction it has an action bar and a content group but no view, and its history is
// empty.
struct Shell {
    QWidget window;
    ViewNavigator* nav = new ViewNavigator(&window);
    Shell()
    {
        nav->initialize();
        // A plain QWidget without a layout does not size its children, so the navigator is given
        // the window's size by hand.
        nav->setLayoutBoundsSize(400, 300);
        window.resize(400, 300);
        window.show();
        // This pass runs with no first view set, so a test that calls setFirstView afterwards
        // needs another layout before the view exists.
        layout();
    }
    // Validation runs synchronously, so results can be checked on the next line without an event
    // loop. It is static because the manager is shared, which also serves navigators built outside
    // a Shell.
    static void layout() { LayoutManager::instance()->validateNow(); }
    // Lets deferred deletions and pending passes run.
    static void settle()
    {
        // Deferred deletes are flushed first, so the layout pass that follows works on the widgets
        // that remain. A null receiver means objects of the whole thread, including those of a
        // Shell that is already gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        layout();
    }
    // Direct children only, so the views of a navigator nested inside a view are not counted. A
    // replaced view still counts until its deferred delete has run.
    QList<View*> liveViews() const { return nav->contentGroup()->findChildren<View*>(Qt::FindDirectChildrenOnly); }
};

// An application's bar skin: no border graphic and no background of its own.
class BareActionBarSkin : public ActionBarSkin {
public:
    BareActionBarSkin() { borderClass = nullptr; }
    // One Class for the life of the program: the skinClass style holds its address, so it must not
    // be a temporary.
    static const Class& cls()
    {
        static const Class c(QStringLiteral("skins.BareActionBarSkin"), &ActionBarSkin::staticClass(),
                             [] { return std::make_unique<BareActionBarSkin>(); });
        return c;
    }
    // Counts calls to the override, which paints nothing; a value above zero proves that painting
    // the bar reaches the skin's own drawBackground.
    int backgrounds = 0;

protected:
    void drawBackground(QPainter&, double, double) override { ++backgrounds; }
};

// Animations on or off for one test; off again afterwards.
class AnimationMode {
public:
    explicit AnimationMode(bool animated) { ViewTransitionBase::setAnimationsEnabled(animated); }
    // A failed QVERIFY returns from the test early, and the destructor still runs then, so later
    // tests start without animations. It sets false rather than the former value, so these objects
    // do not nest.
    ~AnimationMode() { ViewTransitionBase::setAnimationsEnabled(false); }
};

} // namespace

class TestViewNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the component classes are registered by
    // the time a test builds any component.
    void initTestCase()
    {
        platform::registerComponentClasses();
        ViewTransitionBase::setAnimationsEnabled(false);
    }
    void firstViewIsMadeAtTheFirstValidation();
    void firstViewSetLaterByABinding();
    void pushKeepsTheHistory();
    void pushBeforeTheFirstValidation();
    void onlyTheActiveViewLives_data();
    void onlyTheActiveViewLives();
    void pushOfNothingChangesNothing();
    void pushRecordsItsTransition();
    void slideMovesAlongItsDirection_data();
    void slideMovesAlongItsDirection();
    void slideDrawsBothViewsMidway_data();
    void slideDrawsBothViewsMidway();
    void slidePictureHoldsWhatCreationHandlersDid();
    void slideOfATransparentViewShowsWhatLiesBehind();
    void actionBarTitle_data();
    void actionBarTitle();
    void actionBarFollowsTheActiveViewsTitle();
    void navigatorsNavigationContentOnEveryView();
    void viewsOwnContentWinsWhileActive();
    void actionBarHiddenByTheView();
    void actionBarAreas();
    void actionBarSkinFromTheStyle();
    void dataReachesTheViewWithDataChange();
    void viewKnowsItsNavigatorAndApplication();
    void eventsFromAnInnerViewBubbleThroughTheNavigators();
    void navigatorGoesWithEverythingItShows();
};

void TestViewNavigator::firstViewIsMadeAtTheFirstValidation()
{
    ViewClasses vc;
    const Class* login = vc.make(QStringLiteral("views.Login"), [](View* v) { v->setTitle(QStringLiteral("Login")); });
    // A Shell would not do here, because its constructor already runs a layout pass and this test
    // looks at the state before the first one.
    QWidget window;
    auto* nav = new ViewNavigator(&window);
    nav->setFirstView(login);
    nav->initialize();
    // Setting the class and initializing only prepare the view; the validation pass below makes
    // it.
    QVERIFY(!nav->activeView());
    Shell::layout();
    QVERIFY(nav->activeView());
    QCOMPARE(nav->length(), 1);
    QCOMPARE(nav->history().at(0).viewClass, login);
    // The first view replaces nothing, so no transition is recorded for it.
    QVERIFY(!nav->lastTransition());
    QCOMPARE(nav->actionBar()->title(), QStringLiteral("Login"));
}

void TestViewNavigator::firstViewSetLaterByABinding()
{
    ViewClasses vc;
    const Class* first = vc.make(QStringLiteral("views.Primo"));
    Shell s;
    QVERIFY(!s.nav->activeView());
    QCOMPARE(s.nav->length(), 0);
    // Data and class are both set before the next pass, so the view made there starts out with the
    // data.
    s.nav->setFirstViewData(Value("dati"));
    s.nav->setFirstView(first);
    Shell::layout();
    QVERIFY(s.nav->activeView());
    QCOMPARE(s.nav->activeView()->data().toString(), QStringLiteral("dati"));
    // Setting it again once a view is shown makes no other view.
    QPointer<View> shown = s.nav->activeView();
    // The first view class matters only while the history is empty: the shown view stays the same
    // object and the length stays 1.
    s.nav->setFirstView(first);
    Shell::layout();
    QCOMPARE(s.nav->activeView(), shown.data());
    QCOMPARE(s.nav->length(), 1);
}

void TestViewNavigator::pushKeepsTheHistory()
{
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"));
    const Class* b = vc.make(QStringLiteral("B"));
    Shell s;
    s.nav->setFirstView(a);
    Shell::layout();
    // The pushed data itself holds a class, to show that the navigator passes such an object
    // through as it is.
    auto data = DynamicObject::make({{QStringLiteral("vistaIniziale"), Value(a)}});
    s.nav->pushView(b, Value(data), Value("ctx"));
    // No layout follows the pushes: history grows at once. With the first view it reads a, b, a,
    // so the indexes below are 0, 1 and 2.
    s.nav->pushView(a);
    QCOMPARE(s.nav->length(), 3);
    const auto& h = s.nav->history();
    QCOMPARE(h[0].viewClass, a);
    QCOMPARE(h[1].viewClass, b);
    QVERIFY(h[1].data.strictEquals(Value(data)));
    QCOMPARE(h[1].context.toString(), QStringLiteral("ctx"));
    QCOMPARE(h[2].viewClass, a);
    // Arguments left out of a push are stored as null; they are not carried over from the entry
    // before.
    QVERIFY(h[2].data.isNull());
    QVERIFY(h[2].context.isNull());
}

void TestViewNavigator::pushBeforeTheFirstValidation()
{
    ViewClasses vc;
    const Class* login = vc.make(QStringLiteral("Login"));
    const Class* menu = vc.make(QStringLiteral("MenuFile"));
    {
        // Initialized, first view not made yet: it still comes first.
        Shell s;
        s.nav->setFirstView(login);
        // The push finds a first view class set but not yet shown, so it must enter login ahead of
        // menu. The history is login, menu at once, before any layout.
        s.nav->pushView(menu, Value("m"));
        QCOMPARE(s.nav->length(), 2);
        QCOMPARE(s.nav->history().at(0).viewClass, login);
        QCOMPARE(s.nav->history().at(1).viewClass, menu);
        // This pass must not make the first view a second time: the length stays 2 and the active
        // view still holds the pushed "m".
        Shell::layout();
        QCOMPARE(s.nav->length(), 2);
        QCOMPARE(s.nav->activeView()->data().toString(), QStringLiteral("m"));
    }
    {
        // Not even initialized: the push waits for the navigator's children.
        QWidget window;
        auto* nav = new ViewNavigator(&window);
        nav->setFirstView(login);
        nav->pushView(menu);
        // The push is held back, not dropped: the length is 0 now and becomes 2 once initialize
        // and a layout pass have run.
        QCOMPARE(nav->length(), 0);
        nav->initialize();
        Shell::layout();
        QCOMPARE(nav->length(), 2);
        QCOMPARE(nav->history().at(1).viewClass, menu);
        QVERIFY(nav->activeView());
        // A replaced view may still be waiting for its deferred delete, so it is flushed before
        // the children are counted.
        Shell::settle();
        QCOMPARE(nav->contentGroup()->findChildren<View*>(Qt::FindDirectChildrenOnly).size(), 1);
    }
}

void TestViewNavigator::onlyTheActiveViewLives_data()
{
    QTest::addColumn<bool>("animated");
    QTest::newRow("instant") << false;
    QTest::newRow("animated") << true;
}

void TestViewNavigator::onlyTheActiveViewLives()
{
    QFETCH(bool, animated);
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"));
    const Class* b = vc.make(QStringLiteral("B"));
    Shell s;
    s.nav->setFirstView(a);
    Shell::layout();
    QPointer<View> first = s.nav->activeView();
    QVERIFY(first);

    // Switched on after the first view is in place, so just the pushes below are affected.
    AnimationMode mode(animated);
    auto slow = SlideViewTransition::make(ViewTransitionDirection::LEFT);
    // Long enough for the checks right after the push to fall within the slide, and far below the
    // 5000 ms allowed for its end.
    slow->setDuration(200);
    s.nav->pushView(b, Value::null(), Value::null(), slow);
    // The new view is active as soon as pushView returns, even while the slide is still running.
    QPointer<View> second = s.nav->activeView();
    QVERIFY(second && second != first);
    if (animated) {
        // Until the slide ends the old view is still there, behind the animation.
        QVERIFY(s.nav->isTransitioning());
        Shell::settle();
        QVERIFY(first);
        QTRY_VERIFY_WITH_TIMEOUT(!s.nav->isTransitioning(), 5000);
    }
    // The old view goes by deferred delete, so the event loop has to turn before the QPointer
    // becomes null.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(s.liveViews(), QList<View*>({second.data()}));
    QVERIFY(second->isVisible());

    // A push during a running slide ends it at once.
    s.nav->pushView(a, Value::null(), Value::null(), slow);
    QPointer<View> third = s.nav->activeView();
    // When animated, the third view is still sliding in over the second at this point. Cutting
    // that slide short must release both, leaving just the newest view.
    s.nav->pushView(b, Value::null(), Value::null(), slow);
    QTRY_VERIFY(second.isNull() && third.isNull());
    QTRY_VERIFY(!s.nav->isTransitioning());
    QCOMPARE(s.liveViews().size(), 1);
    // History counts entries, not widgets: the first view and three pushes give a, b, a, b, so 4
    // entries against one live view.
    QCOMPARE(s.nav->length(), 4);
}

void TestViewNavigator::pushOfNothingChangesNothing()
{
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"));
    // A null base class means it does not derive from View, so pushView has to turn it down just
    // as it does a null class.
    Class notAView(QStringLiteral("NotAView"), nullptr, [] { return std::make_unique<DynamicObject>(); });
    Shell s;
    s.nav->setFirstView(a);
    Shell::layout();
    View* shown = s.nav->activeView();
    s.nav->pushView(nullptr);
    s.nav->pushView(&notAView);
    QCOMPARE(s.nav->length(), 1);
    QCOMPARE(s.nav->activeView(), shown);
}

void TestViewNavigator::pushRecordsItsTransition()
{
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"));
    Shell s;
    s.nav->setFirstView(a);
    Shell::layout();
    s.nav->pushView(a);
    QVERIFY(s.nav->lastTransition());
    // A push without a transition argument records the navigator's default one, even though
    // animations are off here.
    QCOMPARE(s.nav->lastTransition(), s.nav->defaultPushTransition());

    auto right = SlideViewTransition::make();
    right->setDirection(ViewTransitionDirection::RIGHT);
    s.nav->pushView(a, Value::null(), Value::null(), right);
    // QCOMPARE needs the same type on both sides, hence the cast to the base pointer; it compares
    // identity, so the very object passed in must be recorded.
    QCOMPARE(s.nav->lastTransition(), std::static_pointer_cast<ViewTransitionBase>(right));
    auto* slide = dynamic_cast<SlideViewTransition*>(s.nav->lastTransition().get());
    QVERIFY(slide);
    QCOMPARE(slide->direction(), QStringLiteral("right"));
    // The same direction must also be readable by property name, not just through the typed
    // getter.
    QCOMPARE(slide->get(QStringLiteral("direction")).toString(), QStringLiteral("right"));
}

void TestViewNavigator::slideMovesAlongItsDirection_data()
{
    QTest::addColumn<QString>("direction");
    // Where the old view's picture stands at progress 1. The next column is where the new view's
    // picture stands at progress 0. For "left" on a 400 wide stage the old one ends at -400 and
    // the new one begins at 400.
    QTest::addColumn<QPoint>("startAtEnd");
    QTest::addColumn<QPoint>("endAtStart");
    QTest::newRow("left") << QStringLiteral("left") << QPoint(-400, 0) << QPoint(400, 0);
    QTest::newRow("right") << QStringLiteral("right") << QPoint(400, 0) << QPoint(-400, 0);
    // Vertical slides travel the stage's height, 300, and leave x at 0.
    QTest::newRow("up") << QStringLiteral("up") << QPoint(0, -300) << QPoint(0, 300);
    QTest::newRow("down") << QStringLiteral("down") << QPoint(0, 300) << QPoint(0, -300);
}

void TestViewNavigator::slideMovesAlongItsDirection()
{
    QFETCH(QString, direction);
    QFETCH(QPoint, startAtEnd);
    QFETCH(QPoint, endAtStart);
    auto t = SlideViewTransition::make(direction);
    const QSize stage(400, 300);
    QCOMPARE(t->startOffset(stage, 0), QPoint(0, 0));
    QCOMPARE(t->startOffset(stage, 1), startAtEnd);
    // At progress 0.5 a "left" slide has the old picture at -200 and the new one at 200. The gap
    // is 400, the same as at the start, which the last check relies on.
    QCOMPARE(t->endOffset(stage, 0), endAtStart);
    QCOMPARE(t->endOffset(stage, 1), QPoint(0, 0));
    // Both pictures move together: the new one follows the old one's edge.
    QCOMPARE(t->endOffset(stage, 0.5) - t->startOffset(stage, 0.5), endAtStart);
}

void TestViewNavigator::slideDrawsBothViewsMidway_data()
{
    QTest::addColumn<QString>("direction");
    // Points to sample in the frame. For "left" at half time the old picture is shifted by -100
    // and covers x 0 to 99, the new one covers 100 to 199, so x 50 shows the old and x 150 the
    // new.
    QTest::addColumn<QPoint>("oldViewAt");
    QTest::addColumn<QPoint>("newViewAt");
    // Halfway through on a 200 x 100 stage, each picture covers half of it.
    QTest::newRow("left") << QStringLiteral("left") << QPoint(50, 50) << QPoint(150, 50);
    QTest::newRow("right") << QStringLiteral("right") << QPoint(150, 50) << QPoint(50, 50);
    // Here the split is horizontal: the old picture is shifted by -50 and covers y 0 to 49, the
    // new one y 50 to 99.
    QTest::newRow("up") << QStringLiteral("up") << QPoint(100, 25) << QPoint(100, 75);
    QTest::newRow("down") << QStringLiteral("down") << QPoint(100, 75) << QPoint(100, 25);
}

void TestViewNavigator::slideDrawsBothViewsMidway()
{
    QFETCH(QString, direction);
    QFETCH(QPoint, oldViewAt);
    QFETCH(QPoint, newViewAt);
    AnimationMode mode(true);
    QWidget stage;
    stage.resize(200, 100);
    auto paint = [&](QColor c) {
        auto* w = new QWidget(&stage);
        w->setGeometry(stage.rect());
        // A child widget does not fill its background by default; without this the palette colour
        // would not be painted.
        w->setAutoFillBackground(true);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, c);
        w->setPalette(pal);
        return w;
    };
    QWidget* oldView = paint(Qt::red);
    QWidget* newView = paint(Qt::blue);
    stage.show();
    auto slide = SlideViewTransition::make(direction);
    slide->setDuration(1000);
    bool done = false;
    QPointer<ViewTransitionOverlay> overlay = slide->play(&stage, oldView, newView, [&] { done = true; });
    QVERIFY(overlay);
    // While the overlay runs, both real views are hidden and it paints pictures of them instead.
    QVERIFY(!oldView->isVisible() && !newView->isVisible());
    // Pausing and then jumping to 500 of 1000 ms gives a progress of exactly 0.5, whatever time
    // the test machine has taken so far.
    overlay->animation()->pause();
    overlay->animation()->setCurrentTime(500);
    QCOMPARE(overlay->progress(), 0.5);
    const QImage frame = overlay->grab().toImage();
    QCOMPARE(QColor(frame.pixel(oldViewAt)), QColor(Qt::red));
    QCOMPARE(QColor(frame.pixel(newViewAt)), QColor(Qt::blue));
    QVERIFY(!done);
    // Ends the slide synchronously: the callback has run and the new view is visible on return.
    // The overlay itself is deleted later, so its pointer is polled.
    overlay->finishNow();
    QVERIFY(done);
    QVERIFY(newView->isVisible());
    QTRY_VERIFY(overlay.isNull());
}

void TestViewNavigator::slidePictureHoldsWhatCreationHandlersDid()
{
    AnimationMode mode(true);
    ViewClasses classes;
    // Keeps the Listener handles after the content factory has returned. It is shared because the
    // factory lambdas are copied and outlive the call that made them.
    auto listeners = std::make_shared<std::vector<Listener>>();
    QPointer<DataGrid> grid;
    // A view that fills its table once the table is made, which needs more layout passes.
    const Class* filled = classes.make(QStringLiteral("tests.Filled"), [listeners, &grid](View* v) {
        v->setMxmlContentFactory([listeners, &grid] {
            auto* g = new DataGrid;
            auto columns = ArrayList::make();
            columns->addItem(Value(GridColumn::make(QStringLiteral("a"))));
            g->setColumns(Value(columns));
            listeners->push_back(g->on(FlexEvent::CREATION_COMPLETE, [g](Event&) {
                auto rows = ArrayList::make();
                rows->addItem(Value(DynamicObject::make({{QStringLiteral("a"), Value(1)}})));
                g->setDataProvider(Value(rows));
            }));
            grid = g;
            return QList<UIComponent*>{g};
        });
    });
    Shell s;
    // No first view is set, so this push supplies the view that the slide will replace. It passes
    // a null transition.
    s.nav->pushView(classes.make(QStringLiteral("tests.Start")), Value::null(), Value::null(), nullptr);
    Shell::layout();
    // The test runs no layout after this push, so pushView itself has to finish the passes,
    // including those the creation handler asks for, before the picture is taken.
    s.nav->pushView(filled, Value::null(), Value::null(), SlideViewTransition::make(ViewTransitionDirection::LEFT));
    QVERIFY(s.nav->isTransitioning());
    QVERIFY(grid);
    // The picture that slides in is taken now: the row is in it, laid out.
    GridItemRenderer* cell = grid->rendererAt(0, 0);
    QVERIFY(cell);
    QVERIFY(cell->getHeight() > 0);
    QCOMPARE(cell->label(), QStringLiteral("1"));
    // Lets the slide end before the Shell and its widgets are torn down.
    QTRY_VERIFY(!s.nav->isTransitioning());
}

void TestViewNavigator::slideOfATransparentViewShowsWhatLiesBehind()
{
    AnimationMode mode(true);
    // The application's picture behind the navigator; views that draw no background of
    // their own, each with one coloured box.
    QWidget behind;
    behind.resize(200, 100);
    behind.setAutoFillBackground(true);
    QPalette green = behind.palette();
    green.setColor(QPalette::Window, Qt::green);
    behind.setPalette(green);
    auto* stage = new QWidget(&behind);
    stage->setGeometry(behind.rect());
    auto view = [&](QColor c) {
        auto* v = new QWidget(stage);
        v->setGeometry(stage->rect());
        // A colour the view would show only if its background were filled.
        QPalette pal = v->palette();
        pal.setColor(QPalette::Window, Qt::yellow);
        v->setPalette(pal);
        auto* b = new QWidget(v);
        // The box covers x 0 to 19 of its view. At half time the old view is shifted by -100,
        // which puts its box off the stage, and the new one by 100, so its box covers x 100 to 119
        // and the sample at 110 hits it.
        b->setGeometry(0, 0, 20, 20);
        b->setAutoFillBackground(true);
        QPalette bp = b->palette();
        bp.setColor(QPalette::Window, c);
        b->setPalette(bp);
        return v;
    };
    QWidget* oldView = view(Qt::red);
    QWidget* newView = view(Qt::blue);
    behind.show();
    auto slide = SlideViewTransition::make(ViewTransitionDirection::LEFT);
    slide->setDuration(1000);
    // The callback is an empty function here, so finishing the slide has to work without one.
    QPointer<ViewTransitionOverlay> overlay = slide->play(stage, oldView, newView, {});
    QVERIFY(overlay);
    overlay->animation()->pause();
    overlay->animation()->setCurrentTime(500);
    // The parent is grabbed, not the overlay, because the green belongs to the parent. Yellow at a
    // sampled point would mean a view's background had been filled into its picture.
    const QImage frame = behind.grab().toImage();
    QCOMPARE(QColor(frame.pixel(10, 10)), QColor(Qt::green));   // the old box has left
    QCOMPARE(QColor(frame.pixel(60, 50)), QColor(Qt::green));   // the old view, transparent
    QCOMPARE(QColor(frame.pixel(110, 10)), QColor(Qt::blue));   // the new box, arriving
    QCOMPARE(QColor(frame.pixel(160, 50)), QColor(Qt::green));  // the new view, transparent
    overlay->finishNow();
}

void TestViewNavigator::actionBarTitle_data()
{
    QTest::addColumn<QString>("viewTitle");
    QTest::addColumn<QString>("navigatorTitle");
    QTest::addColumn<QString>("shown");
    // The view's title wins over the navigator's, which is used when the view has none; with
    // neither the bar stays empty.
    QTest::newRow("view's own") << QStringLiteral("Login utente") << QStringLiteral("TOLV")
                                << QStringLiteral("Login utente");
    QTest::newRow("empty view title") << QString() << QStringLiteral("TOLV") << QStringLiteral("TOLV");
    QTest::newRow("neither") << QString() << QString() << QString();
}

void TestViewNavigator::actionBarTitle()
{
    QFETCH(QString, viewTitle);
    QFETCH(QString, navigatorTitle);
    QFETCH(QString, shown);
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"), [viewTitle](View* v) { v->setTitle(viewTitle); });
    Shell s;
    s.nav->setTitle(navigatorTitle);
    s.nav->setFirstView(a);
    Shell::layout();
    QCOMPARE(s.nav->actionBar()->title(), shown);
    QCOMPARE(s.nav->actionBar()->displayedTitle(), shown);
}

void TestViewNavigator::actionBarFollowsTheActiveViewsTitle()
{
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"), [](View* v) { v->setTitle(QStringLiteral("Primo")); });
    const Class* b = vc.make(QStringLiteral("B"));
    Shell s;
    s.nav->setTitle(QStringLiteral("TOLV"));
    s.nav->setFirstView(a);
    Shell::layout();
    s.nav->activeView()->setTitle(QStringLiteral("Cambiato"));
    // No layout pass lies between the change and this check: the bar's title follows the active
    // view at once, and likewise after the push below.
    QCOMPARE(s.nav->actionBar()->title(), QStringLiteral("Cambiato"));
    s.nav->pushView(b);
    QCOMPARE(s.nav->actionBar()->title(), QStringLiteral("TOLV"));
}

void TestViewNavigator::navigatorsNavigationContentOnEveryView()
{
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"), [](View* v) { v->setTitle(QStringLiteral("A")); });
    const Class* b = vc.make(QStringLiteral("B"), [](View* v) { v->setActionContent({box(QStringLiteral("azione"))}); });
    Shell s;
    // Belongs to the navigator, not to a view, so this one widget has to survive the views it is
    // shown with.
    QPointer<UIComponent> button = box(QStringLiteral("callout"));
    s.nav->setNavigationContent({button});
    s.nav->setFirstView(a);
    Shell::layout();
    // The order covers a view with action content of its own, one without, and the same class
    // twice in a row.
    for (const Class* next : {b, a, b, b}) {
        s.nav->pushView(next);
        // Deletes the view just left. Had the button been a child of that view, it would be gone
        // and the check below would fail.
        Shell::settle();
        QVERIFY(button);
        QCOMPARE(s.nav->actionBar()->navigationGroup()->content(), QList<UIComponent*>({button.data()}));
        QVERIFY(button->isVisible());
        // It stands at the left of the bar.
        QVERIFY(button->mapTo(&s.window, QPoint(0, 0)).x() < 100);
    }
}

void TestViewNavigator::viewsOwnContentWinsWhileActive()
{
    ViewClasses vc;
    QPointer<UIComponent> own;
    const Class* withOwn = vc.make(QStringLiteral("WithOwn"), [&own](View* v) {
        own = box(QStringLiteral("indietro"));
        v->setNavigationContent({own});
    });
    const Class* plain = vc.make(QStringLiteral("Plain"));
    Shell s;
    QPointer<UIComponent> shared = box(QStringLiteral("callout"));
    s.nav->setNavigationContent({shared});
    s.nav->setFirstView(withOwn);
    Shell::layout();
    QCOMPARE(s.nav->actionBar()->navigationGroup()->content(), QList<UIComponent*>({own.data()}));
    // The navigator's content is kept while the view's own takes its place, but it must not show.
    QVERIFY(!shared->isVisible());

    QPointer<View> leaving = s.nav->activeView();
    s.nav->pushView(plain);
    QCOMPARE(s.nav->actionBar()->navigationGroup()->content(), QList<UIComponent*>({shared.data()}));
    // The view's own button went back to it, and goes with it.
    QVERIFY(own);
    // Checked before settle, while the leaving view still lives: its button has moved from the bar
    // back under the view, so deleting the view deletes the button too.
    QVERIFY(leaving->isAncestorOf(own));
    Shell::settle();
    QTRY_VERIFY(leaving.isNull());
    QVERIFY(own.isNull());
    QVERIFY(shared);
    QVERIFY(shared->isVisible());
}

void TestViewNavigator::actionBarHiddenByTheView()
{
    ViewClasses vc;
    const Class* hidden = vc.make(QStringLiteral("Hidden"), [](View* v) { v->setActionBarVisible(false); });
    const Class* shown = vc.make(QStringLiteral("Shown"));
    Shell s;
    s.nav->setFirstView(shown);
    Shell::layout();
    QVERIFY(s.nav->actionBar()->isVisible());
    // The height is measured, not assumed, so the test does not depend on the skin. Bar and
    // content share the 300 pixels: the content starts at barH and the view gets the rest.
    const double barH = s.nav->actionBar()->getHeight();
    QVERIFY(barH > 0);
    QCOMPARE(s.nav->contentGroup()->getY(), barH);
    QCOMPARE(s.nav->activeView()->getHeight(), 300 - barH);

    s.nav->pushView(hidden);
    Shell::settle();
    QVERIFY(!s.nav->actionBar()->isVisible());
    QCOMPARE(s.nav->contentGroup()->getY(), 0.0);
    // With the bar hidden its space is given up, so the view takes the full height.
    QCOMPARE(s.nav->activeView()->getHeight(), 300.0);

    // Changed on a view that is already active: one layout pass must bring the bar back and move
    // the content down again.
    s.nav->activeView()->setActionBarVisible(true);
    Shell::layout();
    QVERIFY(s.nav->actionBar()->isVisible());
    QCOMPARE(s.nav->contentGroup()->getY(), barH);
}

void TestViewNavigator::actionBarAreas()
{
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"), [](View* v) {
        v->setTitle(QStringLiteral("Seleziona il progetto di lavoro"));
        v->setActionContent({box(QStringLiteral("logout"))});
    });
    Shell s;
    UIComponent* nav = box(QStringLiteral("callout"));
    s.nav->setNavigationContent({nav});
    s.nav->setFirstView(a);
    Shell::layout();
    ActionBar* bar = s.nav->actionBar();
    // value(0) gives a null pointer for an empty list, so an empty area fails the check below
    // instead of asserting inside at().
    UIComponent* action = bar->actionGroup()->content().value(0);
    QVERIFY(action);
    // The parts sit in different groups, so their positions are mapped into the bar's coordinates
    // before they are compared.
    auto rectOf = [&](QWidget* w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); };
    const QRect n = rectOf(nav), t = rectOf(bar->titleDisplay()), act = rectOf(action);
    // Navigation at the left, the title between, the action at the right.
    QVERIFY(n.left() < 20);
    // QRect::right() is the last pixel inside, left + width - 1. A 40 wide box at x 10 has right()
    // 49, so a title starting at 50 touches it without overlapping and passes.
    QVERIFY(n.right() < t.left());
    QVERIFY(t.right() < act.left());
    QVERIFY(act.right() > bar->width() - 20);
    for (const QRect& r : {n, t, act})
        QVERIFY(bar->rect().contains(r));
    QCOMPARE(bar->displayedTitle(), QStringLiteral("Seleziona il progetto di lavoro"));
}

void TestViewNavigator::actionBarSkinFromTheStyle()
{
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"), [](View* v) { v->setTitle(QStringLiteral("Login utente")); });
    Shell s;
    ActionBar* bar = s.nav->actionBar();
    QVERIFY(dynamic_cast<ActionBarSkin*>(bar->skin()));
    // The default skin does have a border, which gives the later check for none its meaning.
    QVERIFY(static_cast<ActionBarSkin*>(bar->skin())->border());
    // The skin is exchanged before content and title are given, so both have to reach the new skin
    // and not the one it replaces.
    bar->setStyle(QStringLiteral("skinClass"), Value(&BareActionBarSkin::cls()));
    s.nav->setNavigationContent({box(QStringLiteral("callout"))});
    s.nav->setFirstView(a);
    Shell::layout();
    auto* skin = dynamic_cast<BareActionBarSkin*>(bar->skin());
    QVERIFY(skin);
    QVERIFY(!skin->border());
    // The title and the content still show on the new skin.
    QCOMPARE(bar->displayedTitle(), QStringLiteral("Login utente"));
    QCOMPARE(bar->navigationGroup()->content().size(), 1);
    QVERIFY(bar->navigationGroup()->content().at(0)->isVisible());
    // Grabbing renders the window at once, so the paint count can be checked without waiting for a
    // paint event.
    s.window.grab();
    QVERIFY(skin->backgrounds > 0);
}

void TestViewNavigator::dataReachesTheViewWithDataChange()
{
    ViewClasses vc;
    int notices = 0;
    Value seen;
    Listener l = makeListener([&](Event& e) {
        ++notices;
        // Data is read inside the handler to show that the view already holds the new value when
        // the event goes out.
        seen = static_cast<View*>(static_cast<UIComponent*>(e.target()))->data();
    });
    const Class* a = vc.make(QStringLiteral("A"), [&](View* v) { v->addEventListener(View::DATA_CHANGE, l); });
    Shell s;
    s.nav->setFirstView(a);
    Shell::layout();
    QCOMPARE(notices, 1);   // the first view's data, null
    auto data = DynamicObject::make({{QStringLiteral("k"), Value(1)}});
    s.nav->pushView(a, Value(data));
    // The push delivers its data, and so the event, before it returns; no layout is needed.
    QCOMPARE(notices, 2);
    QVERIFY(seen.strictEquals(Value(data)));
    View* v = s.nav->activeView();
    v->setData(Value(data));
    // Setting the same object again still sends the event, so two calls raise the count from 2 to
    // 4.
    v->setData(Value(data));
    QCOMPARE(notices, 4);
    QCOMPARE(v->get(QStringLiteral("data")).get(QStringLiteral("k")).toNumber(), 1.0);
}

void TestViewNavigator::viewKnowsItsNavigatorAndApplication()
{
    ViewClasses vc;
    const Class* a = vc.make(QStringLiteral("A"));
    Shell s;
    s.nav->setFirstView(a);
    Shell::layout();
    QCOMPARE(s.nav->activeView()->navigator(), s.nav);
    {
        auto app = std::make_unique<Group>();
        // The globals get a raw pointer while the unique_ptr keeps ownership. Nothing resets the
        // pointer at the end of the block, so the view must see null once the application is
        // destroyed.
        FlexGlobals::setTopLevelApplication(app.get());
        QCOMPARE(s.nav->activeView()->parentApplication(), static_cast<Object*>(app.get()));
        QCOMPARE(s.nav->activeView()->get(QStringLiteral("parentApplication")).asObject(),
                 static_cast<Object*>(app.get()));
    }
    // Gone with the application.
    QVERIFY(!s.nav->activeView()->parentApplication());
}

void TestViewNavigator::eventsFromAnInnerViewBubbleThroughTheNavigators()
{
    ViewClasses vc;
    const Class* settings = vc.make(QStringLiteral("Impostazioni"));
    QPointer<ViewNavigator> inner;
    const Class* area = vc.make(QStringLiteral("Area"), [&](View* v) {
        v->setMxmlContentFactory([&inner, settings]() {
            // Made without a parent; the view adopts it from the list the factory returns.
            auto* n = new ViewNavigator;
            n->setPercentWidth(100);
            n->setStyle(QStringLiteral("top"), 40);
            n->setStyle(QStringLiteral("bottom"), 0);
            inner = n;
            // As a binding would: after the navigator exists.
            n->setFirstView(settings);
            return QList<UIComponent*>{n};
        });
    });
    Shell s;
    s.nav->setFirstView(area);
    Shell::layout();
    // The inner navigator comes into being during the first pass, so a second one makes sure that
    // it has made its own first view.
    Shell::layout();
    QVERIFY(inner);
    QVERIFY(inner->activeView());
    QCOMPARE(inner->parentNavigator(), s.nav);

    QStringList heard;
    Listener onInner = makeListener([&](Event& e) { heard << QStringLiteral("inner ") + e.type(); });
    Listener onOuter = makeListener([&](Event& e) { heard << QStringLiteral("outer ") + e.type(); });
    inner->addEventListener(QStringLiteral("DATIOK"), onInner);
    s.nav->addEventListener(QStringLiteral("DATIOK"), onOuter);
    // The second argument turns bubbling on. The event starts at the inner view and climbs the
    // parents, so the inner navigator hears it before the outer one.
    Event ok(QStringLiteral("DATIOK"), true);
    inner->activeView()->dispatchEvent(ok);
    QCOMPARE(heard, QStringList({"inner DATIOK", "outer DATIOK"}));

    // A plain event stays with the view.
    heard.clear();
    Event quiet(QStringLiteral("DATIOK"), false);
    inner->activeView()->dispatchEvent(quiet);
    // Both listeners sit on ancestors of the view, so an event that does not bubble reaches
    // neither.
    QVERIFY(heard.isEmpty());
}

void TestViewNavigator::navigatorGoesWithEverythingItShows()
{
    ViewClasses vc;
    QPointer<UIComponent> viewsOwn;
    const Class* a = vc.make(QStringLiteral("A"), [&](View* v) {
        viewsOwn = box(QStringLiteral("azione"));
        v->setActionContent({viewsOwn});
    });
    QPointer<UIComponent> shared = box(QStringLiteral("callout"));
    QPointer<View> view;
    {
        // The inner scope destroys the Shell, and with it the window and navigator, while the
        // QPointers outside stay to watch what happens.
        Shell s;
        s.nav->setNavigationContent({shared});
        s.nav->setFirstView(a);
        Shell::layout();
        view = s.nav->activeView();
        QVERIFY(view && viewsOwn && shared);
        QVERIFY(viewsOwn->isVisible() && shared->isVisible());
    }
    // Flushes deletions that were deferred during teardown. The view's own box was in the bar at
    // that moment, not under its view, and has to go all the same.
    Shell::settle();
    QVERIFY(view.isNull());
    QVERIFY(viewsOwn.isNull());
    QVERIFY(shared.isNull());
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestViewNavigator)
#include "tst_viewnavigator.moc"
