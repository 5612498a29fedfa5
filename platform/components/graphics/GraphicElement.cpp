/*
 * Draws vector shapes as widgets: rectangles with fills, strokes and rounded corners, and a soft
 * rectangular shadow. paintEvent() sets up opacity and origin and calls the subclass's draw(),
 * going through an offscreen image when a colour offset must be added to the pixels. Fills and
 * strokes are shared objects that are watched while in use, so changing one reaches the elements
 * showing it. Rect::roundedPath() builds the outline for both the rectangle and the shadow, and
 * the shadow then blurs its own image before drawing it.
 */
#include "platform/components/graphics/GraphicElement.h"

#include "platform/components/core/PropertyHelpers.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace platform {

// ---- pixel helpers ----

void applyColorOffset(QImage& image, const ColorOffset& o)
{
    if (o.isZero())
        return;
    QImage::Format original = image.format();
    // The offset has to be added to plain colour values. In a premultiplied image the channels are
    // already scaled by alpha, and adding to them could push them above it.
    if (original != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    auto ch = [](int v) { return std::clamp(v, 0, 255); };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb px = line[x];
            int a = qAlpha(px);
            // A fully transparent pixel has no visible colour to shift.
            if (a == 0)
                continue;
            // Alpha is kept and the colours stop at the limits: red 200 plus 100 gives 255.
            line[x] = qRgba(ch(qRed(px) + o.r), ch(qGreen(px) + o.g), ch(qBlue(px) + o.b), a);
        }
    }
    // Hands the image back in the format the caller passed in.
    if (original != QImage::Format_ARGB32)
        image = image.convertToFormat(original);
}

namespace {
// Averages a row or column with a running sum, so the work per pixel does not grow with the
// radius. A stride of 1 walks along a row, and a stride of one line's pixels walks down a column.
// The caller's tmp buffer is reused between lines to avoid repeated allocation.
void boxBlurLine(QRgb* data, int count, int stride, int radius, std::vector<QRgb>& tmp)
{
    if (radius <= 0 || count <= 1)
        return;
    tmp.resize(size_t(count));
    // The results overwrite data while the window still needs the original pixels behind it, hence
    // the copy.
    for (int i = 0; i < count; ++i)
        tmp[size_t(i)] = data[i * stride];
    // Radius 1 gives a window of 3, so channel values 0, 90, 0 become 30, 30, 30.
    const int window = radius * 2 + 1;
    long sum[4] = {0, 0, 0, 0};
    auto add = [&](QRgb px, int sign) {
        sum[0] += sign * qAlpha(px);
        sum[1] += sign * qRed(px);
        sum[2] += sign * qGreen(px);
        sum[3] += sign * qBlue(px);
    };
    // Positions outside the line count as transparent, which makes the picture fade at the image's
    // edges. The divisor remains the full window there.
    auto at = [&](int i) { return i < 0 || i >= count ? QRgb(0) : tmp[size_t(i)]; };
    for (int i = -radius; i <= radius; ++i)
        add(at(i), 1);
    for (int i = 0; i < count; ++i) {
        data[i * stride] = qRgba(int(sum[1] / window), int(sum[2] / window), int(sum[3] / window), int(sum[0] / window));
        // The sum is centred on i when written; now the leftmost pixel leaves and the next one on
        // the right enters.
        add(at(i - radius), -1);
        add(at(i + radius + 1), 1);
    }
}
} // namespace

// Three box blurs in a row come close to a Gaussian blur. The image is left in premultiplied
// format whenever blurring is requested, whatever format it came in.
void blurImage(QImage& image, double radiusX, double radiusY)
{
    if (radiusX <= 0 && radiusY <= 0)
        return;
    // Averaging premultiplied channels weights colours by their opacity, so transparent neighbours
    // do not bleed their colour in.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The radius is divided over the three passes: 12 gives 4 per pass, reaching 12 pixels in
    // total. Anything under 1.5 rounds to 0 and leaves that axis unblurred.
    const int rx = int(std::lround(radiusX / 3));
    const int ry = int(std::lround(radiusY / 3));
    const int w = image.width(), h = image.height();
    // Fetched after the conversion, which may have replaced the pixel buffer.
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    // Lines are stepped in pixels of four bytes, using the image's real line length and not its
    // width.
    const int stride = int(image.bytesPerLine() / 4);
    std::vector<QRgb> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxBlurLine(bits + y * stride, w, 1, rx, tmp);
        for (int x = 0; x < w; ++x)
            boxBlurLine(bits + x, h, stride, ry, tmp);
    }
}

// ---- GraphicElement ----

const Class& GraphicElement::staticClass()
{
    // No creator function is passed here, unlike for Rect and RectangularDropShadow.
    static const Class c(QStringLiteral("spark.primitives.supportClasses.GraphicElement"), &UIComponent::staticClass());
    return c;
}

const PropertyTable& GraphicElement::staticProperties() { return UIComponent::staticProperties(); }

GraphicElement::GraphicElement(QWidget* parent) : UIComponent(parent)
{
    // Lets the mouse reach whatever lies underneath the drawing.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseEnabled(false);
}

QPainterPath GraphicElement::shapePath() const
{
    QPainterPath p;
    p.addRect(QRectF(0, 0, getWidth(), getHeight()));
    return p;
}

// grab() is not const because it renders the widget, so the cast is needed to offer this as a
// const method.
QImage GraphicElement::renderToImage() const { return const_cast<GraphicElement*>(this)->grab().toImage(); }

void GraphicElement::paintEvent(QPaintEvent*)
{
    if (alpha() <= 0 || isMaskRole())
        return;
    const ColorOffset offset = effectiveColorOffset();
    QPainter p(this);
    p.setOpacity(std::clamp(alpha(), 0.0, 1.0));
    if (offset.isZero()) {
        p.setRenderHint(QPainter::Antialiasing);
        // Moves the painter so that draw() can treat the element's own top left corner as (0, 0),
        // wherever it lies in the widget.
        p.translate(paintOrigin());
        draw(p);
        return;
    }
    // Tinted drawing works on the pixels, as a colour transform does.
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before drawing.
    img.fill(Qt::transparent);
    {
        // The inner painter lives in its own block so that it has finished before the pixels are
        // changed. Opacity is set on the outer painter alone and thus applied once, when the image
        // is drawn.
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.translate(paintOrigin());
        draw(ip);
    }
    applyColorOffset(img, offset);
    p.drawImage(0, 0, img);
}

void GraphicElement::watch(const std::shared_ptr<BindableObject>& o)
{
    if (!o)
        return;
    if (!m_changeListener) {
        // A shared fill can outlive this element and still hold the listener, so the callback
        // checks a weak pointer before using the element.
        QPointer<GraphicElement> self(this);
        m_changeListener = makeListener([self](Event&) {
            if (self)
                self->watchedChanged();
        });
    }
    o->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, m_changeListener, false, 0, true);
}

void GraphicElement::unwatch(const std::shared_ptr<BindableObject>& o)
{
    // Needs the same listener object that watch() registered, which is why it is kept in a member.
    if (o && m_changeListener)
        o->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, m_changeListener);
}

// ---- FilledElement ----

const Class& FilledElement::staticClass()
{
    static const Class c(QStringLiteral("spark.primitives.supportClasses.FilledElement"), &GraphicElement::staticClass());
    return c;
}

const PropertyTable& FilledElement::staticProperties()
{
    using F = FilledElement;
    static const PropertyTable table = [] {
        // Links to the parent's table, which this call builds first if it does not exist yet.
        PropertyTable t(&GraphicElement::staticProperties());
        t.add(propertyOf<F>("fill", PropType::Object, [](const F& f) { return Value(ObjectPtr(f.fill())); },
                            [](F& f, const Value& v) { f.setFill(v.asSharedOf<IFill>()); }));
        t.add(propertyOf<F>("stroke", PropType::Object, [](const F& f) { return Value(ObjectPtr(f.stroke())); },
                            [](F& f, const Value& v) { f.setStroke(v.asSharedOf<IStroke>()); }));
        return t;
    }();
    return table;
}

void FilledElement::setFill(std::shared_ptr<IFill> f)
{
    // Stops listening before the pointer is replaced; otherwise changes to the old fill would
    // still reach this element.
    unwatch(m_fill);
    m_fill = std::move(f);
    watch(m_fill);
    update();
}

void FilledElement::setStroke(std::shared_ptr<IStroke> s)
{
    unwatch(m_stroke);
    m_stroke = std::move(s);
    watch(m_stroke);
    update();
}

QRectF FilledElement::strokeRect() const
{
    // A stroke is centred on its path, so the path moves in by half the weight to keep the outline
    // inside the bounds. Width 100 with weight 4 gives x 2 and width 96; a weight larger than the
    // size gives 0, not a negative width.
    double half = strokeWeight() / 2;
    return QRectF(half, half, std::max(0.0, getWidth() - 2 * half), std::max(0.0, getHeight() - 2 * half));
}

// ---- Rect ----

const Class& Rect::staticClass()
{
    static const Class c(QStringLiteral("spark.primitives.Rect"), &FilledElement::staticClass(), [] { return std::make_unique<Rect>(); });
    return c;
}

const PropertyTable& Rect::staticProperties()
{
    using R = Rect;
    static const PropertyTable table = [] {
        PropertyTable t(&FilledElement::staticProperties());
        auto num = [&t](const char* name, double (R::*g)() const, void (R::*s)(double)) {
            t.add(propertyOf<R>(name, PropType::Number, [g](const R& r) { return (r.*g)(); },
                                [s](R& r, const Value& v) { (r.*s)(v.toNumber()); }));
        };
        num("radiusX", &R::radiusX, &R::setRadiusX);
        num("radiusY", &R::radiusY, &R::setRadiusY);
        num("topLeftRadiusX", &R::topLeftRadiusX, &R::setTopLeftRadiusX);
        num("topLeftRadiusY", &R::topLeftRadiusY, &R::setTopLeftRadiusY);
        num("topRightRadiusX", &R::topRightRadiusX, &R::setTopRightRadiusX);
        num("topRightRadiusY", &R::topRightRadiusY, &R::setTopRightRadiusY);
        num("bottomLeftRadiusX", &R::bottomLeftRadiusX, &R::setBottomLeftRadiusX);
        num("bottomLeftRadiusY", &R::bottomLeftRadiusY, &R::setBottomLeftRadiusY);
        num("bottomRightRadiusX", &R::bottomRightRadiusX, &R::setBottomRightRadiusX);
        num("bottomRightRadiusY", &R::bottomRightRadiusY, &R::setBottomRightRadiusY);
        return t;
    }();
    return table;
}

void Rect::setCorner(double& field, double v)
{
    // NaN means an unset corner and never equals itself, so it needs its own test to avoid a
    // needless repaint.
    if (field == v || (std::isnan(field) && std::isnan(v)))
        return;
    field = v;
    update();
}

QSizeF Rect::cornerRadii(int corner, double width, double height) const
{
    // The order is top left, top right, bottom right, bottom left, and roundedPath() relies on it.
    const double xs[4] = {m_tlX, m_trX, m_brX, m_blX};
    const double ys[4] = {m_tlY, m_trY, m_brY, m_blY};
    double cx = xs[corner & 3], cy = ys[corner & 3];
    // An unset or zero radiusY follows radiusX; the comparison is false for NaN too.
    double baseY = m_radiusY > 0 ? m_radiusY : m_radiusX;
    double rx = std::isnan(cx) ? m_radiusX : cx;
    // The corner's own y comes first, then its own x, then the general radius. A corner with x 4
    // and no y is 4 by 4, even when radiusX is 8.
    double ry = !std::isnan(cy) ? cy : !std::isnan(cx) ? cx : baseY;
    if (std::isnan(rx) || rx < 0)
        rx = 0;
    if (std::isnan(ry) || ry < 0)
        ry = 0;
    // Half the side is the limit so that neighbouring corners cannot overlap: radius 8 on a width
    // of 10 becomes 5.
    return {std::min(rx, width / 2), std::min(ry, height / 2)};
}

std::array<QSizeF, 4> Rect::radiiFor(const QRectF& r) const
{
    return {cornerRadii(0, r.width(), r.height()), cornerRadii(1, r.width(), r.height()),
            cornerRadii(2, r.width(), r.height()), cornerRadii(3, r.width(), r.height())};
}

QPainterPath Rect::roundedPath(const QRectF& r, const std::array<QSizeF, 4>& radii)
{
    QPainterPath path;
    const QSizeF tl = radii[0], tr = radii[1], br = radii[2], bl = radii[3];
    // A size is empty when either dimension is zero, so four such corners give a plain rectangle.
    if (tl.isEmpty() && tr.isEmpty() && br.isEmpty() && bl.isEmpty()) {
        path.addRect(r);
        return path;
    }
    path.moveTo(r.left() + tl.width(), r.top());
    path.lineTo(r.right() - tr.width(), r.top());
    // The arc's box is twice the radii. Qt measures angles counterclockwise from the right, so
    // starting at 90 and sweeping -90 goes clockwise from the top edge to the right edge.
    if (!tr.isEmpty())
        path.arcTo(QRectF(r.right() - 2 * tr.width(), r.top(), 2 * tr.width(), 2 * tr.height()), 90, -90);
    path.lineTo(r.right(), r.bottom() - br.height());
    if (!br.isEmpty())
        path.arcTo(QRectF(r.right() - 2 * br.width(), r.bottom() - 2 * br.height(), 2 * br.width(), 2 * br.height()), 0,
                   -90);
    path.lineTo(r.left() + bl.width(), r.bottom());
    if (!bl.isEmpty())
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl.height(), 2 * bl.width(), 2 * bl.height()), 270, -90);
    if (!tl.isEmpty()) {
        path.lineTo(r.left(), r.top() + tl.height());
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl.width(), 2 * tl.height()), 180, -90);
    }
    path.closeSubpath();
    return path;
}

QPainterPath Rect::shapePath() const
{
    // Uses the full bounds, without the inset that draw() applies for a stroke.
    QRectF r(0, 0, getWidth(), getHeight());
    return roundedPath(r, radiiFor(r));
}

void Rect::draw(QPainter& p) const
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    const QRectF bounds(0, 0, getWidth(), getHeight());
    const QRectF sr = stroke() ? strokeRect() : bounds;
    // Radii are worked out again for the inset rectangle, so their limit fits the path actually
    // drawn.
    const QPainterPath path = roundedPath(sr, radiiFor(sr));
    // The brush gets the same rectangle as the path, so a gradient spans the drawn area.
    if (fill())
        p.fillPath(path, fill()->brush(sr));
    if (stroke() && stroke()->weight() > 0) {
        // Filled as an outline shape: thin pens take a fast path that leaves corners open.
        const QPen pen = stroke()->pen(sr);
        QPainterPathStroker outline;
        outline.setWidth(pen.widthF());
        outline.setJoinStyle(Qt::MiterJoin);
        outline.setCapStyle(Qt::SquareCap);
        // Filling with the pen's brush lets a gradient stroke keep its gradient.
        p.fillPath(outline.createStroke(path), pen.brush());
    }
}

// ---- RectangularDropShadow ----

const Class& RectangularDropShadow::staticClass()
{
    static const Class c(QStringLiteral("spark.components.RectangularDropShadow"), &GraphicElement::staticClass(),
                         [] { return std::make_unique<RectangularDropShadow>(); });
    return c;
}

const PropertyTable& RectangularDropShadow::staticProperties()
{
    using S = RectangularDropShadow;
    static const PropertyTable table = [] {
        PropertyTable t(&GraphicElement::staticProperties());
        auto num = [&t](const char* name, double (S::*g)() const, void (S::*s)(double)) {
            t.add(propertyOf<S>(name, PropType::Number, [g](const S& o) { return (o.*g)(); },
                                [s](S& o, const Value& v) { (o.*s)(v.toNumber()); }));
        };
        num("blurX", &S::blurX, &S::setBlurX);
        num("blurY", &S::blurY, &S::setBlurY);
        // This "alpha" is the shadow's own opacity, separate from the alpha() that paintEvent()
        // applies to the whole element.
        num("alpha", &S::shadowAlpha, &S::setShadowAlpha);
        num("distance", &S::distance, &S::setDistance);
        num("angle", &S::angle, &S::setAngle);
        t.add(propertyOf<S>("color", PropType::Any, [](const S& o) { return o.color(); },
                            [](S& o, const Value& v) { o.setColor(toColor(v)); }));
        num("tlRadius", &S::tlRadius, &S::setTlRadius);
        num("trRadius", &S::trRadius, &S::setTrRadius);
        num("blRadius", &S::blRadius, &S::setBlRadius);
        num("brRadius", &S::brRadius, &S::setBrRadius);
        return t;
    }();
    return table;
}

void RectangularDropShadow::setValue(double& field, double v)
{
    field = v;
    // Blur and distance change overflowMargins(), so the widget's geometry is brought up to date
    // before the repaint.
    updateGeometryFromLayout();
    update();
}

QMargins RectangularDropShadow::overflowMargins() const
{
    // The angle is ignored, leaving enough room in whichever direction the shadow falls. Blurs 4
    // and 8 with distance 3.5 give ceil(11.5) + 1 = 13.
    int m = int(std::ceil(std::max(m_blurX, m_blurY) + std::abs(m_distance))) + 1;
    return {m, m, m, m};
}

void RectangularDropShadow::draw(QPainter& p) const
{
    if (getWidth() <= 0 || getHeight() <= 0 || m_shadowAlpha <= 0)
        return;
    const QPoint origin = paintOrigin();
    // Covers the whole widget, margins included, so the blur has room to spread past the element.
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        double rad = m_angle * M_PI / 180.0;
        // These are widget coordinates: the element's origin plus the shadow's offset, at the
        // element's own size.
        QRectF r(origin.x() + m_distance * std::cos(rad), origin.y() + m_distance * std::sin(rad), getWidth(), getHeight());
        auto clampR = [&](double v) { return QSizeF(std::min(std::max(0.0, v), r.width() / 2), std::min(std::max(0.0, v), r.height() / 2)); };
        QPainterPath path = Rect::roundedPath(r, {clampR(m_tl), clampR(m_tr), clampR(m_br), clampR(m_bl)});
        QColor c = QColor::fromRgb(QRgb(m_color));
        c.setAlphaF(float(std::clamp(m_shadowAlpha, 0.0, 1.0)));
        ip.fillPath(path, c);
    }
    // Runs after the painter's block has ended, since it works on the image's pixels directly.
    blurImage(img, m_blurX, m_blurY);
    // The painter is already moved to the origin; the negative position cancels that, because the
    // image starts at the widget's corner.
    p.drawImage(QPointF(-origin.x(), -origin.y()), img);
}

} // namespace platform
