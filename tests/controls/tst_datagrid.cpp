/*
 * Builds DataGrids with one caption column and up to twelve month columns, and checks their text,
 * sizes, styles, selection, drawing and scrolling. Grid sets up the window, columns and layout,
 * and row turns a caption and values into one item keyed by the month names that the columns read.
 * The tests give the grid a list, call validateNow so that cells and geometry are up to date, and
 * read them through rendererAt. Expected positions come from a few numbers: an edge of 1, columns
 * 120 and 65 wide, and rows 40 high.
 */
#include "platform//collections/ArrayList.h"
#include "platform/components/controls/Label.h"
#include "platform/components/core/ClassFactory.h"
#include "platform/components/grid/DataGrid.h"
#include "platform/components/grid/GridColumn.h"
#include "platform/components/grid/GridColumnHeaderGroup.h"
#include "platform/components/grid/GridItemRenderer.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/Registry.h"
#include "platform/formatters/NumberFormatter.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"

#include "support/Rotella.h"

#include <QScrollBar>
#include <QtTest>

#include <limits>

using namespace platform;

// Lets a Value be a column of a test table, as cellText_data needs for addColumn and QFETCH. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(platform::Value)

namespace {

// A caption renderer of the kind the views declare: a Label as labelDisplay, and a
// property its factory sets.
class CaptionRenderer : public GridItemRenderer {
public:
    // The class object is a local static, so its address stays the same for the whole run. That
    // matters because the factory and styleType both pass it on as a pointer.
    static const Class& cls()
    {
        static const Class c(QStringLiteral("tests.CaptionRenderer"), &GridItemRenderer::staticClass(),
                             [] { return std::make_unique<CaptionRenderer>(); });
        return c;
    }
    // Chains to the properties of GridItemRenderer and adds outerDocument. A factory sets
    // properties by name and skips undeclared keys, so without this entry the value would not
    // reach the field.
    static const PropertyTable& table()
    {
        static const PropertyTable t = [] {
            PropertyTable t(&GridItemRenderer::staticProperties());
            Property p;
            p.name = QStringLiteral("outerDocument");
            // The casts are unchecked: they hold because only CaptionRenderer, or a class derived
            // from it, hands out this table.
            p.getter = [](const Object& o) { return static_cast<const CaptionRenderer&>(o).outerDocument; };
            p.setter = [](Object& o, const Value& v) { static_cast<CaptionRenderer&>(o).outerDocument = v; };
            t.add(p);
            return t;
        }();
        return t;
    }
    const PropertyTable& propertyTable() const override { return table(); }
    const Class* styleType() const override { return &cls(); }

    // The label has two roles to be given: as an element it takes part in the layout, and as
    // labelDisplay it is the part that receives the cell's text. One call does not stand in for
    // the other.
    CaptionRenderer()
    {
        auto* l = new Label;
        l->setPercentWidth(100);
        addElement(l);
        setLabelDisplay(l);
    }
    Value outerDocument;
};

// The order matters: the columns of Grid and the values of row both walk this array from the
// start, so value 0 is "Ottobre" and appears in grid column 1, after the caption.
const char* const kMonths[] = {"Ottobre", "Novembre", "Dicembre", "Gennaio", "Febbraio", "Marzo",
                               "Aprile",  "Maggio",   "Giugno",   "Luglio",  "Agosto",   "Settembre"};

struct Grid {
    QWidget window;
    Group* root = new Group(&window);
    DataGrid* grid = new DataGrid;
    std::shared_ptr<ArrayList> columns = ArrayList::make();
    std::shared_ptr<NumberFormatter> formatter = std::make_shared<NumberFormatter>();

    // months can be at most 12, the length of kMonths. At the default width the edges leave 398:
    // three months need 120 + 3 * 65 = 315 and fit, while twelve need 900 and have to scroll.
    explicit Grid(bool withFormatter = true, int months = 3, QSize size = QSize(400, 300))
    {
        formatter->setFractionalDigits(2);
        auto caption = GridColumn::make(QStringLiteral("Etichetta"));
        caption->setHeaderText(QString(""));
        caption->setWidth(120);
        // Above the starting width of 120, so it has no effect until columnsKeepTheirWidths asks
        // for 300.
        caption->setMaxWidth(200);
        columns->addItem(Value(caption));
        for (int i = 0; i < months; ++i) {
            auto c = GridColumn::make(QString::fromUtf8(kMonths[i]));
            // An explicit width keeps the column at 65 even where the grid has room to spare.
            c->setWidth(65);
            if (withFormatter)
                c->setFormatter(Value(formatter));
            columns->addItem(Value(c));
        }
        grid->setColumns(Value(columns));
        // With rows 40 high, the grid shows at most 160 of them and scrolls the rest.
        grid->setRequestedMaxRowCount(4);
        grid->setRowHeight(40);
        grid->setPercentWidth(100);
        root->addElement(grid);
        root->initialize();
        // The root's size is what gives the grid its width, through the 100 percent set above.
        root->setLayoutBoundsSize(size.width(), size.height());
        window.resize(size.width() + 20, size.height());
        window.show();
    }
    // Puts a new list in place of the old one and validates at once, so that cell and rendererAt
    // can be used straight after the call.
    void setRows(std::initializer_list<std::shared_ptr<DynamicObject>> rows)
    {
        auto list = ArrayList::make();
        for (const auto& r : rows)
            list->addItem(Value(r));
        grid->setDataProvider(Value(list));
        grid->validateNow();
    }
    QString cell(int row, int column) const
    {
        GridItemRenderer* r = grid->rendererAt(row, column);
        // A missing cell gives a marker text, so a comparison fails with something readable and
        // not on a null pointer.
        return r ? r->label() : QStringLiteral("<no renderer>");
    }
};

// Makes one item from a caption and up to twelve values, stored from "Ottobre" on. With fewer
// values than months the later keys are absent, which is not the same as a key holding null or
// undefined.
std::shared_ptr<DynamicObject> row(const char* caption, std::initializer_list<Value> values)
{
    auto r = DynamicObject::make({{QStringLiteral("Etichetta"), Value(caption)}});
    int i = 0;
    for (const Value& v : values)
        r->set(QString::fromUtf8(kMonths[i++]), v);
    return r;
}

} // namespace

class TestDataGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void cellText_data();
    void cellText();
    void missingMonthGivesAnEmptyCell();
    void headerTextDefaultsToTheDataField();
    void rendererFactoryMakesTheCaptionCells();
    void formatterSetLaterReachesTheCells();
    void heightFollowsTheRows_data();
    void heightFollowsTheRows();
    void columnsKeepTheirWidths();
    void headerStyledByDescendantRule();
    void pressChoosesARow();
    void rowLinesCrossEveryColumn();
    void defaultCellDrawsItsText();
    void whatDoesNotFitScrolls_data();
    void whatDoesNotFitScrolls();
    void dragScrollsWithoutChoosing();
    void barsTakeTheirRoom();
};

void TestDataGrid::cellText_data()
{
    QTest::addColumn<bool>("formatted");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With the formatter, two decimals are the most that is shown and trailing zeros are dropped:
    // 20 stays "20" and 18.5 does not become "18.50".
    QTest::newRow("integral") << true << Value(20) << "20";
    QTest::newRow("one decimal") << true << Value(18.5) << "18.5";
    QTest::newRow("humidity") << true << Value(0.65) << "0.65";
    // Rounding comes before the zeros are dropped: 19.999 becomes 20.00 and then "20".
    QTest::newRow("a thousandth below 20") << true << Value(19.999) << "20";
    QTest::newRow("negative") << true << Value(-7.5) << "-7.5";
    QTest::newRow("rounded") << true << Value(3.14159) << "3.14";
    // Text that reads as a number is formatted like one, with a thousands separator; blanks around
    // it do not matter.
    QTest::newRow("vapour pressure text") << true << Value("1433.1") << "1,433.1";
    QTest::newRow("text with blanks") << true << Value(" 1433.1  ") << "1,433.1";
    QTest::newRow("empty text") << true << Value("") << "0";
    // What cannot be read as a number gives a single space, not an empty string and not an error
    // text. NaN, null and undefined do the same.
    QTest::newRow("text not a number") << true << Value("n.d.") << " ";
    QTest::newRow("NaN") << true << Value(nan) << " ";
    QTest::newRow("null") << true << Value(nullptr) << " ";
    QTest::newRow("undefined") << true << Value() << " ";
    // Without a formatter the value's own text is shown: no rounding, no thousands separator, and
    // blanks in a text are kept. Only null still turns into a single space.
    QTest::newRow("plain number") << false << Value(18.456) << "18.456";
    QTest::newRow("plain thousands") << false << Value(1433.1) << "1433.1";
    QTest::newRow("plain text") << false << Value(" 12 ") << " 12 ";
    QTest::newRow("plain null") << false << Value(nullptr) << " ";
}

void TestDataGrid::cellText()
{
    QFETCH(bool, formatted);
    QFETCH(Value, value);
    QFETCH(QString, text);
    Grid g(formatted);
    g.setRows({row("Temperatura esterna media", {value})});
    QCOMPARE(g.cell(0, 1), text);
    // The default renderer draws the text itself, whole where it fits.
    auto* r = dynamic_cast<DefaultGridItemRenderer*>(g.grid->rendererAt(0, 1));
    QVERIFY(r);
    QVERIFY(!r->labelDisplay());
    QCOMPARE(r->shownText(), text);
    // The caption column has no formatter: the caption as it stands.
    QCOMPARE(g.cell(0, 0), QStringLiteral("Temperatura esterna media"));
}

void TestDataGrid::missingMonthGivesAnEmptyCell()
{
    Grid g;
    // Two values for three months: the item has no "Dicembre" key at all, so column 3 shows
    // ERROR_TEXT.
    g.setRows({row("Numero di ricambi orari", {Value(0.5), Value(0.5)})});
    QCOMPARE(g.cell(0, 1), QStringLiteral("0.5"));
    QCOMPARE(g.cell(0, 2), QStringLiteral("0.5"));
    QCOMPARE(g.cell(0, 3), GridColumn::ERROR_TEXT);
}

void TestDataGrid::headerTextDefaultsToTheDataField()
{
    Grid g;
    // An empty list is enough: the header is built from the columns and does not wait for rows.
    g.setRows({});
    GridColumnHeaderGroup* header = g.grid->columnHeaderGroup();
    QCOMPARE(header->columnCount(), 4);
    QCOMPARE(header->headerTextAt(0), QString());
    QCOMPARE(header->headerTextAt(1), QStringLiteral("Ottobre"));
    QCOMPARE(header->headerTextAt(3), QStringLiteral("Dicembre"));
    auto c = g.grid->columnAt(2);
    QCOMPARE(c->get(QStringLiteral("headerText")).toString(), QStringLiteral("Novembre"));
    // The header is read again without validateNow, so it has to give the column's current text
    // and not one kept from the last layout.
    c->setHeaderText(QStringLiteral("Nov."));
    QCOMPARE(header->headerTextAt(2), QStringLiteral("Nov."));
    // The header row is a child of the grid in the component tree.
    QCOMPARE(header->parentComponent(), g.grid);
}

void TestDataGrid::rendererFactoryMakesTheCaptionCells()
{
    Grid g;
    QWidget view;   // stands for the document the factory names
    auto document = std::make_shared<DynamicObject>();
    auto factory = ClassFactory::make(&CaptionRenderer::cls());
    factory->setProperties(Value(DynamicObject::make({{QStringLiteral("outerDocument"), Value(document)}})));
    // Only the caption column gets a renderer of its own, and gets it before the rows arrive, so
    // its cells are made by this factory from the start while the months keep the grid's default.
    g.grid->columnAt(0)->set(QStringLiteral("itemRenderer"), Value(factory));
    auto r0 = row("Temperatura interna media", {Value(20)});
    auto r1 = row("Umidità relativa interna media", {Value(0.65)});
    g.setRows({r0, r1});

    for (int i = 0; i < 2; ++i) {
        auto* caption = dynamic_cast<CaptionRenderer*>(g.grid->rendererAt(i, 0));
        QVERIFY(caption);
        // The property was set once on the factory, yet both cells must hold the very same
        // document object.
        QCOMPARE(caption->outerDocument.asObject(), document.get());
        QCOMPARE(caption->rowIndex(), i);
        QCOMPARE(caption->column(), g.grid->columnAt(0));
        QCOMPARE(caption->columnIndex(), 0);
        QCOMPARE(caption->labelDisplay()->text(), caption->label());
        // A month cell has the grid's own renderer.
        QVERIFY(dynamic_cast<DefaultGridItemRenderer*>(g.grid->rendererAt(i, 1)));
    }
    // The cell keeps the row object itself as its data, not a copy.
    QCOMPARE(g.grid->rendererAt(0, 0)->data().asObject(), r0.get());
    QCOMPARE(g.cell(1, 0), QStringLiteral("Umidità relativa interna media"));
    QCOMPARE(g.cell(1, 1), QStringLiteral("0.65"));
    // Each cell is a component of its own, under the grid.
    QVERIFY(g.grid->rendererAt(0, 0) != g.grid->rendererAt(1, 0));
    QCOMPARE(g.grid->rendererAt(1, 0)->parentComponent(), g.grid);
}

void TestDataGrid::formatterSetLaterReachesTheCells()
{
    Grid g(false);
    g.setRows({row("Temperatura esterna minima", {Value(-2.345)})});
    QCOMPARE(g.cell(0, 1), QStringLiteral("-2.345"));
    // The cells already exist with unformatted text. validateNow has to bring them up to date,
    // turning -2.345 into -2.35 at two decimals.
    g.grid->columnAt(1)->set(QStringLiteral("formatter"), Value(g.formatter));
    g.grid->validateNow();
    QCOMPARE(g.cell(0, 1), QStringLiteral("-2.35"));
}

void TestDataGrid::heightFollowsTheRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("shown");
    QTest::newRow("none: the header alone") << 0 << 0;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("four") << 4 << 4;
    QTest::newRow("more than the maximum") << 6 << 4;
}

void TestDataGrid::heightFollowsTheRows()
{
    QFETCH(int, rows);
    QFETCH(int, shown);
    Grid g;
    auto list = ArrayList::make();
    for (int i = 0; i < rows; ++i)
        list->addItem(Value(row("r", {Value(i)})));
    g.grid->setDataProvider(Value(list));
    g.grid->validateNow();
    // The 2 is one pixel of edge at the top and one at the bottom. Six rows are held to the
    // maximum of four, which gives 2 + header + 160.
    QCOMPARE(g.grid->getHeight(), 2 + g.grid->headerHeight() + shown * 40.0);
    // Guards the sum above, which would also hold for a header that had collapsed to nothing.
    QVERIFY(g.grid->headerHeight() > 10);
    if (rows > 0) {
        QCOMPARE(g.grid->rendererAt(0, 1)->getHeight(), 40.0);
        // The first row starts below the top edge and the header, in the grid's own coordinates.
        QCOMPARE(g.grid->rendererAt(0, 1)->getY(), 1 + g.grid->headerHeight());
    }
}

void TestDataGrid::columnsKeepTheirWidths()
{
    Grid g;
    g.setRows({row("r", {Value(1)})});
    QCOMPARE(g.grid->rendererAt(0, 0)->getWidth(), 120.0);
    QCOMPARE(g.grid->rendererAt(0, 1)->getWidth(), 65.0);
    // Column 2 starts after the edge, the caption and one month: 1 + 120 + 65 = 186.
    QCOMPARE(g.grid->rendererAt(0, 2)->getX(), 1 + 120.0 + 65.0);
    // A width over the maximum is held to it; a column without a width takes the rest.
    g.grid->columnAt(0)->setWidth(300);
    // NaN stands for no width set, so this column is given what the others leave over.
    g.grid->columnAt(3)->setWidth(NaN);
    g.grid->validateNow();
    QCOMPARE(g.grid->rendererAt(0, 0)->getWidth(), 200.0);
    // The rest is 400 less the two edges, the caption at its maximum and two months: 400 - 2 - 200
    // - 130 = 68.
    QCOMPARE(g.grid->rendererAt(0, 3)->getWidth(), 400 - 2 - 200.0 - 2 * 65.0);
}

void TestDataGrid::headerStyledByDescendantRule()
{
    auto* sm = StyleManager::instance();
    // Matches a header group only inside a component with the id parametriEsterni, so the parent
    // chain of the header decides whether the rule applies.
    auto* rule = new CSSStyleDeclaration(
        CSSSelector(QStringLiteral("spark.components.GridColumnHeaderGroup"), {},
                    CSSSelector(QStringLiteral("*"), {CSSCondition(QStringLiteral("id"), QStringLiteral("parametriEsterni"))})),
        sm);
    rule->setFactory([](StyleObject& s) {
        s.set(QStringLiteral("fontSize"), 10);
        s.set(QStringLiteral("textAlign"), QStringLiteral("center"));
    });

    Grid outdoor, indoor;
    for (Grid* g : {&outdoor, &indoor}) {
        // Both grids get size 12 directly, and their headers inherit it. The rule matches the
        // outdoor header itself, so there its 10 must win over the inherited 12.
        g->grid->setStyle(QStringLiteral("fontSize"), 12);
        g->grid->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    }
    // The ids come after the grids were initialised, so the styles have to be matched again with
    // them by the time the rows are set.
    outdoor.grid->setId(QStringLiteral("parametriEsterni"));
    indoor.grid->setId(QStringLiteral("parametriInterni"));
    outdoor.setRows({row("r", {Value(1)})});
    indoor.setRows({row("r", {Value(1)})});

    QCOMPARE(outdoor.grid->columnHeaderGroup()->getStyleNumber(QStringLiteral("fontSize")), 10.0);
    QCOMPARE(indoor.grid->columnHeaderGroup()->getStyleNumber(QStringLiteral("fontSize")), 12.0);
    QCOMPARE(indoor.grid->columnHeaderGroup()->getStyle(QStringLiteral("textAlign")).toString(), QStringLiteral("center"));
    // The cells keep the grid's own size.
    QCOMPARE(outdoor.grid->rendererAt(0, 1)->getStyleNumber(QStringLiteral("fontSize")), 12.0);
    // The smaller font has to reach the measuring of the header too, not just the style lookup.
    QVERIFY(outdoor.grid->headerHeight() < indoor.grid->headerHeight());
}

void TestDataGrid::pressChoosesARow()
{
    Grid g;
    g.setRows({row("a", {Value(1)}), row("b", {Value(2)}), row("c", {Value(3)})});
    QStringList log;
    auto l1 = g.grid->on(QStringLiteral("selectionChange"), [&](Event&) { log << QStringLiteral("selectionChange"); });
    auto l2 = g.grid->on(QStringLiteral("valueCommit"), [&](Event&) { log << QStringLiteral("valueCommit"); });
    QCOMPARE(g.grid->selectedIndex(), -1);

    // The press lands on a month cell of row 1; which column is hit makes no difference, as the
    // whole row is chosen.
    GridItemRenderer* cell = g.grid->rendererAt(1, 2);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(g.grid->selectedIndex(), 1);
    QCOMPARE(g.grid->selectedItem().get(QStringLiteral("Etichetta")).toString(), QStringLiteral("b"));
    // For a press the grid sends valueCommit first and selectionChange after it.
    QCOMPARE(log, QStringList({"valueCommit", "selectionChange"}));

    // The same row again, or the header: nothing new.
    log.clear();
    QTest::mouseClick(g.grid->rendererAt(1, 0), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(g.grid->columnHeaderGroup(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(log.isEmpty());

    // New rows: nothing chosen, by code.
    g.setRows({row("x", {Value(9)})});
    QCOMPARE(g.grid->selectedIndex(), -1);
    QCOMPARE(log, QStringList({"valueCommit"}));
}

void TestDataGrid::rowLinesCrossEveryColumn()
{
    Grid g;
    g.setRows({row("a", {Value(1)}), row("b", {Value(2)})});
    const QImage image = g.grid->grab().toImage();
    // The line under the first row, and a point of the cell below it.
    const int lineY = int(g.grid->headerHeight()) + 40;
    const int insideY = lineY + 20;
    // A point 30 into the first month column: 1 + 120 + 30 = 151. The last month has two more
    // columns of 65 before it, which gives 281.
    const int firstMonth = 1 + 120 + 30;
    const int lastMonth = 1 + 120 + 2 * 65 + 30;
    const QRgb line = image.pixel(firstMonth, lineY);
    // Without this check, the comparison below would also pass if no line were drawn and both
    // points showed plain background.
    QVERIFY(line != image.pixel(firstMonth, insideY));
    QCOMPARE(image.pixel(lastMonth, lineY), line);
}

// The month cell's text in the grid's colour, centred; a text too wide ends with "...".
void TestDataGrid::defaultCellDrawsItsText()
{
    // Without a formatter, so the number is drawn as "1234.5" with no thousands separator.
    Grid g(false);
    g.grid->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    g.grid->setStyle(QStringLiteral("color"), 0x0000FF);
    g.setRows({row("a", {Value(1234.5), Value(QStringLiteral("una parola molto più lunga della cella"))})});
    auto* cell = dynamic_cast<DefaultGridItemRenderer*>(g.grid->rendererAt(0, 1));
    QVERIFY(cell);
    QCOMPARE(cell->shownText(), QStringLiteral("1234.5"));
    const QImage shot = cell->grab().toImage();
    // left starts past the right side and right before the left side, so the first blue pixel
    // found sets them both.
    int left = shot.width(), right = -1, blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The limits are loose enough to count the softened edges of the letters, while a
            // white background fails on its red and green.
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
                ++blue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    QVERIFY2(blue > 10, "no text drawn");
    // The middle of the drawn text may be up to 2 pixels off the middle of the cell, since letters
    // do not fill their advance width evenly and the halves are whole numbers.
    QVERIFY(std::abs((left + right) / 2 - shot.width() / 2) <= 2);
    auto* long_ = dynamic_cast<DefaultGridItemRenderer*>(g.grid->rendererAt(0, 2));
    QVERIFY(long_->shownText().endsWith(Label::TRUNCATION_INDICATOR));
    // The text has to fit the cell less 10 of its width, so 55 in a column of 65. The 0.01 allows
    // for floating-point error.
    QVERIFY(QFontMetricsF(long_->styleFont()).horizontalAdvance(long_->shownText()) <= long_->getWidth() - 10 + 0.01);
}

namespace {

// Whether a cell lies whole where the grid shows its cells.
bool inView(DataGrid* grid, int row, int column)
{
    // The pointer is used unchecked, so row and column must name a cell that exists. Tests also
    // ask about cells that are scrolled away, which must therefore still have a renderer.
    GridItemRenderer* r = grid->rendererAt(row, column);
    const QRectF cell(r->getX(), r->getY(), r->getWidth(), r->getHeight());
    // Half a unit of slack on each side keeps rounding of the scroll position from making a cell
    // that is just in view count as cut off.
    return grid->cellArea().adjusted(-0.5, -0.5, 0.5, 0.5).contains(cell);
}

// Several months of rows.
std::shared_ptr<ArrayList> rows(int n)
{
    auto list = ArrayList::make();
    // Twelve values per row fill any number of months a Grid can have; keys without a column are
    // simply not shown.
    for (int i = 0; i < n; ++i)
        list->addItem(Value(row("r", {Value(i), Value(i), Value(i), Value(i), Value(i), Value(i), Value(i), Value(i),
                                       Value(i), Value(i), Value(i), Value(i)})));
    return list;
}

} // namespace

void TestDataGrid::whatDoesNotFitScrolls_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<bool>("sideways");
    QTest::addColumn<bool>("horizontal");   // the bar expected
    QTest::addColumn<bool>("vertical");
    // Three months need 315 of the 398 available and three rows are under the limit of four, so
    // neither direction overflows.
    QTest::newRow("all fits: no bar, the wheel is left to the parent") << 3 << 3 << 4 << false << false << false;
    // Only the columns overflow here, so the plain wheel, with nothing to turn up or down, must
    // move them sideways.
    QTest::newRow("twelve months: the wheel turns the columns") << 12 << 3 << 4 << false << true << false;
    QTest::newRow("twelve months, sideways wheel") << 12 << 3 << 4 << true << true << false;
    QTest::newRow("more rows than shown: the wheel turns the rows") << 3 << 8 << 4 << false << false << true;
    QTest::newRow("both") << 12 << 8 << 4 << false << true << true;
}

void TestDataGrid::whatDoesNotFitScrolls()
{
    QFETCH(int, months);
    QFETCH(int, rows);
    QFETCH(int, maxRows);
    QFETCH(bool, sideways);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    Grid g(true, months);
    g.grid->setRequestedMaxRowCount(maxRows);
    // The local int hides the function of the same name; the leading :: reaches the function.
    g.grid->setDataProvider(Value(::rows(rows)));
    g.grid->validateNow();
    QCOMPARE(g.grid->horizontalScrollBar()->isVisible(), horizontal);
    QCOMPARE(g.grid->verticalScrollBar()->isVisible(), vertical);
    // Column 0 is the caption, so the last month has the index months, not months - 1.
    const int lastRow = rows - 1, lastColumn = months;
    QCOMPARE(inView(g.grid, lastRow, lastColumn), !horizontal && !vertical);
    QVERIFY(inView(g.grid, 0, 0));

    // Away from the user, notch by notch, until nothing moves.
    // The pointer stays over the middle of the cells while they move beneath it.
    const QPoint middle = g.grid->cellArea().center().toPoint();
    // Turns the wheel one step at a time and returns how many steps moved something: 0 if the
    // first had no effect. After 100 steps that all moved it gives up with -1, which the checks
    // for a scroll do not accept.
    auto turn = [&](int notches, bool side) {
        for (int i = 0; i < 100; ++i) {
            const double x = g.grid->horizontalScrollPosition(), y = g.grid->verticalScrollPosition();
            testsupport::ruota(g.grid, middle, notches, side);
            if (x == g.grid->horizontalScrollPosition() && y == g.grid->verticalScrollPosition())
                return i;
        }
        return -1;
    };
    const int notches = turn(-1, sideways);
    // Where nothing overflows, the very first step must leave both positions as they were.
    QCOMPARE(notches > 0, horizontal || vertical);
    if (vertical && horizontal) {
        // The plain wheel took the rows; the columns follow a sideways one.
        QVERIFY(!inView(g.grid, 0, lastColumn));
        QVERIFY(turn(-1, true) > 0);
    }
    QVERIFY(inView(g.grid, lastRow, lastColumn));
    QCOMPARE(g.grid->horizontalScrollPosition(), double(g.grid->horizontalScrollBar()->maximum()));
    // The header goes with its column.
    GridItemRenderer* last = g.grid->rendererAt(lastRow, lastColumn);
    // The header measures from its own left side, which lies 1 inside the grid, hence the + 1
    // before comparing with the cell.
    QCOMPARE(g.grid->columnHeaderGroup()->headerBounds(lastColumn).left() + 1, last->getX());
    // And back.
    turn(1, sideways);
    // With both bars, the plain wheel brings back only the rows. The columns stay at their far
    // end, so the first cell is not expected in view.
    if (!(vertical && horizontal))
        QVERIFY(inView(g.grid, 0, 0));
}

void TestDataGrid::dragScrollsWithoutChoosing()
{
    Grid g(true, 12);
    g.grid->setDataProvider(Value(rows(3)));
    g.grid->validateNow();
    QScrollBar* bar = g.grid->horizontalScrollBar();
    // The drag below covers 100, so the bar needs a longer range or the position would stop short
    // of the expected value.
    QVERIFY(bar->maximum() > 100);
    QWidget* cell = g.grid->rendererAt(1, 3);
    // The cell moves under the pointer: where the pointer is comes from the press.
    const QPointF pressedAt = cell->mapToGlobal(QPointF(30, 10));
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(30, 10));
    // Read after the press, which may itself choose the row, so that the later comparison is about
    // the drag alone.
    const int chosen = g.grid->selectedIndex();
    // Ten moves of 10 to the left, as a real drag arrives in small steps.
    for (int dx = 10; dx <= 100; dx += 10) {
        const QPointF global = pressedAt - QPointF(dx, 0);
        // The event is built by hand to carry the held button and an exact global position. The
        // local position is worked out anew for each move, because the cell has shifted since the
        // last one.
        QMouseEvent move(QEvent::MouseMove, cell->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(cell, &move);
    }
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(-70, 10));
    // Dragging 100 to the left scrolls 100 to the right, so the content stays under the pointer.
    QCOMPARE(bar->value(), 100);
    // Column 3 starts at 1 + 120 + 130 = 251 unscrolled, and at 151 after the drag.
    QCOMPARE(g.grid->rendererAt(1, 3)->getX(), 1 + 120.0 + 2 * 65 - 100);
    // The press chose its row before the drag began, and the drag chose nothing else.
    QCOMPARE(g.grid->selectedIndex(), chosen);
    // The bar itself.
    bar->setValue(bar->maximum());
    QVERIFY(inView(g.grid, 2, 12));
}

// The horizontal bar lies under the rows, which keep their height and all show.
void TestDataGrid::barsTakeTheirRoom()
{
    Grid g(true, 12);
    g.grid->setDataProvider(Value(rows(3)));
    g.grid->validateNow();
    QScrollBar* bar = g.grid->horizontalScrollBar();
    QVERIFY(bar->isVisible());
    // The room for the horizontal bar is added to the grid's height. If it were taken from the
    // rows they would no longer fit, and a vertical bar would appear as well.
    QVERIFY(!g.grid->verticalScrollBar()->isVisible());
    QCOMPARE(g.grid->getHeight(), 2 + g.grid->headerHeight() + 3 * 40.0 + bar->height());
    QCOMPARE(g.grid->cellArea().height(), 3 * 40.0);
    // Directly under the third row: the top edge, the header and 120 of rows.
    QCOMPARE(bar->geometry().top(), int(1 + g.grid->headerHeight() + 3 * 40));
    QCOMPARE(bar->width(), int(g.grid->cellArea().width()));
    // A grid wide enough for its columns again: no bar, and its own height again.
    g.root->setLayoutBoundsSize(1200, 300);
    g.grid->validateNow();
    QVERIFY(!bar->isVisible());
    QCOMPARE(g.grid->getHeight(), 2 + g.grid->headerHeight() + 3 * 40.0);
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
