/*
 * Draws a framed panel around a group and lends that group components that belong elsewhere.
 * setContent remembers each item's widget parent before moving it in and uses that record to send
 * it back when it is dropped from the list. Measuring and layout reserve the same FRAME margin
 * that painting fills with the border.
 */
#include "platform/components/popups/Callout.h"

#include "platform/components/layout/GroupBase.h"
#include "platform/components/layout/LayoutBase.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

const Class& Callout::staticClass()
{
    static const Class c(QStringLiteral("spark.components.Callout"), &UIComponent::staticClass(),
                         [] { return std::make_unique<Callout>(); });
    return c;
}

const PropertyTable& Callout::staticProperties() { return UIComponent::staticProperties(); }

Callout::Callout(QWidget* parent) : UIComponent(parent)
{
    m_contentGroup = new Group(this);
    m_contentGroup->setId(QStringLiteral("contentGroup"));
}

Callout::~Callout()
{
    // Borrowed content goes home before the group goes.
    setContent({});
}

void Callout::setLayout(std::shared_ptr<LayoutBase> layout)
{
    // A null layout is ignored and the group keeps the one it has.
    if (layout)
        m_contentGroup->setLayout(std::move(layout));
}

QList<UIComponent*> Callout::content() const
{
    QList<UIComponent*> out;
    // Items are held by guarded pointers, so those destroyed elsewhere drop out here.
    for (const auto& p : m_items)
        if (p)
            out.append(p.data());
    return out;
}

void Callout::setContent(const QList<UIComponent*>& items)
{
    for (UIComponent* c : content()) {
        // Items that stay in the list are left in the group, and their recorded home stays valid.
        if (items.contains(c))
            continue;
        m_contentGroup->removeElement(c);
        QPointer<QWidget> home = m_homes.take(c);
        if (home) {
            reparentComponent(c, home.data());
        } else {
            // The home is gone, so nobody is left to take the item back; it is detached and
            // deleted.
            c->setParent(nullptr);
            c->deleteLater();
        }
    }
    m_items.clear();
    for (UIComponent* c : items) {
        if (!c)
            continue;
        if (m_contentGroup->getElementIndex(c) < 0) {
            // Recorded before addElement changes the parent. An item already in the group skips
            // this, or the group would be noted as its home.
            m_homes.insert(c, c->parentWidget());
            const bool visible = c->isComponentVisible();
            m_contentGroup->addElement(c);
            // Puts the item's own visibility back if joining the group changed it.
            if (c->isComponentVisible() != visible)
                c->setVisible(visible);
        }
        m_items.append(c);
    }
    invalidateSize();
    invalidateDisplayList();
}

void Callout::measure()
{
    // Content of 100x60 measures 108x68, and the minimum of 8x8 is the bare frame.
    setMeasuredWidth(m_contentGroup->getPreferredBoundsWidth() + 2 * FRAME);
    setMeasuredHeight(m_contentGroup->getPreferredBoundsHeight() + 2 * FRAME);
    setMeasuredMinWidth(2 * FRAME);
    setMeasuredMinHeight(2 * FRAME);
}

void Callout::updateDisplayList(double w, double h)
{
    // Clamped at zero for panels smaller than the frame itself.
    m_contentGroup->setLayoutBoundsSize(std::max(0.0, w - 2 * FRAME), std::max(0.0, h - 2 * FRAME));
    m_contentGroup->setLayoutBoundsPosition(FRAME, FRAME);
}

void Callout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorOffset off = effectiveColorOffset();
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CORNER, CORNER);
    p.fillPath(frame, QColor(0x48, 0x48, 0x48));
    QPainterPath inside;
    // Covers the area given to the group, so the first fill remains as a rim 4 wide. Only this
    // inner fill takes the colour offset.
    inside.addRoundedRect(QRectF(rect()).adjusted(FRAME, FRAME, -FRAME, -FRAME), CORNER / 2, CORNER / 2);
    p.fillPath(inside, QColor::fromRgb(off.apply(getStyleColor(QStringLiteral("contentBackgroundColor")))));
}

} // namespace platform
