/*
 * Drives a List in a real, shown window and checks its rows, its selection, its events and the way
 * it reuses rows. Shell builds the window and clicks on rows, Log writes down the selection
 * events, and rowsProblem compares the rows in view with the scroll position. Input is sent to the
 * window or to the widget really lying under the point, so a hidden or covered row makes a test
 * fail. Tests usually set the provider, let the layout run and only then attach a Log, because
 * whatever happened before that is not recorded.
 */
#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/core/ClassFactory.h"
#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/lists/ItemRenderer.h"
#include "platform/components/lists/List.h"
#include "platform/components/Registry.h"

#include <QAbstractScrollArea>
#include <cmath>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>

using namespace platform;

namespace {

// Adds the items one at a time through the list; numbered below fills a plain array first, which
// suits thousands of items.
std::shared_ptr<ArrayList> texts(const QStringList& items)
{
    auto list = ArrayList::make();
    for (const QString& s : items)
        list->addItem(Value(s));
    return list;
}

// Keeps the selection events in the order they came, as short texts. The lambdas hold the address
// of this Log, so it must not be copied or moved. Make it after the setup whose events do not
// matter.
struct Log {
    QStringList events;
    Listener onChange, onCommit;
    explicit Log(UIComponent& c)
    {
        onChange = makeListener([this](Event& e) {
            // A cast to a reference throws if a "change" event is of any other type, so a wrong
            // event cannot be logged unnoticed.
            auto& ice = dynamic_cast<IndexChangeEvent&>(e);
            events << QStringLiteral("change %1->%2").arg(ice.oldIndex()).arg(ice.newIndex());
        });
        onCommit = makeListener([this](Event&) { events << QStringLiteral("valueCommit"); });
        c.addEventListener(QStringLiteral("change"), onChange);
        c.addEventListener(QStringLiteral("valueCommit"), onCommit);
    }
    // filter keeps the texts that contain "change". "valueCommit" does not contain it, so commits
    // are not counted.
    int changes() const { return int(events.filter(QStringLiteral("change")).size()); }
};

// A window that paints a colour of its own under its children (not a palette they inherit).
class Backdrop : public QWidget {
public:
    QColor colour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A QColor that was never set is invalid, so a window without a colour of its own paints
        // nothing extra. Children are painted after this and cover it wherever they are opaque.
        if (colour.isValid())
            QPainter(this).fillRect(rect(), colour);
    }
};

// The fixture of nearly every test: a shown window filled by one list. The list is a child of the
// window and dies with it; a test may also delete it earlier, since Qt then takes it off the
// parent.
struct Shell {
    // Must stay declared before the list, whose initialiser takes the address of this window.
    Backdrop window;
    List* list = new List(&window);
    explicit Shell(double height = 400)
    {
        list->initialize();
        list->setLayoutBoundsSize(300, height);
        window.resize(300, int(height));
        // Without this, isVisible is false for every row and there is no native window to send
        // input to.
        window.show();
        layout();
    }
    // Runs the pending layout now instead of waiting for the event loop.
    void layout() { LayoutManager::instance()->validateNow(); }
    // The index is that of the item, not of the widget. The result is null when no row holds that
    // item at the moment, as for one scrolled far out of view.
    ItemRenderer* row(int i) const { return list->rendererAt(i); }
    // Clicks as a user would, in the middle of the row. A failed check returns from this helper
    // only, so the calling test goes on and its own comparisons run as well.
    void click(int i)
    {
        layout();
        ItemRenderer* r = row(i);
        QVERIFY(r);
        QVERIFY(r->isVisible());
        QVERIFY(!r->rect().isEmpty());
        // The row must really stand there, on top, where the user touches it.
        const QPoint at = r->mapTo(&window, r->rect().center());
        // childAt gives the innermost widget at the point, which can be a child of the row. It
        // gives null where there is no child, and then the check below fails as well.
        QWidget* hit = window.childAt(at);
        QVERIFY(hit == r || r->isAncestorOf(hit));
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
    }
    // Reads items 0 up to rendererCount, so it suits only short lists that are not scrolled:
    // further down, item 0 may have no row and row(i) would be null.
    QStringList labels() const
    {
        QStringList out;
        for (int i = 0; i < list->rendererCount(); ++i)
            out << row(i)->label();
        return out;
    }
};

std::shared_ptr<ArrayList> numbered(int n, const QString& prefix = QStringLiteral("item"))
{
    auto array = Array::make();
    array->items.reserve(n);
    for (int i = 0; i < n; ++i)
        array->items.push_back(Value(QStringLiteral("%1 %2").arg(prefix).arg(i)));
    return ArrayList::make(array);
}

// What is wrong with the rows in view, or nothing: each shows the item at its place, no more
// rows are held than fit the list's height plus two, and every row not in use is hidden.
QString rowsProblem(Shell& s, const QString& prefix = QStringLiteral("item"))
{
    // A row dropped with deleteLater stays a child until its deletion event is handled. Handling
    // those events first keeps such rows out of the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    List* list = s.list;
    const double rh = list->rowHeight();
    // Two extra, because a row can be cut off at the top and another at the bottom. For a height
    // of 400 and rows of 24, 400 / 24 gives 16, so 18 rows may be held.
    const int bound = int(list->getHeight() / rh) + 2;
    const int held = int(list->dataGroup()->findChildren<ItemRenderer*>(Qt::FindDirectChildrenOnly).size());
    if (held > bound || list->rowCount() > bound)
        return QStringLiteral("%1 rows held, %2 fit").arg(held).arg(bound);
    const int value = list->scroller()->verticalScrollBar()->value();
    const int vh = list->scroller()->viewport()->height();
    int shown = 0;
    // The bar counts in pixels. With rows of 24 and the bar at 30, the first row in view is item
    // 1, which stands at 24 - 30 = -6 and is partly cut off. The loop ends at the first row that
    // starts below the viewport, or at the end of the list.
    for (int i = int(value / rh); i < list->length() && i * rh < value + vh; ++i, ++shown) {
        ItemRenderer* r = list->rendererAt(i);
        if (!r || !r->isVisible())
            return QStringLiteral("no row for item %1 at %2").arg(i).arg(value);
        const QString expected = QStringLiteral("%1 %2").arg(prefix).arg(i);
        if (r->label() != expected || r->data().toString() != expected)
            return QStringLiteral("row at %1 shows %2").arg(i).arg(r->label());
        // Positions may be rounded to whole pixels, hence the half pixel of tolerance; the height
        // must match exactly.
        if (std::abs(r->getY() - (i * rh - value)) > 0.5 || r->getHeight() != rh)
            return QStringLiteral("row %1 stands at %2").arg(i).arg(r->getY());
    }
    // A negative itemIndex marks a row that holds no item and waits to be used again.
    for (ItemRenderer* r : list->dataGroup()->findChildren<ItemRenderer*>(Qt::FindDirectChildrenOnly))
        if (r->isVisible() && r->itemIndex() < 0)
            return QStringLiteral("a waiting row is shown");
    // If the loop above never ran, nothing was checked, and that must not count as a good result.
    return shown > 0 ? QString() : QStringLiteral("nothing shown");
}

// Input as the window system delivers it, to whatever lies under the point.
void wheel(QWidget& window, QPoint at, int notches)
{
    // A usual wheel step is 120 units, and a negative angle turns towards the end of the list: 5
    // notches give -600.
    QWheelEvent e(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system. It is then given to the native window
    // rather than to a widget, so Qt itself finds the receiver under the point.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(window.windowHandle(), &e);
}

// A row that counts the items it was given.
class CountingRenderer : public ItemRenderer {
public:
    // Describes the class to a ClassFactory: its name, its base and how to make one. The static
    // local is built on the first call and lives until the program ends, so its address can be
    // handed out.
    static const Class& cls()
    {
        static const Class c(QStringLiteral("CountingRenderer"), &ItemRenderer::staticClass(),
                             [] { return std::make_unique<CountingRenderer>(); });
        return c;
    }
    void setData(const Value& d) override
    {
        // Counted before the base class sends DATA_CHANGE, so a listener already sees the count
        // with this assignment in it.
        ++assignments;
        ItemRenderer::setData(d);
    }
    int assignments = 0;
};

} // namespace

class TestList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, before all the other slots, so the component classes are registered
    // before the first List is made.
    void initTestCase() { platform::registerComponentClasses(); }
    void rowsShowTheItems();
    void clickOnARowSendsChange_data();
    void clickOnARowSendsChange();
    void clickOnTheSelectedRowSendsNothing();
    void codeSelectionSendsNoChange();
    void rowsFollowTheCollection();
    void selectionFollowsInsertAndRemove();
    void collectionViewRowsFollowTheList();
    void labels_data();
    void labels();
    void rendererFactoryMakesTheRows();
    void newProviderDropsTheOldOne();
    void clickOnALowerRowAfterScrolling();
    void transparentContentShowsWhatIsBeneath_data();
    void transparentContentShowsWhatIsBeneath();
    void rowsAreReusedWhileScrolling_data();
    void rowsAreReusedWhileScrolling();
    void dragIsNoClick();
    void itemChangedWhileAwayShowsItsNewValues();
    void selectionFollowsTheItem();
    void everyAssignmentSendsDataChange();
    void rowEventsReachTheList();
    void rowsOfAShortList();
};

void TestList::rowsShowTheItems()
{
    Shell s;
    s.list->setDataProvider(Value(texts({"Flash", "Director", "Dreamweaver", "ColdFusion"})));
    s.layout();
    QCOMPARE(s.labels(), QStringList({"Flash", "Director", "Dreamweaver", "ColdFusion"}));
    // -1 stands for no selection; setting a provider does not choose a row.
    QCOMPARE(s.list->selectedIndex(), -1);
    // Rows stand one below the other, as wide as the list's viewport.
    QCOMPARE(s.row(1)->getY(), s.row(0)->getY() + s.row(0)->getHeight());
    QVERIFY(s.row(0)->getWidth() > 0);
    QCOMPARE(s.row(0)->data().toString(), QStringLiteral("Flash"));
}

void TestList::clickOnARowSendsChange_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected");
    // Each text reads old index, then new index. The first choice therefore starts from -1, and a
    // second click on the same row adds nothing.
    QTest::newRow("first choice") << QList<int>{2} << QStringList{"change -1->2"} << 2;
    QTest::newRow("two choices") << QList<int>{0, 3} << QStringList{"change -1->0", "change 0->3"} << 3;
    QTest::newRow("same row twice") << QList<int>{1, 1} << QStringList{"change -1->1"} << 1;
}

void TestList::clickOnARowSendsChange()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);
    Shell s;
    s.list->setDataProvider(Value(texts({"a", "b", "c", "d"})));
    Log log(*s.list);
    for (int i : clicks)
        s.click(i);
    // A click may send valueCommit too; only the change events are compared here.
    QCOMPARE(log.events.filter(QStringLiteral("change")), expected);
    QCOMPARE(s.list->selectedIndex(), selected);
    // The items are single letters in order, so the index gives the text: 'a' + 2 is "c".
    QCOMPARE(s.list->selectedItem().toString(), QString(QChar('a' + selected)));
    QVERIFY(s.row(selected)->selected());
}

// The selection is made before the Log exists, so its valueCommit is not seen. The click then must
// send neither change nor valueCommit.
void TestList::clickOnTheSelectedRowSendsNothing()
{
    Shell s;
    s.list->setDataProvider(Value(texts({"a", "b"})));
    s.list->setSelectedIndex(1);
    Log log(*s.list);
    s.click(1);
    QVERIFY(log.events.isEmpty());
}

// "change" is kept for choices made by the user. Code that selects gets a valueCommit for each new
// selection, sent within the setter, as no layout runs in between.
void TestList::codeSelectionSendsNoChange()
{
    Shell s;
    auto items = texts({"a", "b", "c"});
    s.list->setDataProvider(Value(items));
    Log log(*s.list);
    s.list->setSelectedIndex(2);
    s.list->setSelectedItem(Value("a"));
    QCOMPARE(log.changes(), 0);
    QCOMPARE(log.events, QStringList({"valueCommit", "valueCommit"}));
    QCOMPARE(s.list->selectedIndex(), 0);
    // Out of range clears the selection.
    s.list->setSelectedIndex(7);
    QCOMPARE(s.list->selectedIndex(), -1);
}

// The labels are read straight after each change, without a call to layout: the rows must already
// match the collection when its method returns.
void TestList::rowsFollowTheCollection()
{
    Shell s;
    auto items = texts({"a", "b"});
    s.list->setDataProvider(Value(items));
    items->addItem(Value("c"));
    QCOMPARE(s.labels(), QStringList({"a", "b", "c"}));
    items->addItemAt(Value("first"), 0);
    QCOMPARE(s.labels(), QStringList({"first", "a", "b", "c"}));
    // Index 2 is "b" by now, because the item inserted in front moved it up by one.
    items->removeItemAt(2);
    QCOMPARE(s.labels(), QStringList({"first", "a", "c"}));
    items->setItemAt(Value("A"), 1);
    QCOMPARE(s.labels(), QStringList({"first", "A", "c"}));
    items->removeAll();
    QCOMPARE(s.labels(), QStringList());
    // The new row is laid out and can be chosen at once.
    items->addItem(Value("z"));
    Log log(*s.list);
    s.click(0);
    QCOMPARE(log.events.filter(QStringLiteral("change")), QStringList({"change -1->0"}));
}

// The selection belongs to the item and not to the position. Inserting before "b" moves the index
// from 1 to 2; removing "b" itself clears it, rather than passing the selection to the item that
// takes its place.
void TestList::selectionFollowsInsertAndRemove()
{
    Shell s;
    auto items = texts({"a", "b", "c"});
    s.list->setDataProvider(Value(items));
    s.list->setSelectedIndex(1);
    items->addItemAt(Value("x"), 0);
    QCOMPARE(s.list->selectedIndex(), 2);
    QCOMPARE(s.list->selectedItem().toString(), QStringLiteral("b"));
    items->removeItemAt(2);
    QCOMPARE(s.list->selectedIndex(), -1);
    for (int i = 0; i < s.list->rendererCount(); ++i)
        QVERIFY(!s.row(i)->selected());
}

// The item is added to the list inside the collection, not to the collection itself, so the change
// has to travel through the collection to reach the rows.
void TestList::collectionViewRowsFollowTheList()
{
    Shell s;
    auto coll = ArrayCollection::make(Array::make({Value("Flash"), Value("Director")}));
    s.list->setDataProvider(Value(coll));
    coll->list()->addItem(Value("ColdFusion"));
    QCOMPARE(s.labels(), QStringList({"Flash", "Director", "ColdFusion"}));
}

void TestList::labels_data()
{
    QTest::addColumn<QString>("labelField");
    QTest::addColumn<bool>("useFunction");
    QTest::addColumn<QStringList>("expected");
    // An object without the label field shows as "[object Object]", and the number shows as itself
    // whatever the field.
    QTest::newRow("default field label") << QStringLiteral("label") << false
                                         << QStringList({"uno", "[object Object]", "3"});
    QTest::newRow("other field") << QStringLiteral("nome") << false << QStringList({"[object Object]", "due", "3"});
    // The function is asked for every item and the field is ignored. Only the first item has a
    // "label"; for the other two nothing follows the "#".
    QTest::newRow("function wins") << QStringLiteral("label") << true << QStringList({"#uno", "#", "#"});
}

void TestList::labels()
{
    QFETCH(QString, labelField);
    QFETCH(bool, useFunction);
    QFETCH(QStringList, expected);
    auto items = ArrayList::make();
    items->addItem(Value(DynamicObject::make({{QStringLiteral("label"), Value("uno")}})));
    items->addItem(Value(DynamicObject::make({{QStringLiteral("nome"), Value("due")}})));
    items->addItem(Value(3));
    Shell s;
    s.list->setLabelField(labelField);
    if (useFunction)
        s.list->setLabelFunction(Value::function([](const Value&, const ValueList& args) {
            return Value(QStringLiteral("#") + args.value(0).get(QStringLiteral("label")).toStringOrNull());
        }));
    s.list->setDataProvider(Value(items));
    QCOMPARE(s.labels(), expected);
}

void TestList::rendererFactoryMakesTheRows()
{
    Shell s;
    s.list->setItemRenderer(ClassFactory::make(&CountingRenderer::cls()));
    auto items = texts({"a", "b"});
    s.list->setDataProvider(Value(items));
    QCOMPARE(s.list->rendererCount(), 2);
    auto* r = dynamic_cast<CountingRenderer*>(s.row(0));
    QVERIFY(r);
    // One assignment when the row is filled; a second would mean the row was given its item twice.
    QCOMPARE(r->assignments, 1);
    QCOMPARE(r->data().toString(), QStringLiteral("a"));

    // A row hears every assignment of its data, also of the same item.
    int notices = 0;
    Listener l = makeListener([&](Event&) { ++notices; });
    r->addEventListener(ItemRenderer::DATA_CHANGE, l);
    r->setData(Value("a"));
    r->setData(Value("a"));
    QCOMPARE(notices, 2);
}

// The list holds one listener on its provider. It must come off when the provider is replaced and
// when the list is destroyed, or a later change would call into a list that has moved on or is
// gone.
void TestList::newProviderDropsTheOldOne()
{
    Shell s;
    auto first = texts({"a"});
    auto second = texts({"x", "y"});
    s.list->setDataProvider(Value(first));
    QCOMPARE(first->listenerCount(QStringLiteral("collectionChange")), 1);
    s.list->setDataProvider(Value(second));
    QCOMPARE(first->listenerCount(QStringLiteral("collectionChange")), 0);
    first->addItem(Value("b"));
    QCOMPARE(s.labels(), QStringList({"x", "y"}));
    // A list that goes leaves nothing behind on the collection.
    delete s.list;
    // The last line of the test depends on this: the item is added after the list was deleted, and
    // nobody may be called for it.
    QCOMPARE(second->listenerCount(QStringLiteral("collectionChange")), 0);
    second->addItem(Value("z"));
}

void TestList::clickOnALowerRowAfterScrolling()
{
    // Only 120 high, so that 30 rows do not fit and the list has to scroll.
    Shell s(120);
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("row %1").arg(i);
    s.list->setDataProvider(Value(texts(many)));
    s.layout();
    QAbstractScrollArea* scroller = s.list->scroller();
    QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
    // Only the rows near the view exist. Item 25 gets one when it is scrolled into view.
    QVERIFY(!s.row(25));
    s.list->ensureIndexIsVisible(25);
    Log log(*s.list);
    s.click(25);
    QCOMPARE(log.events.filter(QStringLiteral("change")), QStringList({"change -1->25"}));
}

void TestList::transparentContentShowsWhatIsBeneath_data()
{
    QTest::addColumn<double>("contentAlpha");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("transparent") << 0.0 << QColor(0x20, 0x80, 0x20);
    QTest::newRow("opaque white") << 1.0 << QColor(Qt::white);
}

// With an alpha of 0 the window's green must come through both in a row and in the empty space
// under the rows; with 1 both must be white. The border does not depend on that alpha.
void TestList::transparentContentShowsWhatIsBeneath()
{
    QFETCH(double, contentAlpha);
    QFETCH(QColor, expected);
    Shell s;
    s.window.colour = QColor(0x20, 0x80, 0x20);
    s.list->setStyle(QStringLiteral("contentBackgroundAlpha"), contentAlpha);
    s.list->setStyle(QStringLiteral("borderVisible"), true);
    s.list->setStyle(QStringLiteral("borderColor"), 0xDDDDDD);
    s.list->setDataProvider(Value(texts({"Flash", "Director"})));
    s.layout();
    // Takes the window together with its children, so the pixels show the finished mixture.
    const QImage shot = s.window.grab().toImage();
    // Right of the text in the first row, and below the last row.
    const QPoint inRow = s.row(0)->mapTo(&s.window, QPoint(s.row(0)->width() - 20, 4));
    // The list is 400 high and its two rows end well above 300, so this point is on empty content.
    const QPoint belowRows = QPoint(150, 300);
    QCOMPARE(QColor(shot.pixel(inRow)), expected);
    QCOMPARE(QColor(shot.pixel(belowRows)), expected);
    // The border is drawn all the same.
    QCOMPARE(QColor(shot.pixel(0, 200)), QColor(0xDD, 0xDD, 0xDD));
}

void TestList::rowsAreReusedWhileScrolling_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("wheel") << QStringLiteral("wheel");
    QTest::newRow("scroll bar") << QStringLiteral("bar");
    QTest::newRow("drag on the rows") << QStringLiteral("drag");
}

// Goes through 10000 items to the end and back, in one of three ways, and checks the rows after
// every step. It shows that the few rows held are handed new items as they leave the view, and
// that no position in between is left empty or wrong.
void TestList::rowsAreReusedWhileScrolling()
{
    QFETCH(QString, how);
    Shell s;
    const int n = 10000;
    s.list->setDataProvider(Value(numbered(n)));
    s.layout();
    QVERIFY2(rowsProblem(s).isEmpty(), qPrintable(rowsProblem(s)));
    QScrollBar* bar = s.list->scroller()->verticalScrollBar();
    // The range covers every row, whatever height a row measures in this font.
    QCOMPARE(bar->maximum(), int(std::ceil(n * s.list->rowHeight())) - s.list->scroller()->viewport()->height());
    QWindow* win = s.window.windowHandle();
    const QPoint middle = s.list->scroller()->viewport()->mapTo(&s.window, s.list->scroller()->viewport()->rect().center());

    // One move of the user towards the end (`down`) or the start; whether the list moved.
    QPoint handle;
    auto step = [&](bool down) {
        const int before = bar->value();
        if (how == QLatin1String("wheel")) {
            wheel(s.window, middle, down ? 5 : -5);
        } else if (how == QLatin1String("bar")) {
            // The button has been held down on the slider since before the loop, so each step only
            // moves the point by another 2 pixels.
            handle.ry() += down ? 2 : -2;
            QTest::mouseMove(win, handle);
        } else {
            // From one edge of the rows nearly to the other.
            const int reach = s.list->scroller()->viewport()->height() * 9 / 20;
            const QPoint from = middle + QPoint(0, down ? reach : -reach);
            QTest::mousePress(win, Qt::LeftButton, {}, from);
            for (int k = 1; k <= 3; ++k)
                QTest::mouseMove(win, from + QPoint(0, (down ? -2 : 2) * reach * k / 3));
            QTest::mouseRelease(win, Qt::LeftButton, {}, from + QPoint(0, (down ? -2 : 2) * reach));
        }
        return bar->value() != before;
    };
    if (how == QLatin1String("bar")) {
        // The scroll bar's own method for filling this option is protected, so the values are
        // copied by hand. The style needs them to tell where the slider is drawn.
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = Qt::Vertical;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->value();
        opt.pageStep = bar->pageStep();
        opt.singleStep = bar->singleStep();
        const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
        handle = bar->mapTo(&s.window, slider.center());
        // Pressed once and released only after both directions are done, as one long drag.
        QTest::mousePress(win, Qt::LeftButton, {}, handle);
    }
    for (bool down : {true, false}) {
        int steps = 0;
        // The limit on tries ends the loop if the bar sticks, so a list that does not scroll makes
        // the test fail instead of hanging.
        for (int tries = 0; bar->value() != (down ? bar->maximum() : 0) && tries < 20000; ++tries) {
            if (step(down))
                ++steps;
            const QString problem = rowsProblem(s);
            QVERIFY2(problem.isEmpty(), qPrintable(how + ": " + problem));
        }
        // Guards against reaching the end in one jump, which would leave the positions in between
        // unchecked.
        QVERIFY(steps > 10);
        // The loop can also end by running out of tries, so the position is checked again.
        QCOMPARE(bar->value(), down ? bar->maximum() : 0);
        if (down)
            QVERIFY(s.list->rendererAt(n - 1));
    }
    if (how == QLatin1String("bar"))
        QTest::mouseRelease(win, Qt::LeftButton, {}, handle);
    QVERIFY(s.list->rendererAt(0));
    // Rows were handed other items, never made anew beyond what fits.
    QVERIFY(s.list->rowsCreated() <= int(s.list->getHeight() / s.list->rowHeight()) + 2);
    // All that dragging and pressing must not have chosen a row.
    QCOMPARE(s.list->selectedIndex(), -1);
}

void TestList::dragIsNoClick()
{
    Shell s;
    s.list->setDataProvider(Value(numbered(100)));
    s.layout();
    Log log(*s.list);
    QWindow* win = s.window.windowHandle();
    ItemRenderer* r = s.row(2);
    const QPoint at = r->mapTo(&s.window, r->rect().center());
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    QTest::mouseMove(win, at + QPoint(0, -4));   // a tremble is no drag
    QCOMPARE(s.list->scroller()->verticalScrollBar()->value(), 0);
    QTest::mouseMove(win, at + QPoint(0, -60));
    // The list follows the pointer pixel for pixel from where it was pressed: 60 up gives exactly
    // 60, with the first 4 pixels included.
    QCOMPARE(s.list->scroller()->verticalScrollBar()->value(), 60);
    QTest::mouseMove(win, at);   // back where it started: still a drag
    QTest::mouseRelease(win, Qt::LeftButton, {}, at);
    QCOMPARE(s.list->scroller()->verticalScrollBar()->value(), 0);
    // The release falls on the very point of the press, yet the gesture became a drag on the way
    // and so must not count as a click.
    QVERIFY(log.events.isEmpty());
    // A plain touch still chooses the row.
    s.click(2);
    QCOMPARE(log.events.filter(QStringLiteral("change")), QStringList({"change -1->2"}));
}

// Item 0 is changed in place and item 1 is replaced by another object, both while no row shows
// them. When their rows come back they must read the items anew and not show what an earlier row
// had kept.
void TestList::itemChangedWhileAwayShowsItsNewValues()
{
    Shell s;
    auto items = ArrayList::make();
    for (int i = 0; i < 200; ++i)
        items->addItem(Value(DynamicObject::make({{QStringLiteral("label"), Value(QStringLiteral("item %1").arg(i))}})));
    s.list->setDataProvider(Value(items));
    s.layout();
    ItemRenderer* first = s.row(0);
    s.list->ensureIndexIsVisible(199);
    QVERIFY(!s.row(0));
    // The row that showed item 0 now shows another one.
    QVERIFY(first->itemIndex() != 0);
    items->getItemAt(0).asObject()->set(QStringLiteral("label"), Value("renamed"));
    items->setItemAt(Value(DynamicObject::make({{QStringLiteral("label"), Value("replaced")}})), 1);
    s.list->ensureIndexIsVisible(0);
    s.layout();
    QCOMPARE(s.row(0)->label(), QStringLiteral("renamed"));
    QCOMPARE(s.row(1)->label(), QStringLiteral("replaced"));
    QVERIFY(s.row(1)->data().strictEquals(items->getItemAt(1)));
    // The neighbour that nobody touched still shows its own text.
    QCOMPARE(s.row(2)->label(), QStringLiteral("item 2"));
}

void TestList::selectionFollowsTheItem()
{
    Shell s;
    auto items = numbered(500);
    s.list->setDataProvider(Value(items));
    s.click(3);
    QCOMPARE(s.list->selectedIndex(), 3);
    const Value chosen = s.list->selectedItem();
    s.list->ensureIndexIsVisible(400);
    s.layout();
    // The row that showed the chosen item shows another, unselected.
    for (int i = 0; i < items->length(); ++i)
        if (ItemRenderer* r = s.row(i))
            QCOMPARE(r->selected(), false);
    Log log(*s.list);
    items->addItemAt(Value("new first"), 0);
    // From 3 to 4, as an item was put in front. The index changed without the user choosing, so
    // the log below holds a valueCommit and no change.
    QCOMPARE(s.list->selectedIndex(), 4);
    QVERIFY(s.list->selectedItem().strictEquals(chosen));
    QCOMPARE(log.events, QStringList({"valueCommit"}));
    s.list->ensureIndexIsVisible(0);
    s.layout();
    QCOMPARE(s.row(0)->label(), QStringLiteral("new first"));
    QVERIFY(s.row(4)->selected());
    QVERIFY(s.row(4)->data().strictEquals(chosen));
    QVERIFY(!s.row(3)->selected());
    // rowsProblem expects "item 0" in the first place and finds "new first", so here a complaint
    // is the right answer.
    QVERIFY(rowsProblem(s).contains(QStringLiteral("shows")));   // the rows are shifted by one
}

void TestList::everyAssignmentSendsDataChange()
{
    Shell s;
    s.list->setItemRenderer(ClassFactory::make(&CountingRenderer::cls()));
    auto items = numbered(100);
    s.list->setDataProvider(Value(items));
    s.layout();
    auto* r = dynamic_cast<CountingRenderer*>(s.row(1));
    QVERIFY(r);
    int notices = 0;
    Value lastSeen;
    Listener l = makeListener([&](Event&) {
        ++notices;
        // Read inside the handler, to show that the row already holds the new item when it sends
        // the notice.
        lastSeen = r->data();
    });
    r->addEventListener(ItemRenderer::DATA_CHANGE, l);
    // The same object given again, through the list.
    items->setItemAt(items->getItemAt(1), 1);
    QCOMPARE(notices, 1);
    QVERIFY(lastSeen.strictEquals(items->getItemAt(1)));
    // Scrolled away and back: the row may show any item, and hears of each.
    const int before = r->assignments;
    s.list->ensureIndexIsVisible(99);
    s.list->ensureIndexIsVisible(0);
    // Once for another item on the way down and once more on the way back, at the least; the row
    // cannot keep item 1 while the last rows are in view.
    QVERIFY(r->assignments >= before + 2);
    // One notice from the setItemAt above, then exactly one for each assignment since.
    QCOMPARE(notices, 1 + r->assignments - before);
    // After the trip this widget need not show item 1 any more, so its own itemIndex tells which
    // item to compare.
    QVERIFY(lastSeen.strictEquals(items->getItemAt(r->itemIndex())));
}

// An event sent by a row must bubble up to the list, also from a list that has been scrolled. The
// listener on the list still sees the row as the target, which is how it can tell which row spoke.
void TestList::rowEventsReachTheList()
{
    Shell s;
    s.list->setDataProvider(Value(numbered(50)));
    s.layout();
    s.list->ensureIndexIsVisible(30);
    QList<Object*> targets;
    Listener l = makeListener([&](Event& e) { targets << e.target(); });
    s.list->addEventListener(QStringLiteral("ELABORA"), l);
    Event e(QStringLiteral("ELABORA"), true, false);
    s.row(30)->dispatchEvent(e);
    QCOMPARE(targets, QList<Object*>({s.row(30)}));
}

void TestList::rowsOfAShortList()
{
    Shell s;
    s.list->setDataProvider(Value(numbered(3)));
    s.layout();
    QCOMPARE(s.list->rendererCount(), 3);
    QVERIFY(rowsProblem(s).isEmpty());
    // Three rows are far shorter than the list, so there is nothing to scroll.
    QCOMPARE(s.list->scroller()->verticalScrollBar()->maximum(), 0);
    // The rows take the whole width: no scroll bar stands beside them.
    QCOMPARE(s.row(0)->getWidth(), double(s.list->scroller()->width()));
}

// Widgets need a full application object with a GUI, unlike a test of plain data.
QTEST_MAIN(TestList)
#include "tst_list.moc"
