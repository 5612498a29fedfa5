#pragma once

#include "platform/core/Class.h"
#include "platform/events/Bindable.h"

#include <functional>

namespace platform {

class DataGrid;

// One column of a DataGrid: which field of a row it shows, how that value becomes text,
// its header, its width and the factory of its cell renderers.
class GridColumn : public BindableObject {
public:
    // The text of a cell that has nothing to show.
    static inline const QString ERROR_TEXT = QStringLiteral(" ");

    GridColumn() = default;
    static std::shared_ptr<GridColumn> make(const QString& dataField = {});

    static const Class* staticClass();
    QString className() const override { return QStringLiteral("spark.components.gridClasses.GridColumn"); }
    const PropertyTable& propertyTable() const override;

    QString dataField() const { return m_dataField; }
    void setDataField(const QString& f);
    // The data field when no header text was set.
    QString headerText() const;
    void setHeaderText(const QString& t);
    double width() const { return m_width; }                 // NaN: the grid decides
    void setWidth(double w);
    double minWidth() const { return m_minWidth; }
    void setMinWidth(double w);
    double maxWidth() const { return m_maxWidth; }            // NaN: no maximum
    void setMaxWidth(double w);
    // An object with a format(value) operation (an IFormatter), or null.
    Value formatter() const { return m_formatter; }
    void setFormatter(const Value& f);
    // function(item, column) -> text; takes precedence over dataField and formatter.
    Value labelFunction() const { return m_labelFunction; }
    void setLabelFunction(const Value& f);
    // A ClassFactory of GridItemRenderer instances, or null for the grid's default renderer.
    Value itemRenderer() const { return m_itemRenderer; }
    void setItemRenderer(const Value& f);
    bool sortable() const { return m_sortable; }
    void setSortable(bool on) { assignProperty(QStringLiteral("sortable"), m_sortable, on); }
    bool resizable() const { return m_resizable; }
    void setResizable(bool on) { assignProperty(QStringLiteral("resizable"), m_resizable, on); }

    // The grid that shows the column and its position there (-1 when in none).
    DataGrid* grid() const { return m_grid; }
    int columnIndex() const { return m_columnIndex; }

    // The cell text of a row: the label function's text; else the formatter's text of the
    // row's value under dataField; else that value's text. Nothing to show gives ERROR_TEXT.
    QString itemToLabel(const Value& item) const;

private:
    friend class DataGrid;
    void changed();   // tells the grid to redraw what depends on the column

    QString m_dataField;
    QString m_headerText;   // null: not set
    double m_width = qQNaN();
    double m_minWidth = 20;
    double m_maxWidth = qQNaN();
    Value m_formatter = Value::null();
    Value m_labelFunction = Value::null();
    Value m_itemRenderer = Value::null();
    bool m_sortable = true;
    bool m_resizable = true;
    DataGrid* m_grid = nullptr;
    int m_columnIndex = -1;
};

} // namespace platform
