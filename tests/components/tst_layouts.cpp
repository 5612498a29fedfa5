/*
 * Turns one-line text specs into component trees, lays them out and compares the outcome with
 * expected text. Rows from a _data function reach makeContainer and makeChild, the children are
 * added to the group, initialize() is called, and LayoutManager::validateNow() then runs the pass
 * after which positions and sizes are read. The placement rows give the container a fixed size and
 * look at its children; the measurement rows leave it unsized and look at what it measures. Two
 * further tests check the widgets' whole-pixel geometry and a second pass after a size change.
 */
#include "platform/components/layout/GroupBase.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/Registry.h"

#include <QtTest>

using namespace platform;

namespace {

// Text that is not a number, the empty string included, gives 0 without any error.
double num(const QString& v) { return v.toDouble(); }

// "left=10 top=20 w=50 h=30": settings of one element. mw/mh give it a measured size (a
// group holding a spacer of that size); the rest are sizes, limits and constraint styles.
UIComponent* makeChild(const QString& spec)
{
    // A repeated key keeps its last value, and QHash iterates in no fixed order, so the setters
    // below must give the same result in whatever order they run.
    QHash<QString, QString> kv;
    for (const QString& tok : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto parts = tok.split(QLatin1Char('='));
        // value(1) yields an empty string when a token has no '=', so a bare "out" works like
        // "out=1".
        kv.insert(parts[0], parts.value(1));
    }
    UIComponent* c;
    // Either key is enough; the other then counts as 0. The size goes on the inner spacer and not
    // on the group, so the group has no explicit size and must be measured.
    if (kv.contains(QStringLiteral("mw")) || kv.contains(QStringLiteral("mh"))) {
        auto* g = new Group;
        auto* inner = new Spacer;
        inner->setWidth(num(kv.value(QStringLiteral("mw"), QStringLiteral("0"))));
        inner->setHeight(num(kv.value(QStringLiteral("mh"), QStringLiteral("0"))));
        g->addElement(inner);
        c = g;
    } else {
        c = new Spacer;
    }
    for (auto it = kv.begin(); it != kv.end(); ++it) {
        const QString& k = it.key();
        double v = num(it.value());
        // Keys without a setter here, such as left or horizontalCenter, end up as styles under
        // their own name, and so does a misspelt one. For out just its presence counts: out=0
        // excludes the child too. mw and mh are filtered out at the end because they were used
        // above.
        if (k == QLatin1String("w")) c->setWidth(v);
        else if (k == QLatin1String("h")) c->setHeight(v);
        else if (k == QLatin1String("pw")) c->setPercentWidth(v);
        else if (k == QLatin1String("ph")) c->setPercentHeight(v);
        else if (k == QLatin1String("minW")) c->setMinWidth(v);
        else if (k == QLatin1String("minH")) c->setMinHeight(v);
        else if (k == QLatin1String("maxW")) c->setMaxWidth(v);
        else if (k == QLatin1String("maxH")) c->setMaxHeight(v);
        else if (k == QLatin1String("x")) c->setX(v);
        else if (k == QLatin1String("y")) c->setY(v);
        else if (k == QLatin1String("out")) c->setIncludeInLayout(false);
        else if (k != QLatin1String("mw") && k != QLatin1String("mh")) c->setStyle(k, v);
    }
    // The component has no parent yet; callers pass it straight to addElement().
    return c;
}

// "vertical w=200 h=100 gap=6 pt=10 pb=0 pl=0 pr=0 hAlign=center vAlign=top"
Group* makeContainer(const QString& spec)
{
    const QStringList toks = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A first word other than vertical or horizontal, even a missing one, gives a plain Group,
    // which is what the basic rows use.
    Group* g = toks.value(0) == QLatin1String("vertical") ? new VGroup
        : toks.value(0) == QLatin1String("horizontal")    ? static_cast<Group*>(new HGroup)
                                                          : new Group;
    // These tokens are applied in the order written, unlike those of makeChild, so pad has to
    // stand before a side that should differ from it: "pad=10 pt=0" leaves 0 at the top. An
    // unknown key is dropped silently.
    for (const QString& tok : toks.mid(1)) {
        auto parts = tok.split(QLatin1Char('='));
        const QString& k = parts[0];
        const QString v = parts.value(1);
        if (k == QLatin1String("w")) g->setWidth(num(v));
        else if (k == QLatin1String("h")) g->setHeight(num(v));
        else if (k == QLatin1String("hAlign")) g->set(QStringLiteral("horizontalAlign"), v);
        else if (k == QLatin1String("vAlign")) g->set(QStringLiteral("verticalAlign"), v);
        else if (k == QLatin1String("gap")) g->set(QStringLiteral("gap"), num(v));
        else if (k == QLatin1String("pt")) g->set(QStringLiteral("paddingTop"), num(v));
        else if (k == QLatin1String("pb")) g->set(QStringLiteral("paddingBottom"), num(v));
        else if (k == QLatin1String("pl")) g->set(QStringLiteral("paddingLeft"), num(v));
        else if (k == QLatin1String("pr")) g->set(QStringLiteral("paddingRight"), num(v));
        else if (k == QLatin1String("pad")) {
            for (const char* p : {"paddingTop", "paddingBottom", "paddingLeft", "paddingRight"})
                g->set(QString::fromLatin1(p), num(v));
        }
    }
    return g;
}

// arg() prints a double without trailing zeros, so 75.0 becomes "75", while a half pixel would
// show as "75.5" and fail the text comparison.
QString rectText(const UIComponent* c)
{
    return QStringLiteral("%1,%2,%3,%4").arg(c->getX()).arg(c->getY()).arg(c->getWidth()).arg(c->getHeight());
}

} // namespace

// Qt Test runs placement once per row of placement_data, and measurement likewise with
// measurement_data. The pairing is by name, so a rename must cover both.
class TestLayouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test function, so the classes are registered before a component
    // is built.
    void initTestCase() { platform::registerComponentClasses(); }
    void placement_data();
    void placement();
    void measurement_data();
    void measurement();
    void widgetGeometryFollowsLayout();
    void resizedContainerPlacesAgain();
};

// The expected text holds one rectangle per child in the order the children were added, excluded
// ones too.
void TestLayouts::placement_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("children");   // separated by '|'
    QTest::addColumn<QString>("expected");   // x,y,w,h per child, separated by ';'

    // Absolute layout.
    QTest::newRow("basic left top") << "basic w=200 h=100" << "left=10 top=20 w=50 h=30" << "10,20,50,30";
    // Counted from the far edges: x = 200 - 10 - 50 = 140 and y = 100 - 10 - 30 = 60.
    QTest::newRow("basic right bottom") << "basic w=200 h=100" << "right=10 bottom=10 w=50 h=30" << "140,60,50,30";
    QTest::newRow("basic stretch") << "basic w=200 h=100" << "left=10 right=20 top=0 bottom=5" << "10,0,170,95";
    QTest::newRow("basic centred") << "basic w=200 h=100" << "horizontalCenter=0 verticalCenter=0 w=50 h=30"
                                   << "75,35,50,30";
    // Offsets shift the centred place: (200 - 50) / 2 + 10 = 85 and (100 - 30) / 2 - 5 = 30.
    QTest::newRow("basic centre offsets") << "basic w=200 h=100" << "horizontalCenter=10 verticalCenter=-5 w=50 h=30"
                                          << "85,30,50,30";
    // The halves 75.5 and 35.5 both round up, to 76 and 36.
    QTest::newRow("basic odd centring rounds") << "basic w=201 h=101" << "horizontalCenter=0 verticalCenter=0 w=50 h=30"
                                               << "76,36,50,30";
    QTest::newRow("basic centre wins over left") << "basic w=200 h=100" << "left=0 horizontalCenter=0 w=50 h=30"
                                                 << "75,0,50,30";
    QTest::newRow("basic percent") << "basic w=200 h=100" << "pw=50 ph=25" << "0,0,100,25";
    // The percentage applies to what the inset leaves: 50% of 200 - 20 is 90, not 100.
    QTest::newRow("basic percent after left") << "basic w=200 h=100" << "left=20 pw=50 ph=100" << "20,0,90,100";
    QTest::newRow("basic percent capped at 100") << "basic w=200 h=100" << "pw=150 ph=10" << "0,0,200,10";
    QTest::newRow("basic percent within max") << "basic w=200 h=100" << "pw=100 maxW=120 ph=100 maxH=40"
                                              << "0,0,120,40";
    // The insets leave 100 - 80 = 20, but minH raises that to 30, so the child reaches into the
    // bottom inset.
    QTest::newRow("basic stretch within min") << "basic w=200 h=100" << "top=40 bottom=40 minH=30 w=10" << "0,40,10,30";
    QTest::newRow("basic x and y") << "basic w=200 h=100" << "x=5 y=7 w=10 h=10" << "5,7,10,10";
    QTest::newRow("basic measured size") << "basic w=200 h=100" << "left=3 top=4 mw=40 mh=20" << "3,4,40,20";
    QTest::newRow("basic two children") << "basic w=100 h=100" << "left=0 top=0 w=10 h=10|right=0 bottom=0 w=20 h=20"
                                        << "0,0,10,10;80,80,20,20";

    // Columns.
    QTest::newRow("vertical default gap") << "vertical w=200 h=200" << "w=50 h=30|w=80 h=20" << "0,0,50,30;0,36,80,20";
    QTest::newRow("vertical padding and gap") << "vertical w=200 h=200 pad=10 gap=5" << "w=50 h=30|w=80 h=20"
                                              << "10,10,50,30;10,45,80,20";
    // The fixed child and the default gap of 6 come off first: 200 - 50 - 6 = 144.
    QTest::newRow("vertical percent takes the rest") << "vertical w=100 h=200" << "w=10 h=50|w=10 ph=100"
                                                     << "0,0,10,50;0,56,10,144";
    QTest::newRow("vertical percents share") << "vertical w=100 h=200 gap=0" << "w=10 ph=50|w=10 ph=50"
                                             << "0,0,10,100;0,100,10,100";
    // Edges at 0, 33, 67 and 100 give heights of 33, 34 and 33, so the column is filled with no
    // pixel lost.
    QTest::newRow("vertical thirds add up") << "vertical w=100 h=100 gap=0" << "w=1 ph=33.3333|w=1 ph=33.3333|w=1 ph=33.3333"
                                            << "0,0,1,33;0,33,1,34;0,67,1,33";
    // Half of 200 would be 100; the minimum makes it 150, and the other child gives way and gets
    // the 50 that remain.
    QTest::newRow("vertical percent held by min") << "vertical w=100 h=200 gap=0" << "w=10 ph=50 minH=150|w=10 ph=50"
                                                  << "0,0,10,150;0,150,10,50";
    // Unlike with a minimum, the 80 freed by maxH is not handed on: the second child stays at 100
    // and 80 stay empty below it.
    QTest::newRow("vertical percent held by max, the other keeps its share") << "vertical w=100 h=200 gap=0" << "w=10 ph=50 maxH=20|w=10 ph=50"
                                                  << "0,0,10,20;0,20,10,100";
    QTest::newRow("vertical percents under 100 leave room") << "vertical w=100 h=200 gap=0" << "w=10 ph=25|w=10 ph=25"
                                                            << "0,0,10,50;0,50,10,50";
    QTest::newRow("vertical centre") << "vertical w=200 h=200 hAlign=center" << "w=50 h=30" << "75,0,50,30";
    QTest::newRow("vertical right") << "vertical w=200 h=200 hAlign=right pr=10" << "w=50 h=30" << "140,0,50,30";
    // Justify overrides even an explicit width: 200 - 5 - 15 = 180 for both children, while their
    // heights stay their own.
    QTest::newRow("vertical justify") << "vertical w=200 h=200 hAlign=justify pl=5 pr=15" << "w=50 h=30|mw=20 mh=10"
                                      << "5,0,180,30;5,36,180,10";
    // The common width is that of the widest child, 300, although the container has just 200.
    QTest::newRow("vertical contentJustify") << "vertical w=200 h=200 hAlign=contentJustify" << "w=50 h=30|w=300 h=10"
                                             << "0,0,300,30;0,36,300,10";
    // The content is 30 + 10 + 30 = 70 high, so it starts at (200 - 70) / 2 = 65 and the second
    // child at 65 + 30 + 10 = 105.
    QTest::newRow("vertical middle") << "vertical w=200 h=200 gap=10 vAlign=middle" << "w=50 h=30|w=50 h=30"
                                     << "0,65,50,30;0,105,50,30";
    QTest::newRow("vertical bottom") << "vertical w=200 h=200 gap=10 vAlign=bottom" << "w=50 h=30|w=50 h=30"
                                     << "0,130,50,30;0,170,50,30";
    QTest::newRow("vertical percent width") << "vertical w=200 h=200" << "pw=50 h=10|pw=100 maxW=80 h=10"
                                            << "0,0,100,10;0,16,80,10";
    QTest::newRow("vertical percent width inside padding") << "vertical w=200 h=200 pad=20" << "pw=100 h=10"
                                                           << "20,20,160,10";
    // The excluded child stays at 0,0 and costs neither height nor a gap: the third child sits at
    // 10 + 6 = 16, not 32.
    QTest::newRow("vertical skips excluded") << "vertical w=200 h=200" << "w=10 h=10|w=10 h=10 out=1|w=10 h=10"
                                             << "0,0,10,10;0,0,10,10;0,16,10,10";

    // Rows.
    QTest::newRow("horizontal gap and padding") << "horizontal w=300 h=100 gap=10 pl=5" << "w=40 h=20|w=60 h=30"
                                                << "5,0,40,20;55,0,60,30";
    // The percentages add up to 200, so they are scaled down to share the remaining 300 - 100 =
    // 200, 100 each. Sums below 100 are not scaled up, as the vertical row with 25 and 25 shows.
    QTest::newRow("horizontal percents share the rest") << "horizontal w=300 h=100 gap=0" << "w=100 h=10|pw=100 h=10|pw=100 h=10"
                                                        << "0,0,100,10;100,0,100,10;200,0,100,10";
    QTest::newRow("horizontal middle") << "horizontal w=300 h=100 vAlign=middle" << "w=40 h=20" << "0,40,40,20";
    QTest::newRow("horizontal bottom") << "horizontal w=300 h=100 vAlign=bottom pb=10" << "w=40 h=20" << "0,70,40,20";
    QTest::newRow("horizontal justify") << "horizontal w=300 h=100 vAlign=justify pad=10" << "w=40 h=20"
                                        << "10,10,40,80";
    // Centring covers the whole row, gap included: (300 - 100) / 2 = 100, then 100 + 40 + 20 =
    // 160.
    QTest::newRow("horizontal centre") << "horizontal w=300 h=100 hAlign=center gap=20" << "w=40 h=20|w=40 h=20"
                                       << "100,0,40,20;160,0,40,20";
    QTest::newRow("horizontal percent height") << "horizontal w=300 h=100" << "w=10 ph=50|w=10 ph=100 maxH=70"
                                               << "0,0,10,50;16,0,10,70";
}

void TestLayouts::placement()
{
    QFETCH(QString, container);
    QFETCH(QString, children);
    QFETCH(QString, expected);
    std::unique_ptr<Group> g(makeContainer(container));
    // addElement() returns the element it was given, so the children can be read after the pass in
    // spec order.
    QList<UIComponent*> kids;
    for (const QString& spec : children.split(QLatin1Char('|')))
        kids << g->addElement(makeChild(spec));
    g->initialize();
    LayoutManager::instance()->validateNow();
    QStringList got;
    for (UIComponent* c : kids)
        got << rectText(c);
    QCOMPARE(got.join(QLatin1Char(';')), expected);
}

void TestLayouts::measurement_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("expected");   // measuredWidth,measuredHeight

    QTest::newRow("basic left") << "basic" << "left=10 top=5 w=50 h=20" << "60,25";
    QTest::newRow("basic both sides") << "basic" << "left=10 right=10 w=50 h=20" << "70,20";
    // The offset is added on both sides whatever its sign: 50 + 2 * 10 = 70 and 20 + 2 * 4 = 28,
    // the room in which the shifted child still fits.
    QTest::newRow("basic centre offset counts twice") << "basic" << "horizontalCenter=10 verticalCenter=-4 w=50 h=20"
                                                      << "70,28";
    // The farthest edges decide: the right one is max(30 + 10, 5) = 40, the bottom one max(40 +
    // 10, 60) = 60.
    QTest::newRow("basic x y") << "basic" << "x=30 y=40 w=10 h=10|w=5 h=60" << "40,60";
    // The width is the widest child plus padding, 70 + 6 = 76; the heights add up, 20 + 4 + 10 + 6
    // = 40.
    QTest::newRow("vertical sums and gaps") << "vertical gap=4 pad=3" << "w=50 h=20|w=70 h=10" << "76,40";
    QTest::newRow("vertical one child has no gap") << "vertical gap=40" << "w=50 h=20" << "50,20";
    QTest::newRow("vertical excluded child") << "vertical gap=4" << "w=50 h=20|w=500 h=500 out=1" << "50,20";
    QTest::newRow("horizontal sums and gaps") << "horizontal gap=10 pl=1 pr=2" << "w=50 h=20|w=70 h=10" << "133,20";
    QTest::newRow("horizontal measured children") << "horizontal gap=0" << "mw=30 mh=12|mw=20 mh=15" << "50,15";
}

void TestLayouts::measurement()
{
    QFETCH(QString, container);
    QFETCH(QString, children);
    QFETCH(QString, expected);
    std::unique_ptr<Group> g(makeContainer(container));
    for (const QString& spec : children.split(QLatin1Char('|')))
        g->addElement(makeChild(spec));
    g->initialize();
    LayoutManager::instance()->validateNow();
    QCOMPARE(QStringLiteral("%1,%2").arg(g->measuredWidth()).arg(g->measuredHeight()), expected);
    // A root without a size of its own takes its measured size.
    QCOMPARE(QStringLiteral("%1,%2").arg(g->getWidth()).arg(g->getHeight()), expected);
}

void TestLayouts::widgetGeometryFollowsLayout()
{
    std::unique_ptr<Group> g(makeContainer(QStringLiteral("basic w=200 h=100")));
    auto* c = g->addElement(makeChild(QStringLiteral("horizontalCenter=0 top=10 w=50 h=30")));
    g->initialize();
    LayoutManager::instance()->validateNow();
    // geometry() is the QWidget's own rectangle, so this shows that the computed layout reached
    // the widget: x = (200 - 50) / 2 = 75.
    QCOMPARE(c->geometry(), QRect(75, 10, 50, 30));
    QCOMPARE(g->size(), QSize(200, 100));
}

void TestLayouts::resizedContainerPlacesAgain()
{
    std::unique_ptr<Group> g(makeContainer(QStringLiteral("vertical w=200 h=100 hAlign=right")));
    auto* c = g->addElement(makeChild(QStringLiteral("w=50 h=30")));
    g->initialize();
    LayoutManager::instance()->validateNow();
    QCOMPARE(c->getX(), 150.0);
    // A new width is enough for the next pass to move the child from 200 - 50 = 150 to 300 - 50 =
    // 250; initialize() is not repeated.
    g->setWidth(300);
    LayoutManager::instance()->validateNow();
    QCOMPARE(c->getX(), 250.0);
    // A child that grows makes its container measure again.
    std::unique_ptr<Group> outer(makeContainer(QStringLiteral("vertical gap=0")));
    auto* inner = static_cast<Group*>(outer->addElement(makeContainer(QStringLiteral("basic"))));
    auto* leaf = inner->addElement(makeChild(QStringLiteral("w=10 h=10")));
    outer->initialize();
    LayoutManager::instance()->validateNow();
    QCOMPARE(outer->getHeight(), 10.0);
    // Neither group has an explicit height, so the leaf's change has to travel through inner up to
    // outer, which goes from 10 to 40.
    leaf->setHeight(40);
    LayoutManager::instance()->validateNow();
    QCOMPARE(outer->getHeight(), 40.0);
}

// Creates the QApplication that widgets need. The moc file is included below because a Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
