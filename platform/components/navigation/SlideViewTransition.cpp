/*
 * Slides two pictures across a stage together, one leaving while the other enters. The direction
 * becomes a unit vector, from which startOffset and endOffset work out positions about one stage
 * length apart, and paintFrame draws both pictures there.
 */
#include "platform/components/navigation/SlideViewTransition.h"

#include <QPainter>

namespace platform {

std::shared_ptr<SlideViewTransition> SlideViewTransition::make(const QString& direction)
{
    auto t = std::make_shared<SlideViewTransition>();
    t->setDirection(direction);
    return t;
}

const Class& SlideViewTransition::staticClass()
{
    static const Class c(QStringLiteral("spark.transitions.SlideViewTransition"), &ViewTransitionBase::staticClass(),
                         [] { return std::make_unique<SlideViewTransition>(); });
    return c;
}

const PropertyTable& SlideViewTransition::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&ViewTransitionBase::staticProperties());
        t.prop("direction", PropType::String, &SlideViewTransition::direction, &SlideViewTransition::setDirection);
        return t;
    }();
    return table;
}

QPoint SlideViewTransition::axis() const
{
    if (m_direction == ViewTransitionDirection::RIGHT)
        return {1, 0};
    if (m_direction == ViewTransitionDirection::UP)
        return {0, -1};
    if (m_direction == ViewTransitionDirection::DOWN)
        return {0, 1};
    return {-1, 0};   // left, and anything unknown
}

// Moving left on a stage 400 wide, a progress of 0.25 puts the old picture at -100 and, through
// endOffset, the new one at 300. Fractions are cut toward zero.
QPoint SlideViewTransition::startOffset(const QSize& size, double progress) const
{
    const QPoint a = axis();
    return {int(a.x() * size.width() * progress), int(a.y() * size.height() * progress)};
}

QPoint SlideViewTransition::endOffset(const QSize& size, double progress) const
{
    // The sign is reversed because the new picture starts on the side opposite to the movement; at
    // progress 1 it rests at the origin.
    const QPoint a = axis();
    return {int(-a.x() * size.width() * (1 - progress)), int(-a.y() * size.height() * (1 - progress))};
}

void SlideViewTransition::paintFrame(QPainter& p, const QSize& stage, const QPixmap& start, const QPixmap& end,
                                     double progress) const
{
    // Without an old picture the new one slides in alone.
    if (!start.isNull())
        p.drawPixmap(startOffset(stage, progress), start);
    p.drawPixmap(endOffset(stage, progress), end);
}

} // namespace platform
