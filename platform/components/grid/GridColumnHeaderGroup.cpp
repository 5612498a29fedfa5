/*
 * Paints the header row of a grid and reports where each column's header lies. It keeps no
 * geometry of its own: column count, texts, widths and scroll position are read from the grid at
 * each call, so positions follow the grid's last layout. Painting and headerBounds() share the
 * same arithmetic. Without a grid it has no columns and paints only its background and bottom
 * line.
 */
#include "platform/components/grid/GridColumnHeaderGroup.h"

#include "platform/components/controls/ToggleButton.h"
#include "platform/components/grid/DataGrid.h"
#include "platform/components/grid/GridColumn.h"

#include <QFontMetricsF>
#include <QPainter>

namespace platform {

const Class& GridColumnHeaderGroup::staticClass()
{
    static const Class c(QStringLiteral("spark.components.GridColumnHeaderGroup"), &UIComponent::staticClass(),
                         [] { return std::make_unique<GridColumnHeaderGroup>(); });
    return c;
}

const PropertyTable& GridColumnHeaderGroup::staticProperties()
{
    static const PropertyTable table(&UIComponent::staticProperties());
    return table;
}

GridColumnHeaderGroup::GridColumnHeaderGroup(DataGrid* grid) : UIComponent(nullptr), m_grid(grid)
{
    setId(QStringLiteral("columnHeaderGroup"));
}

int GridColumnHeaderGroup::columnCount() const
{
    return m_grid ? m_grid->columnCount() : 0;
}

QString GridColumnHeaderGroup::headerTextAt(int column) const
{
    auto c = m_grid ? m_grid->columnAt(column) : nullptr;
    return c ? c->headerText() : QString();
}

QRectF GridColumnHeaderGroup::headerBounds(int column) const
{
    // m_grid is a QPointer, so it also reads as null once the grid has been destroyed.
    if (!m_grid)
        return {};
    const auto& widths = m_grid->columnWidths();
    // The header scrolls with the columns.
    double x = -m_grid->horizontalScrollPosition();
    // Sums the widths to the left of the column. With widths 100, 80, 50 and a scroll position of
    // 30, column 1 starts at -30 + 100 = 70 and is 80 wide. An index outside the widths falls
    // through to an empty rectangle.
    for (int i = 0; i < int(widths.size()); ++i) {
        if (i == column)
            return QRectF(x, 0, widths[i], getHeight());
        x += widths[i];
    }
    return {};
}

double GridColumnHeaderGroup::preferredHeaderHeight() const
{
    QFontMetricsF fm(styleFont());
    // Rounded up to whole pixels before the 12 of padding: a font height of 14.2 gives 15 + 12 =
    // 27.
    return std::ceil(fm.height()) + 12;
}

void GridColumnHeaderGroup::measure()
{
    setMeasuredHeight(preferredHeaderHeight());
    // The minimum equals the measured height, so it must be read after that has been set.
    setMeasuredMinHeight(measuredHeight());
    double w = 0;
    if (m_grid)
        for (double cw : m_grid->columnWidths())
            w += cw;
    setMeasuredWidth(w);
}

void GridColumnHeaderGroup::styleChanged(const QString& name)
{
    UIComponent::styleChanged(name);
    // The header's height is part of the grid's, so a style change here, such as a larger font,
    // has to make the grid measure again.
    if (m_grid)
        m_grid->invalidateSize();
}

void GridColumnHeaderGroup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF all = rect();
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xE6, 0xE6, 0xE6));
    p.fillRect(all, g);

    p.setFont(styleFont());
    const QColor text = ToggleButtonBase::textColorFor(*this);
    const QString align = getStyle(QStringLiteral("textAlign")).toString();
    Qt::Alignment h = Qt::AlignLeft;
    if (align == QLatin1String("center") || align == QLatin1String("justify"))
        h = Qt::AlignHCenter;
    else if (align == QLatin1String("right") || align == QLatin1String("end"))
        h = Qt::AlignRight;

    for (int i = 0, n = columnCount(); i < n; ++i) {
        const QRectF r = headerBounds(i);
        // Skips columns of zero width and those the last layout has no width for yet.
        if (r.isEmpty())
            continue;
        p.setPen(text);
        p.drawText(r.adjusted(5, 0, -5, 0), int(h | Qt::AlignVCenter | Qt::TextSingleLine), headerTextAt(i));
        // A separator follows each column but the last. It sits half a pixel inside the right
        // edge, so a header ending at 150 gets its line at 149.5, the centre of its last pixel
        // column.
        if (i + 1 < n) {
            p.setPen(QColor(0x69, 0x69, 0x69, 110));
            p.drawLine(QPointF(r.right() - 0.5, 3), QPointF(r.right() - 0.5, all.height() - 3));
        }
    }
    p.setPen(QColor(0x69, 0x69, 0x69));
    p.drawLine(QPointF(0, all.height() - 0.5), QPointF(all.width(), all.height() - 0.5));
}

} // namespace platform
