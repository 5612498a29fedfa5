#pragma once

#include "platform/components/core/UIComponent.h"
#include "platform/components/graphics/IFill.h"
#include "platform/components/graphics/IStroke.h"

#include <QPainterPath>

class QPainter;

namespace platform {

// A drawing of skins and renderers: a mouse-transparent widget that paints itself with
// QPainter. Under a chrome-coloured skin its pixels are shifted by the colour offsets in
// force, channel by channel, clamped to 0..255.
class GraphicElement : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit GraphicElement(QWidget* parent = nullptr);

    // The shape in layout coordinates (0, 0, width, height); masks use it.
    virtual QPainterPath shapePath() const;
    // Where the layout origin lies inside the widget (past the overflow margins).
    QPoint paintOrigin() const { QMargins m = overflowMargins(); return {m.left(), m.top()}; }
    // Renders the element as it shows on screen, into an image of the widget's size.
    QImage renderToImage() const;

protected:
    // Draws in layout coordinates; the painter's origin is the layout origin.
    virtual void draw(QPainter& p) const = 0;
    bool paintsOwnAlpha() const override { return true; }
    void paintEvent(QPaintEvent* e) override;
    // Follow the changes of a fill or stroke this element uses: each calls watchedChanged().
    void watch(const std::shared_ptr<BindableObject>& o);
    void unwatch(const std::shared_ptr<BindableObject>& o);
    // Repaints; an element whose size depends on what it watches measures again too.
    virtual void watchedChanged() { update(); }

private:
    Listener m_changeListener;
};

// A shape with a fill and a stroke.
class FilledElement : public GraphicElement {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit FilledElement(QWidget* parent = nullptr) : GraphicElement(parent) {}
    std::shared_ptr<IFill> fill() const { return m_fill; }
    void setFill(std::shared_ptr<IFill> f);
    std::shared_ptr<IStroke> stroke() const { return m_stroke; }
    void setStroke(std::shared_ptr<IStroke> s);
    double strokeWeight() const { return m_stroke ? m_stroke->weight() : 0; }

protected:
    // The rectangle the outline is drawn on: the bounds inset by half the stroke weight.
    QRectF strokeRect() const;

private:
    std::shared_ptr<IFill> m_fill;
    std::shared_ptr<IStroke> m_stroke;
};

// A rectangle with rounded corners: radiusX/radiusY for every corner, or per corner; a
// corner without a vertical radius uses its horizontal one; each radius is limited to half
// the width (horizontal) or half the height (vertical).
class Rect : public FilledElement {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Rect(QWidget* parent = nullptr) : FilledElement(parent) {}
    QPainterPath shapePath() const override;

    double radiusX() const { return m_radiusX; }
    void setRadiusX(double v) { setCorner(m_radiusX, v); }
    double radiusY() const { return m_radiusY; }
    void setRadiusY(double v) { setCorner(m_radiusY, v); }
    double topLeftRadiusX() const { return m_tlX; }
    void setTopLeftRadiusX(double v) { setCorner(m_tlX, v); }
    double topLeftRadiusY() const { return m_tlY; }
    void setTopLeftRadiusY(double v) { setCorner(m_tlY, v); }
    double topRightRadiusX() const { return m_trX; }
    void setTopRightRadiusX(double v) { setCorner(m_trX, v); }
    double topRightRadiusY() const { return m_trY; }
    void setTopRightRadiusY(double v) { setCorner(m_trY, v); }
    double bottomLeftRadiusX() const { return m_blX; }
    void setBottomLeftRadiusX(double v) { setCorner(m_blX, v); }
    double bottomLeftRadiusY() const { return m_blY; }
    void setBottomLeftRadiusY(double v) { setCorner(m_blY, v); }
    double bottomRightRadiusX() const { return m_brX; }
    void setBottomRightRadiusX(double v) { setCorner(m_brX, v); }
    double bottomRightRadiusY() const { return m_brY; }
    void setBottomRightRadiusY(double v) { setCorner(m_brY, v); }

    // The radii in force for a corner (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left)
    // on a rectangle of the given size.
    QSizeF cornerRadii(int corner, double width, double height) const;
    static QPainterPath roundedPath(const QRectF& r, const std::array<QSizeF, 4>& radii);

protected:
    void draw(QPainter& p) const override;

private:
    void setCorner(double& field, double v);
    std::array<QSizeF, 4> radiiFor(const QRectF& r) const;
    double m_radiusX = 0, m_radiusY = 0;
    double m_tlX = NaN, m_tlY = NaN, m_trX = NaN, m_trY = NaN, m_blX = NaN, m_blY = NaN, m_brX = NaN, m_brY = NaN;
};

// A blurred rounded-rectangle shadow, cheaper than a filter.
class RectangularDropShadow : public GraphicElement {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit RectangularDropShadow(QWidget* parent = nullptr) : GraphicElement(parent) {}
    double blurX() const { return m_blurX; }
    void setBlurX(double v) { setValue(m_blurX, v); }
    double blurY() const { return m_blurY; }
    void setBlurY(double v) { setValue(m_blurY, v); }
    double shadowAlpha() const { return m_shadowAlpha; }
    void setShadowAlpha(double v) { setValue(m_shadowAlpha, v); }
    double distance() const { return m_distance; }
    void setDistance(double v) { setValue(m_distance, v); }
    double angle() const { return m_angle; }
    void setAngle(double v) { setValue(m_angle, v); }
    quint32 color() const { return m_color; }
    void setColor(quint32 c) { m_color = c & 0xFFFFFF; update(); }
    double tlRadius() const { return m_tl; }
    void setTlRadius(double v) { setValue(m_tl, v); }
    double trRadius() const { return m_tr; }
    void setTrRadius(double v) { setValue(m_tr, v); }
    double blRadius() const { return m_bl; }
    void setBlRadius(double v) { setValue(m_bl, v); }
    double brRadius() const { return m_br; }
    void setBrRadius(double v) { setValue(m_br, v); }

protected:
    QMargins overflowMargins() const override;
    void draw(QPainter& p) const override;

private:
    void setValue(double& field, double v);
    double m_blurX = 4, m_blurY = 4, m_shadowAlpha = 0.4, m_distance = 4, m_angle = 45;
    quint32 m_color = 0;
    double m_tl = 0, m_tr = 0, m_bl = 0, m_br = 0;
};

// Blurs an ARGB image in place: three box passes, close to a Gaussian.
void blurImage(QImage& image, double radiusX, double radiusY);
// Shifts every pixel's colour channels by the offsets, clamped to 0..255 (alpha unchanged).
void applyColorOffset(QImage& image, const ColorOffset& offset);

} // namespace platform
