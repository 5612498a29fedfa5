/*
 * Shows the rows of a data provider in columns, with one renderer widget per cell and a header,
 * lines and scroll bars above them. Setters and collection changes mark what is out of date;
 * commitProperties() then rebuilds the cells or refreshes their labels, and updateDisplayList()
 * settles column widths, bars and the cell area before placeCells() positions the cells. Scrolling
 * runs placeCells() and repaints, without a rebuild. Rows share one height, so a row's place
 * follows from its index. The selection is one row index, -1 for none, painted by the grid beneath
 * its cells.
 */
#include "platform/components/grid/DataGrid.h"

#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/controls/ToggleButton.h"
#include "platform/components/core/ClassFactory.h"
#include "platform/components/core/DragScroll.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/grid/GridColumn.h"
#include "platform/components/grid/GridColumnHeaderGroup.h"
#include "platform/components/grid/GridItemRenderer.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace platform {

namespace {

const QColor kLineColor(0xDD, 0xDD, 0xDD);
const QColor kBorderColor(0x69, 0x69, 0x69);

// The lines between rows and columns, drawn over the cells.
class GridLines : public QWidget {
public:
    explicit GridLines(DataGrid* grid) : QWidget(grid), m_grid(grid)
    {
        // This widget covers the whole grid, so without this flag it would take the presses meant
        // for the cells and the header.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRectF area = m_grid->cellArea();
        // The top of row 0 after scrolling; the 1 is the border. It lies above the cell area once
        // the rows are scrolled, hence the clip below.
        const double top = 1 + m_grid->headerHeight() - m_grid->verticalScrollPosition();
        const int rows = m_grid->rowCount();
        const double rowH = m_grid->rowHeight();
        const double bottom = std::min(area.bottom(), top + rows * rowH);
        p.save();
        p.setClipRect(area);
        p.setPen(kLineColor);
        double x = 1 - m_grid->horizontalScrollPosition();
        const auto& widths = m_grid->columnWidths();
        // The last column gets no line at its right. Unscrolled widths 100, 80 and 60 give lines
        // at 100.5 and 180.5, each filling the last pixel of its column, and leave x at 181, the
        // left edge of the last column, which the row lines build on.
        for (size_t i = 0; i + 1 < widths.size(); ++i) {
            x += widths[i];
            p.drawLine(QPointF(x - 0.5, area.top()), QPointF(x - 0.5, bottom));
        }
        // Row lines reach the right edge of the last column too.
        const double right = std::min(area.right(), x + (widths.empty() ? 0.0 : widths.back()));
        for (int r = 1; r < rows; ++r) {
            const double y = top + r * rowH;
            if (y >= bottom)
                break;
            if (y > area.top())
                p.drawLine(QPointF(1, y - 0.5), QPointF(right, y - 0.5));
        }
        // Drops the clip, since the border runs around the whole widget and not just the cell
        // area.
        p.restore();
        p.setPen(kBorderColor);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }

private:
    DataGrid* m_grid;
};

} // namespace

const Class& DataGrid::staticClass()
{
    static const Class c(QStringLiteral("spark.components.DataGrid"), &SkinnableComponent::staticClass(),
                         [] { return std::make_unique<DataGrid>(); });
    return c;
}

const PropertyTable& DataGrid::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        t.add(propertyOf<DataGrid>(
            "columns", PropType::Any, [](const DataGrid& g) { return g.columns(); },
            [](DataGrid& g, const Value& v) { g.setColumns(v); }, true));
        t.add(propertyOf<DataGrid>(
            "dataProvider", PropType::Any, [](const DataGrid& g) { return g.dataProvider(); },
            [](DataGrid& g, const Value& v) { g.setDataProvider(v); }, true));
        t.add(propertyOf<DataGrid>(
            "requestedMaxRowCount", PropType::Int, [](const DataGrid& g) { return g.requestedMaxRowCount(); },
            [](DataGrid& g, const Value& v) { g.setRequestedMaxRowCount(v.toInt32()); }));
        t.add(propertyOf<DataGrid>(
            "requestedRowCount", PropType::Int, [](const DataGrid& g) { return g.requestedRowCount(); },
            [](DataGrid& g, const Value& v) { g.setRequestedRowCount(v.toInt32()); }));
        t.add(propertyOf<DataGrid>(
            "rowHeight", PropType::Number, [](const DataGrid& g) { return g.rowHeight(); },
            [](DataGrid& g, const Value& v) { g.setRowHeight(v.toNumber()); }));
        t.add(propertyOf<DataGrid>(
            "sortableColumns", PropType::Boolean, [](const DataGrid& g) { return g.sortableColumns(); },
            [](DataGrid& g, const Value& v) { g.setSortableColumns(v.toBoolean()); }));
        t.add(propertyOf<DataGrid>(
            "resizableColumns", PropType::Boolean, [](const DataGrid& g) { return g.resizableColumns(); },
            [](DataGrid& g, const Value& v) { g.setResizableColumns(v.toBoolean()); }));
        t.add(propertyOf<DataGrid>(
            "selectedIndex", PropType::Int, [](const DataGrid& g) { return g.selectedIndex(); },
            [](DataGrid& g, const Value& v) { g.setSelectedIndex(v.toInt32()); }, true, QStringLiteral("valueCommit")));
        // These last two entries have a getter alone: the item follows from selectedIndex, and the
        // header is made by the grid.
        t.add(propertyOf<DataGrid>("selectedItem", PropType::Any, [](const DataGrid& g) { return g.selectedItem(); }));
        t.add(propertyOf<DataGrid>("columnHeaderGroup", PropType::Object, [](const DataGrid& g) {
            return Value(g.columnHeaderGroup());
        }));
        return t;
    }();
    return table;
}

DataGrid::DataGrid(QWidget* parent) : SkinnableComponent(parent)
{
    // Inserting or moving a column shifts the indexes, so the columns are numbered again before
    // the cells are rebuilt.
    m_columnsListener = makeListener([this](Event&) {
        attachColumns();
        m_renderersInvalid = true;
        invalidateProperties();
        invalidateSize();
        invalidateDisplayList();
    });
    m_rowsListener = makeListener([this](Event&) {
        m_renderersInvalid = true;
        invalidateProperties();
        invalidateSize();
        invalidateDisplayList();
    });
    m_pressListener = on(QStringLiteral("mouseDown"), [this](Event& e) { rowPressed(e); });
    m_header = new GridColumnHeaderGroup(this);
    attachChild(m_header);
    m_lines = new GridLines(this);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {m_hBar, m_vBar}) {
        bar->hide();
        // Cells, header, lines and the selection band all depend on the scroll position, so each
        // must be moved or repainted here.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            placeCells();
            m_header->update();
            m_lines->update();
            update();
        });
    }
    m_drag = new DragScroll(this, DragScroll::Area::ofBars(m_hBar, m_vBar));
}

// Columns and collections are shared and can outlive the grid, so the back pointers to it are
// cleared and the listeners, which capture it, are removed.
DataGrid::~DataGrid()
{
    detachColumns();
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_columns.asObject()))
        d->removeEventListener(QStringLiteral("collectionChange"), m_columnsListener);
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_dataProvider.asObject()))
        d->removeEventListener(QStringLiteral("collectionChange"), m_rowsListener);
}

void DataGrid::createChildren()
{
    SkinnableComponent::createChildren();
}

// ---- columns and rows ----

void DataGrid::setColumns(const Value& columns)
{
    if (columns.strictEquals(m_columns))
        return;
    // The old value is needed twice more: to stop listening to its collection and to report the
    // change at the end.
    const Value old = m_columns;
    // Must run while m_columnList still holds the old columns; after the list is replaced they
    // could not be reached to clear their back pointers.
    detachColumns();
    if (auto* d = dynamic_cast<IEventDispatcher*>(old.asObject()))
        d->removeEventListener(QStringLiteral("collectionChange"), m_columnsListener);
    m_columns = columns.isUndefined() ? Value::null() : columns;
    m_columnList = listOf(m_columns);
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_columns.asObject()))
        d->addEventListener(QStringLiteral("collectionChange"), m_columnsListener, false, 0, true);
    attachColumns();
    m_renderersInvalid = true;
    invalidateProperties();
    invalidateSize();
    invalidateDisplayList();
    notifyPropertyChange(QStringLiteral("columns"), old, m_columns);
}

void DataGrid::attachColumns()
{
    for (int i = 0, n = columnCount(); i < n; ++i)
        if (auto c = columnAt(i)) {
            c->m_grid = this;
            c->m_columnIndex = i;
        }
}

void DataGrid::detachColumns()
{
    // The check on m_grid leaves alone a column that has since been attached to another grid.
    for (int i = 0, n = columnCount(); i < n; ++i)
        if (auto c = columnAt(i); c && c->m_grid == this) {
            c->m_grid = nullptr;
            c->m_columnIndex = -1;
        }
}

void DataGrid::setDataProvider(const Value& rows)
{
    if (rows.strictEquals(m_dataProvider))
        return;
    const Value old = m_dataProvider;
    if (auto* d = dynamic_cast<IEventDispatcher*>(old.asObject()))
        d->removeEventListener(QStringLiteral("collectionChange"), m_rowsListener);
    m_dataProvider = rows.isUndefined() ? Value::null() : rows;
    m_rowList = listOf(m_dataProvider);
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_dataProvider.asObject()))
        d->addEventListener(QStringLiteral("collectionChange"), m_rowsListener, false, 0, true);
    m_renderersInvalid = true;
    invalidateProperties();
    invalidateSize();
    invalidateDisplayList();
    // Other rows: nothing chosen.
    commitSelectedIndex(-1);
    // Sent after the selection is cleared, so a listener sees the new rows with no row selected.
    // If a row was selected, valueCommit has already gone out.
    notifyPropertyChange(QStringLiteral("dataProvider"), old, m_dataProvider);
}

int DataGrid::columnCount() const
{
    return m_columnList ? m_columnList->length() : 0;
}

int DataGrid::rowCount() const
{
    return m_rowList ? m_rowList->length() : 0;
}

std::shared_ptr<GridColumn> DataGrid::columnAt(int index) const
{
    return m_columnList ? m_columnList->getItemAt(index).asSharedOf<GridColumn>() : nullptr;
}

Value DataGrid::rowAt(int index) const
{
    return m_rowList ? m_rowList->getItemAt(index) : Value();
}

GridItemRenderer* DataGrid::rendererAt(int row, int column) const
{
    // Checked against the cells that exist, not the lists' lengths: after a change of rows the old
    // cells stay until commitProperties() replaces them, and the two can differ.
    if (row < 0 || row >= int(m_cells.size()) || column < 0 || column >= int(m_cells[row].size()))
        return nullptr;
    return m_cells[row][column];
}

void DataGrid::setRequestedMaxRowCount(int n)
{
    if (n == m_requestedMaxRowCount)
        return;
    m_requestedMaxRowCount = n;
    invalidateSize();
}

void DataGrid::setRequestedRowCount(int n)
{
    if (n == m_requestedRowCount)
        return;
    m_requestedRowCount = n;
    invalidateSize();
}

double DataGrid::rowHeight() const
{
    // NaN means no height was set, and the row then follows the font: a font height of 15.2 gives
    // 16 + 10 = 26.
    if (!std::isnan(m_rowHeight))
        return m_rowHeight;
    QFontMetricsF fm(styleFont());
    return std::ceil(fm.height()) + 10;
}

void DataGrid::setRowHeight(double h)
{
    // NaN never equals itself, so clearing a height that is already unset needs its own test to
    // count as no change.
    if (h == m_rowHeight || (std::isnan(h) && std::isnan(m_rowHeight)))
        return;
    m_rowHeight = h;
    invalidateSize();
    invalidateDisplayList();
}

double DataGrid::headerHeight() const
{
    return m_header->preferredHeaderHeight();
}

void DataGrid::columnChanged(GridColumn*)
{
    // The renderers stay and just get new labels. Size and layout are invalidated too, because the
    // column's width may be what changed.
    m_labelsInvalid = true;
    invalidateProperties();
    invalidateSize();
    invalidateDisplayList();
    m_header->update();
}

void DataGrid::columnRendererChanged(GridColumn*)
{
    // The cells themselves must be made anew. No new measure is needed, since sizes come from
    // column widths and rowHeight(), not from the renderers.
    m_renderersInvalid = true;
    invalidateProperties();
    invalidateDisplayList();
}

// ---- selection ----

void DataGrid::setSelectedIndex(int row)
{
    commitSelectedIndex(row);
}

// Every selection change ends here. A row outside the current provider becomes -1, so with 5 rows
// an index of 5 clears the selection; rows must therefore be set before the index. Returns whether
// the selection changed, and sends valueCommit just in that case.
bool DataGrid::commitSelectedIndex(int row)
{
    if (row < 0 || row >= rowCount())
        row = -1;
    if (row == m_selectedIndex)
        return false;
    m_selectedIndex = row;
    update();
    FlexEvent commit(FlexEvent::VALUE_COMMIT);
    dispatchEvent(commit);
    return true;
}

void DataGrid::rowPressed(Event& e)
{
    if (!enabled())
        return;
    // The press lands on something inside a cell; its renderer knows the row.
    for (auto* c = dynamic_cast<UIComponent*>(e.target()); c && c != this; c = c->parentComponent()) {
        auto* cell = dynamic_cast<GridItemRenderer*>(c);
        // A renderer may hold a grid of its own, whose cells are renderers too; the parent test
        // passes over those until this grid's cell is reached. A press that meets no such cell
        // leaves the selection as it is.
        if (cell && cell->parentComponent() == this) {
            // selectionChange marks a choice made by pressing. A selection set from code sends
            // valueCommit alone.
            if (commitSelectedIndex(cell->rowIndex())) {
                Event change(QStringLiteral("selectionChange"));
                dispatchEvent(change);
            }
            return;
        }
    }
}

// ---- renderers ----

GridItemRenderer* DataGrid::makeRenderer(const std::shared_ptr<GridColumn>& column)
{
    // Falls back to the default renderer when there is no column, no factory, or the factory
    // yields something other than a grid renderer.
    if (auto* factory = column ? column->itemRenderer().as<ClassFactory>() : nullptr)
        if (auto r = factory->newInstanceOf<GridItemRenderer>())
            return r.release();   // the grid parents it
    return new DefaultGridItemRenderer;
}

// Rows out of view get cells too: 500 rows of 4 columns make 2000 widgets, so the cost grows with
// the data and not with the visible area. The old cells are deleted at once, which leaves pointers
// obtained earlier from rendererAt() dangling.
void DataGrid::rebuildRenderers()
{
    for (auto& row : m_cells)
        for (GridItemRenderer* r : row)
            delete r;
    m_cells.clear();
    const int columns = columnCount();
    const int rows = rowCount();
    m_cells.resize(rows);
    for (int r = 0; r < rows; ++r) {
        const Value item = rowAt(r);
        m_cells[r].reserve(columns);
        for (int c = 0; c < columns; ++c) {
            auto column = columnAt(c);
            GridItemRenderer* cell = makeRenderer(column);
            cell->setRowIndex(r);
            cell->setColumn(column);
            cell->setData(item);
            cell->setLabel(column ? column->itemToLabel(item) : GridColumn::ERROR_TEXT);
            attachChild(cell);
            m_drag->watch(cell);
            m_cells[r].push_back(cell);
        }
    }
    // Cells scrolled under the header or the bars stay beneath them.
    m_header->raise();
    // Each raise() puts its widget above the previous one, so the order matters: lines over header
    // and cells, then the bars over the lines.
    m_lines->raise();
    m_hBar->raise();
    m_vBar->raise();
    m_renderersInvalid = false;
    // The new cells got their labels above, so a pending label refresh is done as well.
    m_labelsInvalid = false;
}

void DataGrid::refreshLabels()
{
    // Relies on the cells matching the lists. That holds because a reported change of rows or
    // columns raises m_renderersInvalid, which commitProperties() serves first.
    for (int r = 0; r < int(m_cells.size()); ++r) {
        const Value item = rowAt(r);
        for (int c = 0; c < int(m_cells[r].size()); ++c) {
            auto column = columnAt(c);
            m_cells[r][c]->setLabel(column ? column->itemToLabel(item) : GridColumn::ERROR_TEXT);
        }
    }
    m_labelsInvalid = false;
}

void DataGrid::commitProperties()
{
    SkinnableComponent::commitProperties();
    if (m_renderersInvalid)
        rebuildRenderers();
    else if (m_labelsInvalid)
        refreshLabels();
}

// ---- size and layout ----

int DataGrid::visibleRowCount() const
{
    // A requested count wins even over the real one: 5 gives room for 5 rows though there are 2.
    // Otherwise a maximum of 10 gives 3 for 3 rows and 10 for 40; with both negative, all rows
    // count.
    if (m_requestedRowCount >= 0)
        return m_requestedRowCount;
    const int rows = rowCount();
    return m_requestedMaxRowCount >= 0 ? std::min(rows, m_requestedMaxRowCount) : rows;
}

// Columns with a width take it first, within their limits, and the others split the rest evenly.
// In a width of 400, one column of 100 and two without a width come to 100, 150 and 150.
void DataGrid::layoutColumns(double width)
{
    const int n = columnCount();
    m_widths.assign(n, 0);
    double fixed = 0;
    int flexible = 0;
    for (int i = 0; i < n; ++i) {
        auto c = columnAt(i);
        if (c && !std::isnan(c->width())) {
            double w = std::max(c->width(), c->minWidth());
            if (!std::isnan(c->maxWidth()))
                w = std::min(w, c->maxWidth());
            m_widths[i] = w;
            fixed += w;
        } else {
            ++flexible;
        }
    }
    if (flexible == 0)
        return;
    const double share = std::max(0.0, width - fixed) / flexible;
    for (int i = 0; i < n; ++i) {
        auto c = columnAt(i);
        if (c && !std::isnan(c->width()))
            continue;
        // A limit on one flexible column does not change the share of the others. If one of those
        // two had a minimum of 200, the total would be 450, and the 50 too many is left to
        // horizontal scrolling. Where the limits conflict, the maximum wins, being applied last.
        double w = std::max(share, c ? c->minWidth() : 20.0);
        if (c && !std::isnan(c->maxWidth()))
            w = std::min(w, c->maxWidth());
        m_widths[i] = w;
    }
}

void DataGrid::measure()
{
    double w = 0;
    for (int i = 0, n = columnCount(); i < n; ++i) {
        auto c = columnAt(i);
        // A column without a width counts as 100 here, whatever share it gets in the layout.
        // Columns of 120 and none ask for 222, with the border.
        w += c && !std::isnan(c->width()) ? c->width() : 100;
    }
    setMeasuredWidth(w + 2);
    // Columns too wide for the grid take the horizontal bar's height beside the rows'.
    const double bar = m_horizontalOverflow ? m_hBar->sizeHint().height() : 0;
    // With a header of 24 and 3 rows of 26, and no bar, this gives 2 + 24 + 78 = 104.
    setMeasuredHeight(2 + headerHeight() + visibleRowCount() * rowHeight() + bar);
    setMeasuredMinWidth(std::min(measuredWidth(), 100.0));
    setMeasuredMinHeight(measuredHeight());
}

double DataGrid::contentWidth() const
{
    double w = 0;
    for (double cw : m_widths)
        w += cw;
    return w;
}

double DataGrid::horizontalScrollPosition() const
{
    return m_hBar->value();
}

double DataGrid::verticalScrollPosition() const
{
    return m_vBar->value();
}

void DataGrid::updateDisplayList(double unscaledWidth, double unscaledHeight)
{
    SkinnableComponent::updateDisplayList(unscaledWidth, unscaledHeight);
    const double inner = std::max(0.0, unscaledWidth - 2);
    const double headerH = headerHeight();
    const double rowH = rowHeight();
    const double available = std::max(0.0, unscaledHeight - 2 - headerH);
    const double contentH = rowCount() * rowH;
    const int barW = m_vBar->sizeHint().width();
    const int barH = m_hBar->sizeHint().height();
    // A bar takes its room from the cells, which may make the other one needed too.
    bool vertical = contentH > available + 0.5;
    // The half pixel of tolerance in these tests keeps fractional sizes from bringing up a bar for
    // a sliver of overflow.
    layoutColumns(inner - (vertical ? barW : 0));
    bool horizontal = contentWidth() > inner - (vertical ? barW : 0) + 0.5;
    // The horizontal bar can be what makes the rows overflow: 195 of rows fit in 200, but not in
    // the 183 left by a bar of 17. The columns are then laid out again in the narrower width.
    if (horizontal && !vertical && contentH > available - barH + 0.5) {
        vertical = true;
        layoutColumns(inner - barW);
        horizontal = contentWidth() > inner - barW + 0.5;
    }
    // measure() adds the bar's height from this flag. Asking for a new measure just when it
    // changes keeps layout and measuring from setting each other off endlessly.
    if (horizontal != m_horizontalOverflow) {
        m_horizontalOverflow = horizontal;
        invalidateSize();
    }
    const double viewW = std::max(0.0, inner - (vertical ? barW : 0));
    const double viewH = std::max(0.0, available - (horizontal ? barH : 0));
    m_cellArea = QRectF(1, 1 + headerH, viewW, viewH);

    auto range = [](QScrollBar* bar, bool on, double content, double view, int step) {
        // Content of 520 in a view of 300 gives a range of 0 to 220. A bar that is off gets 0 to
        // 0, which returns its position to 0. Qt pulls the value into the new range, and that may
        // run placeCells() at once, so the column widths must be settled before this.
        bar->setRange(0, on ? int(std::ceil(content - view)) : 0);
        bar->setPageStep(std::max(1, int(view)));
        bar->setSingleStep(std::max(1, step));
        bar->setVisible(on);
    };
    range(m_hBar, horizontal, contentWidth(), viewW, 20);
    range(m_vBar, vertical, contentH, viewH, int(rowH));
    m_hBar->setGeometry(1, int(std::lround(1 + headerH + viewH)), int(viewW), barH);
    m_vBar->setGeometry(int(std::lround(1 + viewW)), int(std::lround(1 + headerH)), barW, int(viewH));

    m_header->setLayoutBoundsPosition(1, 1);
    // The header takes the full inner width, so it also spans the space above the vertical bar.
    m_header->setLayoutBoundsSize(inner, headerH);
    // Needed even if neither bar moved, since widths and heights may have changed.
    placeCells();
    m_lines->setGeometry(0, 0, int(std::lround(unscaledWidth)), int(std::lround(unscaledHeight)));
    m_lines->update();
    m_header->update();
}

void DataGrid::placeCells()
{
    const double headerH = headerHeight();
    const double rowH = rowHeight();
    const double left = 1 - horizontalScrollPosition();
    // With a header of 24, rows of 26 and a scroll position of 40, top is -15 and row 2 lands at
    // 37.
    const double top = 1 + headerH - verticalScrollPosition();
    for (int r = 0; r < int(m_cells.size()); ++r) {
        double x = left;
        for (int c = 0; c < int(m_cells[r].size()); ++c) {
            // A bar can move after the cells are rebuilt but before the next layout, when there
            // may be more cells than widths; those cells get no width until then.
            const double w = c < int(m_widths.size()) ? m_widths[c] : 0;
            GridItemRenderer* cell = m_cells[r][c];
            cell->setLayoutBoundsPosition(x, top + r * rowH);
            cell->setLayoutBoundsSize(w, rowH);
            x += w;
        }
    }
}

void DataGrid::wheelEvent(QWheelEvent* e)
{
    // A plain wheel turns the rows, or the columns when only they overflow; a sideways
    // wheel or swipe turns the columns.
    const QPoint pixels = e->pixelDelta();
    const QPoint angle = e->angleDelta();
    auto by = [&](QScrollBar* bar, int pixel, int eighths) {
        if (pixel != 0)
            return -pixel;
        // Angles come in eighths of a degree, 120 to a usual wheel notch. With 3 lines per notch
        // and a step of 26, one notch moves 78 pixels. The sign is turned because a positive delta
        // means scrolling back towards the start.
        return -int(std::lround(eighths / 120.0 * QApplication::wheelScrollLines() * bar->singleStep()));
    };
    const int before = m_hBar->value() + m_vBar->value();
    if (angle.y() != 0 || pixels.y() != 0) {
        // updateDisplayList() gives an unneeded bar a maximum of 0, so this tells whether the rows
        // overflow.
        QScrollBar* bar = m_vBar->maximum() > 0 ? m_vBar : m_hBar;
        bar->setValue(bar->value() + by(bar, pixels.y(), angle.y()));
    }
    if (angle.x() != 0 || pixels.x() != 0)
        m_hBar->setValue(m_hBar->value() + by(m_hBar, pixels.x(), angle.x()));
    // At an end, or with nothing to scroll, what holds the grid may scroll instead.
    e->setAccepted(m_hBar->value() + m_vBar->value() != before);
}

void DataGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor bg(QRgb(getStyleColor(QStringLiteral("contentBackgroundColor"))));
    if (getStyle(QStringLiteral("contentBackgroundColor")).isNullish())
        bg = Qt::white;
    p.fillRect(rect(), bg);
    if (m_selectedIndex >= 0 && m_selectedIndex < int(m_cells.size())) {
        const double rowH = rowHeight();
        // Keeps the band of a partly scrolled row out of the header and the bars. Cells lie above
        // it, so a renderer that fills its own background hides it.
        p.setClipRect(m_cellArea);
        p.fillRect(QRectF(1 - horizontalScrollPosition(),
                          1 + headerHeight() + m_selectedIndex * rowH - verticalScrollPosition(), contentWidth(), rowH),
                   QColor(QRgb(getStyleColor(QStringLiteral("selectionColor")))));
    }
}

void DataGrid::styleChanged(const QString& name)
{
    SkinnableComponent::styleChanged(name);
    // A style notice may come before the constructor has made the lines.
    if (m_lines)
        m_lines->update();
}

} // namespace platform
