/*
 * Checks how graphic elements, skins, strokes, gradients, shadows and masks look, by painting them
 * into images and comparing single pixels with colours worked out beforehand. Table-driven tests
 * cover the arithmetic behind this: colour offsets, gradient ratios and corner radii. The painting
 * tests share one order: build the tree, call initialize() on its top, run settle(), and only then
 * read bounds or pixels. Helpers at the top create filled rectangles and take the images, either
 * with the widget's background or over transparency.
 */
#include "platform/components/graphics/DropShadowFilter.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/graphics/GradientEntry.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/Line.h"
#include "platform/components/graphics/LinearGradient.h"
#include "platform/components/graphics/LinearGradientStroke.h"
#include "platform/components/graphics/SolidColor.h"
#include "platform/components/graphics/SolidColorStroke.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/Registry.h"
#include "platform/components/skins/Skin.h"

#include <QGraphicsDropShadowEffect>
#include <QtTest>

#include <cmath>

using namespace platform;

namespace {
// Runs the pending layout work at once through the shared layout manager, so tests need no event
// loop before they read sizes or pixels. Call it again after a change that affects layout or
// styles.
void settle() { LayoutManager::instance()->validateNow(); }

// The percent sizes make the rectangle fill its parent, or share the room evenly with siblings
// asking for the same. The caller has to add the returned element to a group.
Rect* filledRect(quint32 color, const QString& id = {})
{
    auto* r = new Rect;
    r->setFill(SolidColor::make(color));
    r->setPercentWidth(100);
    r->setPercentHeight(100);
    r->setId(id);
    return r;
}

// A skin whose first rectangle is tinted and whose "background" keeps its own colour.
class TintedSkin : public SparkSkin {
public:
    TintedSkin()
    {
        // Three children asking for 100 percent each split the row evenly, and without a gap a
        // skin 90 wide gives them 30 pixels apiece. The tests rely on this when they sample x =
        // 15, 45 and 75, the middle of each.
        auto* row = new HGroup;
        row->setGap(0);
        row->setPercentWidth(100);
        row->setPercentHeight(100);
        tinted = filledRect(0xCCCCCC);
        light = filledRect(0xD9D9D9);
        kept = filledRect(0xD9D9D9, QStringLiteral("background"));
        row->addElement(tinted);
        row->addElement(light);
        row->addElement(kept);
        addElement(row);
        setUseChromeColor(true);
    }
    // Matched against element ids: this is the id given to kept in the constructor.
    QStringList colorizeExclusions() const override { return {QStringLiteral("background")}; }
    Rect* tinted;
    Rect* light;
    Rect* kept;
};

// grab() also paints the widget's background and works in device pixels, so x and y match layout
// coordinates at a device pixel ratio of 1.
QColor at(UIComponent* c, int x, int y) { return c->grab().toImage().pixelColor(x, y); }

// The widget's own drawing over nothing, so untouched pixels stay transparent.
QImage drawing(QWidget* w)
{
    QImage img(w->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves out the background, which would otherwise
    // make every pixel opaque and defeat the alpha checks.
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}
} // namespace

class TestGraphics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void chromeOffsets_data();
    void chromeOffsets();
    void chromeColouringOnScreen();
    void chromeColourDefaultLeavesSkinAlone();
    void gradientRatios_data();
    void gradientRatios();
    void gradientSampledAtPixels();
    void cornerRadii_data();
    void cornerRadii();
    void roundedCornerPixels();
    void strokeInsideTheBounds();
    void gradientOutline();
    void rectangularShadowFallsBelow();
    void maskClipsToTheShape();
    void dropShadowFilterBecomesAnEffect();
    void ruleDrawnWithItsStroke_data();
    void ruleDrawnWithItsStroke();
};

void TestGraphics::chromeOffsets_data()
{
    QTest::addColumn<uint>("chrome");
    QTest::addColumn<uint>("drawn");
    QTest::addColumn<uint>("shown");

    // The offset of a channel is the chrome colour minus 0xCC, the default grey. For 0xE00023 that
    // gives +20, -204 and -169, so a part drawn in 0xCCCCCC shows exactly the chrome colour.
    QTest::newRow("grey shows as the chrome colour") << 0xE00023u << 0xCCCCCCu << 0xE00023u;
    // 0xD9 is 217: 217 + 20 = 237 (ED), 217 - 204 = 13 (0D), 217 - 169 = 48 (30).
    QTest::newRow("lighter grey, lighter red") << 0xE00023u << 0xD9D9D9u << 0xED0D30u;
    QTest::newRow("highlight") << 0xE00023u << 0xEAEAEAu << 0xFE1E41u;
    QTest::newRow("black clamps at zero") << 0xE00023u << 0x000000u << 0x140000u;
    // Red would be 255 + 20 = 275 and is cut to 255; green gives 51 (33) and blue 86 (56).
    QTest::newRow("white clamps at 255") << 0xE00023u << 0xFFFFFFu << 0xFF3356u;
    QTest::newRow("default chrome changes nothing") << 0xCCCCCCu << 0x123456u << 0x123456u;
    // The offset is +51 per channel, and 224 + 51 = 275 is cut to 255.
    QTest::newRow("white chrome") << 0xFFFFFFu << 0xE0E0E0u << 0xFFFFFFu;
    QTest::newRow("button grey") << 0xDDDDDDu << 0xCCCCCCu << 0xDDDDDDu;
}

void TestGraphics::chromeOffsets()
{
    QFETCH(uint, chrome);
    QFETCH(uint, drawn);
    QFETCH(uint, shown);
    const ColorOffset o = SparkSkin::chromeOffset(chrome);
    // Compared as hexadecimal text so that a failure prints readable colours instead of decimal
    // numbers.
    QCOMPARE(QString::number(o.apply(drawn), 16), QString::number(shown, 16));
    // Excluded parts get the negated offsets: together they leave the colour as drawn
    // wherever no clamping happened on the way.
    QCOMPARE((o + -o).apply(drawn), drawn);
}

// Covers both directions of a style change on a live skin. The first rectangle takes the chrome
// colour, the second keeps its distance of 13 per channel from it, and the excluded third shows
// its own colour.
void TestGraphics::chromeColouringOnScreen()
{
    TintedSkin skin;
    skin.setWidth(90);
    skin.setHeight(30);
    skin.setStyle(QStringLiteral("chromeColor"), 0xE00023);
    skin.initialize();
    settle();
    QVERIFY(skin.isColorized());
    QCOMPARE(at(&skin, 15, 15), QColor(0xE0, 0x00, 0x23));
    QCOMPARE(at(&skin, 45, 15), QColor(0xED, 0x0D, 0x30));
    QCOMPARE(at(&skin, 75, 15), QColor(0xD9, 0xD9, 0xD9));
    // Back to the default grey: coloured with zero offsets, so everything shows as drawn.
    skin.setStyle(QStringLiteral("chromeColor"), 0xCCCCCC);
    // The new style value reaches the pixels through this pass. The skin still counts as colorized
    // afterwards, unlike one that starts out with the default grey, as the next test shows.
    settle();
    QVERIFY(skin.isColorized());
    QCOMPARE(at(&skin, 15, 15), QColor(0xCC, 0xCC, 0xCC));
    QCOMPARE(at(&skin, 75, 15), QColor(0xD9, 0xD9, 0xD9));
}

void TestGraphics::chromeColourDefaultLeavesSkinAlone()
{
    TintedSkin skin;
    skin.setWidth(90);
    skin.setHeight(30);
    skin.setStyle(QStringLiteral("chromeColor"), 0xCCCCCC);
    skin.initialize();
    settle();
    // Zero offsets from the start do not switch colouring on at all.
    QVERIFY(!skin.isColorized());
    QCOMPARE(at(&skin, 15, 15), QColor(0xCC, 0xCC, 0xCC));
    // Without useChromeColor nothing is tinted whatever the style says.
    TintedSkin plain;
    // The constructor has turned the flag on, so it is cleared before initialize().
    plain.setUseChromeColor(false);
    plain.setWidth(90);
    plain.setHeight(30);
    plain.setStyle(QStringLiteral("chromeColor"), 0xE00023);
    plain.initialize();
    settle();
    QCOMPARE(at(&plain, 15, 15), QColor(0xCC, 0xCC, 0xCC));
}

void TestGraphics::gradientRatios_data()
{
    QTest::addColumn<QList<double>>("given");
    QTest::addColumn<QList<double>>("expected");
    // NaN marks a ratio that was not given.
    const double u = qQNaN();
    QTest::newRow("two unset") << QList<double>{u, u} << QList<double>{0, 1};
    QTest::newRow("three unset") << QList<double>{u, u, u} << QList<double>{0, 0.5, 1};
    QTest::newRow("all set") << QList<double>{0.49, 0.5, 0.9} << QList<double>{0.49, 0.5, 0.9};
    QTest::newRow("ends unset") << QList<double>{u, 0.8, u} << QList<double>{0, 0.8, 1};
    // A run of unset entries is spread evenly between its set neighbours: (0.8 - 0.2) / 3 = 0.2
    // per step, giving 0.4 and 0.6. An unset first entry counts as 0 and an unset last one as 1.
    QTest::newRow("run between set") << QList<double>{0.2, u, u, 0.8} << QList<double>{0.2, 0.4, 0.6, 0.8};
    // A single entry is both first and last; the rule for the first one wins.
    QTest::newRow("one entry") << QList<double>{u} << QList<double>{0};
}

void TestGraphics::gradientRatios()
{
    QFETCH(QList<double>, given);
    QFETCH(QList<double>, expected);
    GradientEntries entries;
    for (double r : given)
        entries << GradientEntry::make(0, r);
    // The namespace is needed because this test function has the same name and would hide the free
    // function.
    const QList<double> got = platform::gradientRatios(entries);
    // Returns from the test on a mismatch, which keeps the index into expected within range below.
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(std::abs(got[i] - expected[i]) < 1e-9, qPrintable(QString::number(got[i])));
}

void TestGraphics::gradientSampledAtPixels()
{
    Group root;
    root.setWidth(10);
    root.setHeight(100);
    auto* bar = new Rect;
    bar->setPercentWidth(100);
    bar->setPercentHeight(100);
    // An angle of 90 runs the gradient from top to bottom. The bar is 100 high, so the centre of
    // row y lies at ratio (y + 0.5) / 100 and the rows below can be read as percentages.
    bar->setFill(LinearGradient::make({GradientEntry::make(0xD9D9D9, 0.49), GradientEntry::make(0xCCCCCC, 0.5),
                                       GradientEntry::make(0xD9D9D9, 0.9)},
                                      90));
    root.addElement(bar);
    root.initialize();
    settle();
    const QImage img = bar->grab().toImage();
    // One channel is enough for greys, where all three are equal.
    auto grey = [&](int y) { return qRed(img.pixel(5, y)); };
    QCOMPARE(grey(2), 0xD9);
    QCOMPARE(grey(45), 0xD9);    // first colour down to ratio 0.49
    QVERIFY(std::abs(grey(50) - 0xCC) <= 1);   // the sharp step at half height
    // Row 70 is at 0.705, which is 0.205 / 0.4 = 0.51 of the way from 0xCC (204) to 0xD9 (217):
    // 204 + 13 * 0.51 is about 211.
    QVERIFY(std::abs(grey(70) - 211) <= 1);    // halfway back, interpolated
    QCOMPARE(grey(92), 0xD9);    // last colour from ratio 0.9 on
    QCOMPARE(grey(99), 0xD9);
    // Two entries without ratios run from the top edge to the bottom edge.
    bar->setFill(LinearGradient::make({GradientEntry::make(0xFFFFFF), GradientEntry::make(0xDDDDDD)}, 90));
    // No settle() here: the bar keeps its size, and grab() paints it afresh with the new fill.
    const QImage img2 = bar->grab().toImage();
    QVERIFY(qRed(img2.pixel(5, 0)) >= 0xFE);
    QVERIFY(qRed(img2.pixel(5, 99)) <= 0xDE);
    // Halfway between 255 and 221 is 238, or 0xEE.
    QVERIFY(std::abs(qRed(img2.pixel(5, 50)) - 0xEE) <= 1);
}

void TestGraphics::cornerRadii_data()
{
    QTest::addColumn<QString>("settings");   // name=value pairs
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QSizeF>("expected");

    // Corners are numbered clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
    // bottom left.
    QTest::newRow("none") << "" << QSizeF(100, 50) << 0 << QSizeF(0, 0);
    QTest::newRow("radiusX for all") << "radiusX=10" << QSizeF(100, 50) << 2 << QSizeF(10, 10);
    QTest::newRow("radiusX and radiusY") << "radiusX=5 radiusY=8" << QSizeF(100, 50) << 1 << QSizeF(5, 8);
    // Without a Y radius of its own the corner takes its X radius for both directions.
    QTest::newRow("corner X only serves both") << "topLeftRadiusX=2" << QSizeF(100, 50) << 0 << QSizeF(2, 2);
    QTest::newRow("corner X and Y") << "topRightRadiusX=4 topRightRadiusY=6" << QSizeF(100, 50) << 1 << QSizeF(4, 6);
    // An explicit 0 counts as set, so this corner stays square and does not fall back to radiusX.
    QTest::newRow("corner over radiusX") << "radiusX=9 bottomLeftRadiusX=0" << QSizeF(100, 50) << 3 << QSizeF(0, 0);
    QTest::newRow("other corners keep radiusX") << "radiusX=9 bottomLeftRadiusX=0" << QSizeF(100, 50) << 2
                                                << QSizeF(9, 9);
    // Half the width is 20, half the height 50. The missing Y radius is copied from X before the
    // limit applies, so it is 30 and not 20.
    QTest::newRow("limited to half the sizes") << "topLeftRadiusX=30" << QSizeF(40, 100) << 0 << QSizeF(20, 30);
    // The axes are limited separately: 30 fits into half of 100, but vertically only half of 20 is
    // available.
    QTest::newRow("limited vertically") << "radiusX=30" << QSizeF(100, 20) << 0 << QSizeF(30, 10);
}

// Sizes are passed straight to cornerRadii(), so no layout is needed. Empty settings produce no
// pairs and leave the rectangle at its defaults, and a property name that set() refuses fails the
// row.
void TestGraphics::cornerRadii()
{
    QFETCH(QString, settings);
    QFETCH(QSizeF, size);
    QFETCH(int, corner);
    QFETCH(QSizeF, expected);
    Rect r;
    for (const QString& kv : settings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = kv.split(QLatin1Char('='));
        QVERIFY(r.set(p[0], p[1].toDouble()));
    }
    QCOMPARE(r.cornerRadii(corner, size.width(), size.height()), expected);
}

void TestGraphics::roundedCornerPixels()
{
    Group root;
    root.setWidth(40);
    root.setHeight(40);
    auto* r = filledRect(0xFF0000);
    r->setTopLeftRadiusX(20);
    root.addElement(r);
    root.initialize();
    settle();
    const QImage img = drawing(r);
    // The arc's centre is at (20, 20). The middle of pixel (1, 1) is 18.5 away in both directions,
    // about 26 in all and so beyond the radius of 20.
    QCOMPARE(qAlpha(img.pixel(1, 1)), 0);                 // outside the quarter circle
    QCOMPARE(img.pixelColor(30, 30), QColor(255, 0, 0));
    QCOMPARE(img.pixelColor(0, 39), QColor(255, 0, 0));   // a square corner
    QCOMPARE(img.pixelColor(39, 0), QColor(255, 0, 0));
}

void TestGraphics::strokeInsideTheBounds()
{
    Group root;
    root.setWidth(20);
    root.setHeight(20);
    auto* r = new Rect;
    r->setPercentWidth(100);
    r->setPercentHeight(100);
    r->setStroke(SolidColorStroke::make(0x0000FF, 1));
    root.addElement(r);
    root.initialize();
    settle();
    const QImage img = drawing(r);
    // The outline has to lie fully within the outermost pixels. Centred on the edge instead, half
    // its width would fall outside the bounds and these pixels would not be pure blue.
    QCOMPARE(img.pixelColor(0, 0), QColor(0, 0, 255));
    QCOMPARE(img.pixelColor(19, 10), QColor(0, 0, 255));
    QCOMPARE(img.pixelColor(10, 19), QColor(0, 0, 255));
    QCOMPARE(qAlpha(img.pixel(10, 10)), 0);   // no fill inside
}

void TestGraphics::gradientOutline()
{
    Group root;
    root.setWidth(20);
    root.setHeight(40);
    auto* frame = new Rect;
    frame->setPercentWidth(100);
    frame->setPercentHeight(100);
    // The arguments after the entries are the angle and the weight.
    frame->setStroke(LinearGradientStroke::make({GradientEntry::make(0xEAEAEA), GradientEntry::make(0xD9D9D9)}, 90, 1));
    root.addElement(frame);
    root.initialize();
    settle();
    const QImage img = drawing(frame);
    // Lighter along the top edge, darker along the bottom one, nothing inside.
    QVERIFY(std::abs(qRed(img.pixel(10, 0)) - 0xEA) <= 1);
    QVERIFY(std::abs(qRed(img.pixel(10, 39)) - 0xD9) <= 1);
    // The left side must follow the gradient too: roughly 229 at row 10 against 221 at row 30.
    QVERIFY(qRed(img.pixel(0, 10)) > qRed(img.pixel(0, 30)));
    QCOMPARE(qAlpha(img.pixel(10, 20)), 0);
}

void TestGraphics::rectangularShadowFallsBelow()
{
    Group root;
    root.setWidth(100);
    root.setHeight(100);
    auto* shadow = new RectangularDropShadow;
    for (const char* side : {"left", "top", "right", "bottom"})
        shadow->setStyle(QString::fromLatin1(side), 30);
    shadow->set(QStringLiteral("distance"), 11);
    shadow->set(QStringLiteral("angle"), 90);
    // Without blur the shadow has hard edges, so exact rows can be tested.
    shadow->set(QStringLiteral("blurX"), 0);
    shadow->set(QStringLiteral("blurY"), 0);
    shadow->set(QStringLiteral("alpha"), 0.5);
    root.addElement(shadow);
    root.initialize();
    settle();
    // The four constraints of 30 leave a box from 30 to 70 in both directions. The offset moves
    // the painted shadow to rows 41 to 80 but not the layout bounds.
    QCOMPARE(shadow->layoutBounds(), QRectF(30, 30, 40, 40));
    // Painted from the root, because the part of the shadow below row 70 lies outside the
    // element's own box.
    const QImage img = drawing(&root);
    // Shifted 11 down: below the box's top edge for 11 pixels nothing, then the shadow,
    // which reaches 11 pixels past the box's bottom edge.
    QCOMPARE(qAlpha(img.pixel(50, 35)), 0);
    // Half opacity is 127.5 of 255, hence the tolerance of one for rounding.
    QVERIFY(std::abs(qAlpha(img.pixel(50, 45)) - 128) <= 1);
    QVERIFY(std::abs(qAlpha(img.pixel(50, 78)) - 128) <= 1);
    QCOMPARE(qAlpha(img.pixel(50, 84)), 0);
}

void TestGraphics::maskClipsToTheShape()
{
    Group root;
    root.setWidth(40);
    root.setHeight(40);
    auto* maskGroup = new Group;
    for (const char* side : {"left", "top", "right", "bottom"})
        maskGroup->setStyle(QString::fromLatin1(side), 0);
    auto* shape = filledRect(0x000000);
    // filledRect() has set percent sizes; NaN clears them so that the fixed 20 by 40 applies.
    shape->setPercentWidth(NaN);
    shape->setPercentHeight(NaN);
    shape->setWidth(20);
    shape->setHeight(40);
    maskGroup->addElement(shape);
    auto* content = new Group;
    content->setPercentWidth(100);
    content->setPercentHeight(100);
    content->addElement(filledRect(0x00FF00));
    root.addElement(maskGroup);
    root.addElement(content);
    // maskGroup and content both fill the root, so the shape covers the left half of content: x =
    // 10 is kept and x = 30 is cut away.
    content->setMaskElement(maskGroup);
    root.initialize();
    settle();
    QVERIFY(maskGroup->isMaskRole());
    QVERIFY(!maskGroup->isVisible());   // a mask is a shape, not a drawing
    QVERIFY(content->mask().contains(QPoint(10, 20)));
    QVERIFY(!content->mask().contains(QPoint(30, 20)));
    QCOMPARE(content->get(QStringLiteral("mask")).asObject(), static_cast<Object*>(maskGroup));
}

void TestGraphics::dropShadowFilterBecomesAnEffect()
{
    Group g;
    auto f = DropShadowFilter::make();
    f->set(QStringLiteral("distance"), 4);
    f->set(QStringLiteral("angle"), 90);
    f->set(QStringLiteral("alpha"), 0.3);
    f->set(QStringLiteral("blurX"), 10);
    f->set(QStringLiteral("blurY"), 10);
    // The group refers to the same filter object as f, which lets the later change through f show
    // up.
    g.setFilters({Value(f)});
    auto* e = qobject_cast<QGraphicsDropShadowEffect*>(g.graphicsEffect());
    QVERIFY(e);
    // The offset is distance times cosine and sine of the angle. cos(90°) does not come out as
    // exactly 0 in floating point, so x needs a tolerance.
    QVERIFY(std::abs(e->offset().x()) < 1e-9);
    QCOMPARE(e->offset().y(), 4.0);
    QCOMPARE(e->blurRadius(), 10.0);
    QVERIFY(std::abs(e->color().alphaF() - 0.3) < 0.005);
    // A change of the filter shows at once.
    f->setDistance(1);
    // Fetched again because the widget deletes its old effect when another one is installed, which
    // would leave the earlier pointer dangling.
    e = qobject_cast<QGraphicsDropShadowEffect*>(g.graphicsEffect());
    QVERIFY(e);
    QCOMPARE(e->offset().y(), 1.0);
}

void TestGraphics::ruleDrawnWithItsStroke_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<double>("weight");
    // Weights are whole numbers because the test converts them to int for row counts and image
    // sizes.
    QTest::newRow("black hairline") << 0x000000u << 1.0;
    QTest::newRow("blue of three") << 0x2255AAu << 3.0;
}

void TestGraphics::ruleDrawnWithItsStroke()
{
    QFETCH(quint32, colour);
    QFETCH(double, weight);
    // A rule across a column, between two blocks of 10.
    VGroup column;
    column.setGap(0);
    column.setWidth(200);
    auto* above = new Spacer;
    above->setHeight(10);
    auto* line = new Line;
    line->setPercentWidth(100);
    auto stroke = SolidColorStroke::make();
    stroke->setColor(colour);
    stroke->setWeight(weight);
    line->setStroke(stroke);
    auto* below = new Spacer;
    below->setHeight(10);
    column.addElement(above);
    column.addElement(line);
    column.addElement(below);
    column.initialize();
    settle();
    const int w = int(weight);
    // No height was set on the line: it comes from the stroke's weight. With weight 3 the line
    // covers rows 10 to 12 and the lower block starts at 13.
    QCOMPARE(line->layoutBounds(), QRectF(0, 10, 200, w));
    QCOMPARE(below->getY(), 10.0 + w);
    // The stroke fills the rule's bounds, end to end, in its colour.
    const QImage img = drawing(line);
    QCOMPARE(img.size(), QSize(200, w));
    // Both ends and their neighbours are sampled, where a cap or a soft edge would show first. The
    // expected colour is opaque, as QColor built from a QRgb ignores its alpha.
    for (int x : {0, 1, 100, 198, 199})
        for (int y = 0; y < w; ++y)
            QCOMPARE(img.pixel(x, y), QColor(QRgb(colour)).rgba());
    // A heavier stroke makes the rule take more room.
    stroke->setWeight(weight + 2);
    // The line has to notice the change of its stroke by itself. From weight 3 it grows to 5, and
    // the block below moves from 13 to 15.
    settle();
    QCOMPARE(line->getHeight(), weight + 2);
    QCOMPARE(below->getY(), 10.0 + w + 2);
}

QTEST_MAIN(TestGraphics)
#include "tst_graphics.moc"
