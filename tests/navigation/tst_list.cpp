#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/ClassFactory.h"
#include "platform/components/IndexChangeEvent.h"
#include "platform/components/ItemRenderer.h"
#include "platform/components/LayoutManager.h"
#include "platform/components/List.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace platform;

namespace {

std::shared_ptr<ArrayList> texts(const QStringList& items)
{
    auto list = ArrayList::make();
    for (const QString& s : items)
        list->addItem(Value(s));
    return list;
}

struct Log {
    QStringList events;
    Listener onChange, onCommit;
    explicit Log(UIComponent& c)
    {
        onChange = makeListener([this](Event& e) {
            auto& ice = dynamic_cast<IndexChangeEvent&>(e);
            events << QStringLiteral("change %1->%2").arg(ice.oldIndex()).arg(ice.newIndex());
        });
        onCommit = makeListener([this](Event&) { events << QStringLiteral("valueCommit"); });
        c.addEventListener(QStringLiteral("change"), onChange);
        c.addEventListener(QStringLiteral("valueCommit"), onCommit);
    }
    int changes() const { return int(events.filter(QStringLiteral("change")).size()); }
};

struct Shell {
    QWidget window;
    List* list = new List(&window);
    explicit Shell(double height = 400)
    {
        list->initialize();
        list->setLayoutBoundsSize(300, height);
        window.resize(300, int(height));
        window.show();
        layout();
    }
    void layout() { LayoutManager::instance()->validateNow(); }
    ItemRenderer* row(int i) const { return list->rendererAt(i); }
    void click(int i)
    {
        layout();
        ItemRenderer* r = row(i);
        QVERIFY(r);
        QVERIFY(r->isVisible());
        QVERIFY(!r->rect().isEmpty());
        // The row must really stand there, on top, where the user touches it.
        const QPoint at = r->mapTo(&window, r->rect().center());
        QWidget* hit = window.childAt(at);
        QVERIFY(hit == r || r->isAncestorOf(hit));
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
    }
    QStringList labels() const
    {
        QStringList out;
        for (int i = 0; i < list->rendererCount(); ++i)
            out << row(i)->label();
        return out;
    }
};

// A row that counts the items it was given.
class CountingRenderer : public ItemRenderer {
public:
    static const Class& cls()
    {
        static const Class c(QStringLiteral("CountingRenderer"), &ItemRenderer::staticClass(),
                             [] { return std::make_unique<CountingRenderer>(); });
        return c;
    }
    void setData(const Value& d) override
    {
        ++assignments;
        ItemRenderer::setData(d);
    }
    int assignments = 0;
};

} // namespace

class TestList : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
};

void TestList::rowsShowTheItems()
{
    Shell s;
    s.list->setDataProvider(Value(texts({"Flash", "Director", "Dreamweaver", "ColdFusion"})));
    s.layout();
    QCOMPARE(s.labels(), QStringList({"Flash", "Director", "Dreamweaver", "ColdFusion"}));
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
    QCOMPARE(log.events.filter(QStringLiteral("change")), expected);
    QCOMPARE(s.list->selectedIndex(), selected);
    QCOMPARE(s.list->selectedItem().toString(), QString(QChar('a' + selected)));
    QVERIFY(s.row(selected)->selected());
}

void TestList::clickOnTheSelectedRowSendsNothing()
{
    Shell s;
    s.list->setDataProvider(Value(texts({"a", "b"})));
    s.list->setSelectedIndex(1);
    Log log(*s.list);
    s.click(1);
    QVERIFY(log.events.isEmpty());
}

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

void TestList::rowsFollowTheCollection()
{
    Shell s;
    auto items = texts({"a", "b"});
    s.list->setDataProvider(Value(items));
    items->addItem(Value("c"));
    QCOMPARE(s.labels(), QStringList({"a", "b", "c"}));
    items->addItemAt(Value("first"), 0);
    QCOMPARE(s.labels(), QStringList({"first", "a", "b", "c"}));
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
    QTest::newRow("default field label") << QStringLiteral("label") << false
                                         << QStringList({"uno", "[object Object]", "3"});
    QTest::newRow("other field") << QStringLiteral("nome") << false << QStringList({"[object Object]", "due", "3"});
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
    QCOMPARE(second->listenerCount(QStringLiteral("collectionChange")), 0);
    second->addItem(Value("z"));
}

void TestList::clickOnALowerRowAfterScrolling()
{
    Shell s(120);
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("row %1").arg(i);
    s.list->setDataProvider(Value(texts(many)));
    s.layout();
    QScrollArea* scroller = s.list->scroller();
    QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
    scroller->ensureWidgetVisible(s.row(25));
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

void TestList::transparentContentShowsWhatIsBeneath()
{
    QFETCH(double, contentAlpha);
    QFETCH(QColor, expected);
    Shell s;
    s.window.setAutoFillBackground(true);
    QPalette pal = s.window.palette();
    pal.setColor(QPalette::Window, QColor(0x20, 0x80, 0x20));
    s.window.setPalette(pal);
    s.list->setStyle(QStringLiteral("contentBackgroundAlpha"), contentAlpha);
    s.list->setStyle(QStringLiteral("borderVisible"), true);
    s.list->setStyle(QStringLiteral("borderColor"), 0xDDDDDD);
    s.list->setDataProvider(Value(texts({"Flash", "Director"})));
    s.layout();
    const QImage shot = s.window.grab().toImage();
    // Right of the text in the first row, and below the last row.
    const QPoint inRow = s.row(0)->mapTo(&s.window, QPoint(s.row(0)->width() - 20, 4));
    const QPoint belowRows = QPoint(150, 300);
    QCOMPARE(QColor(shot.pixel(inRow)), expected);
    QCOMPARE(QColor(shot.pixel(belowRows)), expected);
    // The border is drawn all the same.
    QCOMPARE(QColor(shot.pixel(0, 200)), QColor(0xDD, 0xDD, 0xDD));
}

QTEST_MAIN(TestList)
#include "tst_list.moc"
