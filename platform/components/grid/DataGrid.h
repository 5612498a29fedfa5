#pragma once

#include "platform/components/skins/SkinnableComponent.h"

#include <QRectF>

#include <vector>

class QScrollBar;

namespace platform {

class ArrayList;
class DragScroll;
class GridColumn;
class GridColumnHeaderGroup;
class GridItemRenderer;

// A table of rows (the dataProvider) by columns (GridColumn): a header row, then one
// renderer component per cell, made by the column's itemRenderer factory or the default
// renderer. The grid is as tall as its header and its rows, at most requestedMaxRowCount of
// them. Rows or columns that do not fit its size scroll (the wheel, a press and drag on the
// cells, the scroll bars that then appear); the header scrolls with the columns. It neither
// sorts nor resizes columns.
class DataGrid : public SkinnableComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // An ArrayList of GridColumn.
    Value columns() const { return m_columns; }
    void setColumns(const Value& columns);
    // An ArrayList (or ArrayCollection) of row objects.
    Value dataProvider() const { return m_dataProvider; }
    void setDataProvider(const Value& rows);
    int requestedMaxRowCount() const { return m_requestedMaxRowCount; }
    void setRequestedMaxRowCount(int n);
    int requestedRowCount() const { return m_requestedRowCount; }
    void setRequestedRowCount(int n);
    double rowHeight() const;        // the set height, else one derived from the font
    void setRowHeight(double h);
    bool sortableColumns() const { return m_sortableColumns; }
    void setSortableColumns(bool on) { m_sortableColumns = on; }
    bool resizableColumns() const { return m_resizableColumns; }
    void setResizableColumns(bool on) { m_resizableColumns = on; }
    // The chosen row, -1 for none. A press on a row chooses it ("selectionChange");
    // every change of the chosen row sends "valueCommit".
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int row);
    Value selectedItem() const { return rowAt(m_selectedIndex); }

    int columnCount() const;
    int rowCount() const;
    std::shared_ptr<GridColumn> columnAt(int index) const;
    Value rowAt(int index) const;

    GridColumnHeaderGroup* columnHeaderGroup() const { return m_header; }
    // The renderer that shows a cell, or nullptr.
    GridItemRenderer* rendererAt(int row, int column) const;
    // The column widths and the header height of the last layout.
    const std::vector<double>& columnWidths() const { return m_widths; }
    double headerHeight() const;

    // Scrolling: the bars (shown only when the cells overflow that way) hold the positions.
    QScrollBar* horizontalScrollBar() const { return m_hBar; }
    QScrollBar* verticalScrollBar() const { return m_vBar; }
    double horizontalScrollPosition() const;
    double verticalScrollPosition() const;
    // Where the cells show, in the grid's coordinates: below the header, inside the border
    // and the scroll bars.
    QRectF cellArea() const { return m_cellArea; }

    // Called by the columns.
    void columnChanged(GridColumn* column);
    void columnRendererChanged(GridColumn* column);

protected:
    void createChildren() override;
    void commitProperties() override;
    void measure() override;
    void updateDisplayList(double unscaledWidth, double unscaledHeight) override;
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void styleChanged(const QString& name) override;

private:
    void attachColumns();
    void detachColumns();
    void rebuildRenderers();
    void refreshLabels();
    void layoutColumns(double width);
    double contentWidth() const;
    void placeCells();
    GridItemRenderer* makeRenderer(const std::shared_ptr<GridColumn>& column);
    int visibleRowCount() const;
    bool commitSelectedIndex(int row);
    void rowPressed(Event& e);

    Value m_columns = Value::null();
    Value m_dataProvider = Value::null();
    std::shared_ptr<ArrayList> m_columnList;
    std::shared_ptr<ArrayList> m_rowList;
    Listener m_columnsListener;
    Listener m_rowsListener;
    int m_requestedMaxRowCount = 10;
    int m_requestedRowCount = -1;
    double m_rowHeight = NaN;
    bool m_sortableColumns = true;
    bool m_resizableColumns = true;
    int m_selectedIndex = -1;
    Listener m_pressListener;

    GridColumnHeaderGroup* m_header = nullptr;
    QWidget* m_lines = nullptr;      // the grid lines, drawn over the cells
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    DragScroll* m_drag = nullptr;
    QRectF m_cellArea;
    bool m_horizontalOverflow = false;   // the last layout showed the horizontal bar
    std::vector<std::vector<GridItemRenderer*>> m_cells;   // [row][column]
    std::vector<double> m_widths;
    bool m_renderersInvalid = true;
    bool m_labelsInvalid = false;
};

} // namespace platform
