#pragma once

#include "platform/components/navigation/ViewTransitionBase.h"

namespace platform {

// Pushes the old view out and the new one in along `direction`: "left" moves both views to
// the left, so the new view enters from the right edge.
class SlideViewTransition : public ViewTransitionBase {
public:
    SlideViewTransition() = default;
    static std::shared_ptr<SlideViewTransition> make(const QString& direction = ViewTransitionDirection::LEFT);

    static const Class& staticClass();          // "spark.transitions.SlideViewTransition"
    QString className() const override { return QStringLiteral("spark.transitions.SlideViewTransition"); }
    static const PropertyTable& staticProperties();
    const PropertyTable& propertyTable() const override { return staticProperties(); }

    QString direction() const { return m_direction; }
    void setDirection(const QString& d) { m_direction = d; }

    // Where each picture stands at `progress` (0 to 1) on a stage of `size`.
    QPoint startOffset(const QSize& size, double progress) const;
    QPoint endOffset(const QSize& size, double progress) const;

protected:
    bool hasAnimation() const override { return true; }
    void paintFrame(QPainter& p, const QSize& stage, const QPixmap& start, const QPixmap& end,
                    double progress) const override;

private:
    // The unit vector along which the views move.
    QPoint axis() const;

    QString m_direction = ViewTransitionDirection::LEFT;
};

} // namespace platform
