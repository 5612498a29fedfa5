#pragma once

#include "platform/components/controls/Label.h"
#include "platform/components/layout/GroupBase.h"

namespace platform {

class GridColumn;

// The component that draws one cell of a DataGrid. The grid gives it the row (`data`),
// the row's position, the column and the column's text for the row (`label`), which it
// shows in `labelDisplay` when it has one.
class GridItemRenderer : public Group {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit GridItemRenderer(QWidget* parent = nullptr);

    // Every assignment sends "dataChange", also of the same row.
    Value data() const { return m_data; }
    void setData(const Value& row);
    QString label() const { return m_label; }
    void setLabel(const QString& text);
    Label* labelDisplay() const { return m_labelDisplay; }
    void setLabelDisplay(Label* display);
    int rowIndex() const { return m_rowIndex; }
    void setRowIndex(int row) { m_rowIndex = row; }
    std::shared_ptr<GridColumn> column() const { return m_column.lock(); }
    void setColumn(const std::shared_ptr<GridColumn>& column) { m_column = column; }
    int columnIndex() const;

private:
    Value m_data = Value::null();
    QString m_label;
    QPointer<Label> m_labelDisplay;
    int m_rowIndex = -1;
    std::weak_ptr<GridColumn> m_column;
};

// The renderer of columns that name none: the cell text on one line, in the grid's
// font, colour and alignment, 5 from each side, centred vertically. It draws the text
// itself, with no label inside (a grid has one per cell); a text too wide for the cell ends
// with the ellipsis "…".
class DefaultGridItemRenderer : public GridItemRenderer {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit DefaultGridItemRenderer(QWidget* parent = nullptr);

    // The text as drawn at the renderer's width.
    QString shownText() const;
    // Where it is drawn, in the renderer's coordinates.
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace platform
