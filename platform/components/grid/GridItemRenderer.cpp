/*
 * Keeps the row, text and column of one grid cell in step with whatever shows them, and paints the
 * text directly in the default variant. The row arrives through setData(), which announces it with
 * an event; the text arrives through setLabel(), which hands it to an attached label or asks for a
 * repaint. When DefaultGridItemRenderer paints, shownText() shortens that label to the cell's
 * width and textRect() says where it goes, so both have to use the same side inset.
 */
#include "platform/components/grid/GridItemRenderer.h"

#include "platform/components/controls/Label.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/grid/GridColumn.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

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
        // Registered without a setter, like columnIndex below: the column is assigned from C++
        // through setColumn().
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
    // Stored before the event goes out, so a listener that reads data() gets the new row.
    m_data = row;
    dispatchSimpleEvent(QStringLiteral("dataChange"));
}

void GridItemRenderer::setLabel(const QString& text)
{
    const QString old = m_label;
    m_label = text;
    // An attached label gets the text even when it is unchanged, which brings it back in step if
    // its own text was altered. Without one, a repaint is needed only for a real change.
    if (m_labelDisplay)
        m_labelDisplay->setText(text);
    else if (old != text)
        update();
    if (old != text)
        notifyPropertyChange(QStringLiteral("label"), old, text);
}

void GridItemRenderer::setLabelDisplay(Label* display)
{
    // The pointer is a QPointer, so it becomes null if the label is deleted. A label attached
    // after setLabel() is given the current text here.
    m_labelDisplay = display;
    if (display)
        display->setText(m_label);
}

int GridItemRenderer::columnIndex() const
{
    // The column is held weakly; the locked copy keeps it alive during the call. The result is -1
    // when no column is set or it is gone.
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

DefaultGridItemRenderer::DefaultGridItemRenderer(QWidget* parent) : GridItemRenderer(parent) {}

namespace {
constexpr double kSideInset = 5;
}

QRect DefaultGridItemRenderer::textRect() const
{
    // As a one-line label 5 from each side, centred one unit below the middle.
    const double lineH = std::ceil(QFontMetricsF(styleFont()).lineSpacing());
    const double top = std::lround((getHeight() - lineH) / 2 + 1);
    return QRectF(kSideInset, top, std::max(0.0, getWidth() - 2 * kSideInset), lineH).toAlignedRect();
}

QString DefaultGridItemRenderer::shownText() const
{
    const QString& text = label();
    const QFontMetricsF fm(styleFont());
    const double width = std::max(0.0, getWidth() - 2 * kSideInset);
    // The half unit of tolerance keeps a text that is only a rounding error too wide from being
    // cut: 90.4 still counts as fitting in 90.
    if (fm.horizontalAdvance(text) <= width + 0.5)
        return text;
    return Label::truncate(text, fm, width);
}

void DefaultGridItemRenderer::paintEvent(QPaintEvent* e)
{
    // The base class paints first, so the text lands on top of it.
    GridItemRenderer::paintEvent(e);
    if (label().isEmpty())
        return;
    const QString align = getStyle(QStringLiteral("textAlign")).toString();
    const Qt::Alignment h = align == QLatin1String("center") ? Qt::AlignHCenter
        : align == QLatin1String("right") || align == QLatin1String("end") ? Qt::AlignRight
                                                                            : Qt::AlignLeft;
    QPainter p(this);
    p.setFont(styleFont());
    // The colour style passes through the colour offset in effect. QColor::fromRgb ignores the
    // alpha bits, so the pen is opaque.
    p.setPen(QColor::fromRgb(QRgb(effectiveColorOffset().apply(getStyleColor(QStringLiteral("color"))))));
    p.drawText(textRect(), int(h | Qt::AlignTop | Qt::TextSingleLine), shownText());
}

} // namespace platform
