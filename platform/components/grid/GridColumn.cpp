/*
 * Holds the settings of one grid column and turns a row into the text of its cell. Most setters go
 * through assignProperty and, when that reports a change, call changed(), which passes the column
 * to its grid; a new item renderer takes a separate path to the grid. A column that is in no grid
 * just stores its values. itemToLabel() reads the same settings each time it is called and caches
 * nothing.
 */
#include "platform/components/grid/GridColumn.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/grid/DataGrid.h"
#include "platform/formatters/IFormatter.h"

namespace platform {

std::shared_ptr<GridColumn> GridColumn::make(const QString& dataField)
{
    auto c = std::make_shared<GridColumn>();
    // Written straight to the member, so building a column goes through neither assignProperty nor
    // changed().
    c->m_dataField = dataField;
    return c;
}

const Class* GridColumn::staticClass()
{
    static const Class c(QStringLiteral("spark.components.gridClasses.GridColumn"), nullptr,
                         [] { return std::make_unique<GridColumn>(); });
    return &c;
}

const PropertyTable& GridColumn::propertyTable() const
{
    static const PropertyTable table = [] {
        PropertyTable t;
        t.prop("dataField", PropType::String, &GridColumn::dataField, &GridColumn::setDataField, true);
        t.prop("headerText", PropType::String, &GridColumn::headerText, &GridColumn::setHeaderText, true);
        t.prop("width", PropType::Number, &GridColumn::width, &GridColumn::setWidth, true);
        t.prop("minWidth", PropType::Number, &GridColumn::minWidth, &GridColumn::setMinWidth, true);
        t.prop("maxWidth", PropType::Number, &GridColumn::maxWidth, &GridColumn::setMaxWidth, true);
        t.add(propertyOf<GridColumn>(
            "formatter", PropType::Any, [](const GridColumn& c) { return c.formatter(); },
            [](GridColumn& c, const Value& v) { c.setFormatter(v); }, true));
        t.add(propertyOf<GridColumn>(
            "labelFunction", PropType::Any, [](const GridColumn& c) { return c.labelFunction(); },
            [](GridColumn& c, const Value& v) { c.setLabelFunction(v); }, true));
        t.add(propertyOf<GridColumn>(
            "itemRenderer", PropType::Any, [](const GridColumn& c) { return c.itemRenderer(); },
            [](GridColumn& c, const Value& v) { c.setItemRenderer(v); }, true));
        t.prop("sortable", PropType::Boolean, &GridColumn::sortable, &GridColumn::setSortable, true);
        t.prop("resizable", PropType::Boolean, &GridColumn::resizable, &GridColumn::setResizable, true);
        // Given a getter but no setter: the index describes the column's place in a grid and is
        // not set through the table.
        t.add(propertyOf<GridColumn>("columnIndex", PropType::Int,
                                     [](const GridColumn& c) { return c.columnIndex(); }));
        return t;
    }();
    return table;
}

void GridColumn::setDataField(const QString& f)
{
    // Taken before the assignment, because headerText() falls back to the data field and would
    // already give the new name afterwards.
    const QString oldHeader = headerText();
    if (assignProperty(QStringLiteral("dataField"), m_dataField, f)) {
        // With no header text set, changing the field from "a" to "b" also changes the header from
        // "a" to "b", so headerText needs its own event. A header that was set hides the field,
        // and then nothing is sent for it.
        if (m_headerText.isNull() && hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
            notifyChange(QStringLiteral("headerText"), oldHeader, headerText());
        changed();
    }
}

QString GridColumn::headerText() const
{
    // Tests for null, not for empty: a non-null empty string counts as a set header and shows
    // blank.
    return m_headerText.isNull() ? m_dataField : m_headerText;
}

void GridColumn::setHeaderText(const QString& t)
{
    if (assignProperty(QStringLiteral("headerText"), m_headerText, t))
        changed();
}

void GridColumn::setWidth(double w)
{
    if (assignProperty(QStringLiteral("width"), m_width, w))
        changed();
}

void GridColumn::setMinWidth(double w)
{
    if (assignProperty(QStringLiteral("minWidth"), m_minWidth, w))
        changed();
}

void GridColumn::setMaxWidth(double w)
{
    if (assignProperty(QStringLiteral("maxWidth"), m_maxWidth, w))
        changed();
}

void GridColumn::setFormatter(const Value& f)
{
    // Undefined is stored as null, so "no formatter" has a single form; the label function and
    // item renderer do the same.
    if (assignProperty(QStringLiteral("formatter"), m_formatter, f.isUndefined() ? Value::null() : f))
        changed();
}

void GridColumn::setLabelFunction(const Value& f)
{
    if (assignProperty(QStringLiteral("labelFunction"), m_labelFunction, f.isUndefined() ? Value::null() : f))
        changed();
}

void GridColumn::setItemRenderer(const Value& f)
{
    if (assignProperty(QStringLiteral("itemRenderer"), m_itemRenderer, f.isUndefined() ? Value::null() : f)) {
        // Does not use changed(): the grid has a separate entry point for a column whose renderer
        // factory was replaced.
        if (m_grid)
            m_grid->columnRendererChanged(this);
    }
}

void GridColumn::changed()
{
    if (m_grid)
        m_grid->columnChanged(this);
}

QString GridColumn::itemToLabel(const Value& item) const
{
    if (m_labelFunction.isFunction()) {
        // The column passes itself as the second argument, so one function can serve several
        // columns. The cast is there because this method is const.
        const Value text = m_labelFunction.call(Value::null(), {item, const_cast<GridColumn*>(this)->selfValue()});
        // Only a null or undefined result becomes ERROR_TEXT; an empty string from the function is
        // kept.
        return text.isNullish() ? ERROR_TEXT : text.toString();
    }
    const Object* row = item.asObject();
    if (!row || m_dataField.isEmpty())
        return ERROR_TEXT;
    const Value value = row->get(m_dataField);
    if (value.isNullish())
        return ERROR_TEXT;
    // The cast gives null when there is no formatter or the object is not an IFormatter, and the
    // value's own text is used instead.
    if (const auto* f = dynamic_cast<const IFormatter*>(m_formatter.asObject())) {
        const QString text = f->format(value);
        return text.isNull() ? ERROR_TEXT : text;
    }
    return value.toString();
}

} // namespace platform
