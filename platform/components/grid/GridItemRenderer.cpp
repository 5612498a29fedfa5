#include "platform/components/grid/GridItemRenderer.h"

#include "platform/components/controls/Label.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/grid/GridColumn.h"

namespace platform {

const Class& GridItemRenderer::staticClass()
{
    static const Class c(QStringLiteral("spark.components.gridClasses.GridItemRenderer"), &Group::staticClass(),
                         [] { return std::make_unique<GridItemRenderer>(); });
    return c;
}

const PropertyTable& GridItemRenderer::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&Group::staticProperties());
        t.add(propertyOf<GridItemRenderer>(
            "data", PropType::Any, [](const GridItemRenderer& r) { return r.data(); },
            [](GridItemRenderer& r, const Value& v) { r.setData(v); }, true, QStringLiteral("dataChange")));
        t.add(propertyOf<GridItemRenderer>(
            "label", PropType::String, [](const GridItemRenderer& r) { return r.label(); },
            [](GridItemRenderer& r, const Value& v) { r.setLabel(v.toString()); }, true));
        t.add(propertyOf<GridItemRenderer>(
            "labelDisplay", PropType::Object,
            [](const GridItemRenderer& r) { return Value(r.labelDisplay()); },
            [](GridItemRenderer& r, const Value& v) { r.setLabelDisplay(v.as<Label>()); }));
        t.add(propertyOf<GridItemRenderer>(
            "rowIndex", PropType::Int, [](const GridItemRenderer& r) { return r.rowIndex(); },
            [](GridItemRenderer& r, const Value& v) { r.setRowIndex(v.toInt32()); }));
        t.add(propertyOf<GridItemRenderer>("column", PropType::Object,
                                           [](const GridItemRenderer& r) { return Value(r.column()); }));
        t.add(propertyOf<GridItemRenderer>("columnIndex", PropType::Int,
                                           [](const GridItemRenderer& r) { return r.columnIndex(); }));
        return t;
    }();
    return table;
}

GridItemRenderer::GridItemRenderer(QWidget* parent) : Group(parent) {}

void GridItemRenderer::setData(const Value& row)
{
    m_data = row;
    dispatchSimpleEvent(QStringLiteral("dataChange"));
}

void GridItemRenderer::setLabel(const QString& text)
{
    const QString old = m_label;
    m_label = text;
    if (m_labelDisplay)
        m_labelDisplay->setText(text);
    if (old != text)
        notifyPropertyChange(QStringLiteral("label"), old, text);
}

void GridItemRenderer::setLabelDisplay(Label* display)
{
    m_labelDisplay = display;
    if (display)
        display->setText(m_label);
}

int GridItemRenderer::columnIndex() const
{
    auto c = column();
    return c ? c->columnIndex() : -1;
}

// ---- DefaultGridItemRenderer ----

const Class& DefaultGridItemRenderer::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.spark.DefaultGridItemRenderer"), &GridItemRenderer::staticClass(),
                         [] { return std::make_unique<DefaultGridItemRenderer>(); });
    return c;
}

const PropertyTable& DefaultGridItemRenderer::staticProperties()
{
    static const PropertyTable table(&GridItemRenderer::staticProperties());
    return table;
}

DefaultGridItemRenderer::DefaultGridItemRenderer(QWidget* parent) : GridItemRenderer(parent)
{
    auto* text = new Label;
    text->setId(QStringLiteral("labelDisplay"));
    text->setStyle(QStringLiteral("left"), Value(5));
    text->setStyle(QStringLiteral("right"), Value(5));
    text->setStyle(QStringLiteral("verticalCenter"), Value(1));
    text->setMaxDisplayedLines(1);
    addElement(text);
    setLabelDisplay(text);
}

} // namespace platform
