/*
 * Draws the rows of a list: a base renderer that holds the item, label, index and selected state
 * and paints the background, and a label renderer that adds one line of text. The setters store
 * state and request only the work it needs, a repaint or also a new measurement. Painting runs
 * from back to front: background, then the Group's own painting, then the text and a separator
 * line. Item and label are independent here, so whoever sets the data must set the label as well.
 */
#include "platform/components/lists/ItemRenderer.h"

#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace platform {

namespace {

double styleAlpha(const UIComponent& c, const QString& name)
{
    const double a = c.getStyleNumber(name);
    return std::isnan(a) ? 1.0 : std::clamp(a, 0.0, 1.0);
}

} // namespace

// ---- ItemRenderer ----

const Class& ItemRenderer::staticClass()
{
    static const Class c(QStringLiteral("spark.components.supportClasses.ItemRenderer"), &Group::staticClass(),
                         [] { return std::make_unique<ItemRenderer>(); });
    return c;
}

const PropertyTable& ItemRenderer::staticProperties()
{
    using C = ItemRenderer;
    static const PropertyTable table = [] {
        PropertyTable t(&Group::staticProperties());
        t.add(propertyOf<C>("data", PropType::Any, [](const C& c) { return c.data(); },
                            [](C& c, const Value& v) { c.setData(v); }, true, DATA_CHANGE));
        t.add(propertyOf<C>("label", PropType::String, [](const C& c) { return c.label(); },
                            [](C& c, const Value& v) { c.setLabel(v.toStringOrNull()); }));
        t.add(propertyOf<C>("itemIndex", PropType::Int, [](const C& c) { return c.itemIndex(); },
                            [](C& c, const Value& v) { c.setItemIndex(v.toInt32()); }));
        t.add(propertyOf<C>("selected", PropType::Boolean, [](const C& c) { return c.selected(); },
                            [](C& c, const Value& v) { c.setSelected(v.toBoolean()); }));
        t.add(propertyOf<C>("autoDrawBackground", PropType::Boolean,
                            [](const C& c) { return c.autoDrawBackground(); },
                            [](C& c, const Value& v) { c.setAutoDrawBackground(v.toBoolean()); }));
        return t;
    }();
    return table;
}

ItemRenderer::ItemRenderer(QWidget* parent) : Group(parent) {}

ItemRenderer::~ItemRenderer() = default;

// Requests no repaint, and builds the event only when someone listens. It does not compare values,
// so setting the same item again notifies listeners again.
void ItemRenderer::setData(const Value& data)
{
    m_data = data;
    if (hasEventListener(DATA_CHANGE)) {
        FlexEvent e(DATA_CHANGE);
        dispatchEvent(e);
    }
}

// A new text can change the measured width, so the size is invalidated along with the picture; an
// equal label costs nothing.
void ItemRenderer::setLabel(const QString& label)
{
    if (m_label == label)
        return;
    m_label = label;
    invalidateSize();
    update();
}

void ItemRenderer::setItemIndex(int index) { m_itemIndex = index; }

// Selection affects only the background colour, so a repaint is enough and the layout is left
// alone.
void ItemRenderer::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void ItemRenderer::setAutoDrawBackground(bool v)
{
    m_autoDrawBackground = v;
    update();
}

void ItemRenderer::paintEvent(QPaintEvent* e)
{
    if (m_autoDrawBackground) {
        // The painter lives only inside this block. Qt allows one active painter per widget, so it
        // has to be finished before the base class paints.
        QPainter p(this);
        // The selection colour ignores contentBackgroundAlpha, so a selected row stays visible
        // even when the normal background is fully transparent.
        if (m_selected) {
            p.fillRect(rect(), QColor::fromRgb(effectiveColorOffset().apply(getStyleColor(QStringLiteral("selectionColor")))));
        } else {
            QColor bg = QColor::fromRgb(
                effectiveColorOffset().apply(getStyleColor(QStringLiteral("contentBackgroundColor"))));
            bg.setAlphaF(float(styleAlpha(*this, QStringLiteral("contentBackgroundAlpha"))));
            // With an alpha of 0 nothing is filled, and whatever lies behind the row shows
            // through.
            if (bg.alpha() > 0)
                p.fillRect(rect(), bg);
        }
    }
    Group::paintEvent(e);
}

// ---- LabelItemRenderer ----

const Class& LabelItemRenderer::staticClass()
{
    static const Class c(QStringLiteral("spark.components.LabelItemRenderer"), &ItemRenderer::staticClass(),
                         [] { return std::make_unique<LabelItemRenderer>(); });
    return c;
}

// Adds no properties, so it shares the base table instead of chaining an empty one.
const PropertyTable& LabelItemRenderer::staticProperties() { return ItemRenderer::staticProperties(); }

LabelItemRenderer::LabelItemRenderer(QWidget* parent) : ItemRenderer(parent) {}

void LabelItemRenderer::measure()
{
    QFontMetricsF fm(styleFont());
    // Rounded up because a width even slightly below the text's would make paintEvent() shorten
    // the label: an advance of 57.3 reserves 58, plus padding on both sides.
    setMeasuredWidth(std::ceil(fm.horizontalAdvance(label())) + 2 * PADDING_H);
    setMeasuredHeight(std::ceil(fm.height()) + 2 * PADDING_V);
    // The minimum leaves out the text, so a row may become narrower than its label, which is then
    // cut with an ellipsis.
    setMeasuredMinWidth(2 * PADDING_H);
    setMeasuredMinHeight(measuredHeight());
}

void LabelItemRenderer::paintEvent(QPaintEvent* e)
{
    // The base class must paint first, or its background would cover the text.
    ItemRenderer::paintEvent(e);
    QPainter p(this);
    p.setFont(styleFont());
    p.setPen(QColor::fromRgb(effectiveColorOffset().apply(getStyleColor(QStringLiteral("color")))));
    // The same side padding as in measure(); the two must agree for a label to fit at its measured
    // width.
    const QRectF text = QRectF(rect()).adjusted(PADDING_H, 0, -PADDING_H, 0);
    p.drawText(text, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
               QFontMetricsF(p.font()).elidedText(label(), Qt::ElideRight, text.width()));
    // A faint separator inside the bottom edge, drawn last so that it also lies over the selection
    // colour; in a row 24 high it covers y from 23 to 24.
    p.fillRect(QRectF(0, height() - 1, width(), 1), QColor(0, 0, 0, 40));
}

} // namespace platform
