#pragma once

#include "platform/components/graphics/GraphicElement.h"

namespace platform {

// A straight line from (xFrom, yFrom) to (xTo, yTo), drawn with its stroke and stretched
// to the size it is given. Its bounds hold the stroke's weight as well, so a horizontal rule
// of weight 1 with a percent width takes one row of pixels in a vertical layout.
class Line : public GraphicElement {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Line(QWidget* parent = nullptr);
    double xFrom() const { return m_x1; }
    void setXFrom(double v) { setEnd(m_x1, v); }
    double yFrom() const { return m_y1; }
    void setYFrom(double v) { setEnd(m_y1, v); }
    double xTo() const { return m_x2; }
    void setXTo(double v) { setEnd(m_x2, v); }
    double yTo() const { return m_y2; }
    void setYTo(double v) { setEnd(m_y2, v); }
    std::shared_ptr<IStroke> stroke() const { return m_stroke; }
    void setStroke(std::shared_ptr<IStroke> s);

protected:
    void measure() override;
    void draw(QPainter& p) const override;
    // A new stroke weight changes the line's size.
    void watchedChanged() override { reshape(); }

private:
    void setEnd(double& field, double v);
    void reshape();
    double strokeExtent() const { return m_stroke ? m_stroke->weight() : 0; }

    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    std::shared_ptr<IStroke> m_stroke;
};

} // namespace platform
