/*
 * Turns colours, alphas and gradient entries into the Qt brushes and pens that paint shapes, and
 * publishes the same settings as named properties. A gradient goes through three steps: its ratios
 * are completed, turned into ordered colour stops, and laid on a line fitted to the bounds; the
 * fill wraps the result in a brush, the stroke in a pen. Brushes and pens are built afresh on each
 * call from the current fields, so no cached paint has to be reset after a change. Property writes
 * by name go through the public setters, so they behave like direct calls.
 */
#include "platform/components/Fill.h"

#include "platform/components/PropertyHelpers.h"

#include <QLinearGradient>

#include <cmath>

namespace platform {

namespace {
QColor colorOf(quint32 rgb, double alpha)
{
    QColor c = QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
    // NaN has to be replaced before the clamp: it compares false with both limits and would come
    // through unchanged. It counts as opaque; otherwise 1.5 becomes 1 and -0.2 becomes 0.
    c.setAlphaF(float(std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0)));
    return c;
}

template <class T> void addColorAlpha(PropertyTable& t)
{
    t.add(propertyOf<T>("color", PropType::Any, [](const T& o) { return o.color(); },
                        [](T& o, const Value& v) { o.setColor(toColor(v)); }, true));
    t.add(propertyOf<T>("alpha", PropType::Number, [](const T& o) { return o.alpha(); },
                        [](T& o, const Value& v) { o.setAlpha(v.toNumber()); }, true));
}

template <class T> void addWeight(PropertyTable& t)
{
    t.add(propertyOf<T>("weight", PropType::Number, [](const T& o) { return o.weight(); },
                        [](T& o, const Value& v) { o.setWeight(v.toNumber()); }, true));
}

template <class T> void addGradient(PropertyTable& t)
{
    t.add(propertyOf<T>("rotation", PropType::Number, [](const T& o) { return o.rotation(); },
                        [](T& o, const Value& v) { o.setRotation(v.toNumber()); }, true));
    t.add(propertyOf<T>("entries", PropType::Any,
                        [](const T& o) {
                            // A new array is built on each read, so adding to it leaves the
                            // gradient as it was; the changed list has to be assigned back.
                            ValueList items;
                            for (const auto& e : o.entries())
                                items << Value(e);
                            return Value(Array::make(items));
                        },
                        [](T& o, const Value& v) {
                            // Items that are not gradient entries are dropped, and a value that is
                            // no Array leaves the list empty, which clears the entries.
                            GradientEntries list;
                            if (auto* a = v.as<Array>())
                                for (const Value& item : a->items)
                                    if (auto e = item.asSharedOf<GradientEntry>())
                                        list << e;
                            o.setEntries(list);
                        },
                        true));
}
} // namespace

// ---- SolidColor ----

const Class& SolidColor::staticClass()
{
    // Built on the first call and shared from then on. The factory passes no arguments, so the
    // class must keep its default constructor.
    static const Class c(QStringLiteral("mx.graphics.SolidColor"), nullptr, [] { return std::make_unique<SolidColor>(); });
    return c;
}
QString SolidColor::className() const { return staticClass().name(); }
const PropertyTable& SolidColor::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        addColorAlpha<SolidColor>(t);
        return t;
    }();
    return t;
}
QBrush SolidColor::brush(const QRectF&) const { return QBrush(colorOf(color(), m_alpha)); }

// ---- GradientEntry ----

const Class& GradientEntry::staticClass()
{
    static const Class c(QStringLiteral("mx.graphics.GradientEntry"), nullptr, [] { return std::make_unique<GradientEntry>(); });
    return c;
}
QString GradientEntry::className() const { return staticClass().name(); }
const PropertyTable& GradientEntry::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        addColorAlpha<GradientEntry>(t);
        t.add(propertyOf<GradientEntry>("ratio", PropType::Number, [](const GradientEntry& o) { return o.ratio(); },
                                        [](GradientEntry& o, const Value& v) { o.setRatio(v.toNumber()); }, true));
        return t;
    }();
    return t;
}

// The result holds one ratio per entry, null ones included, so gradientStops() can read both lists
// with the same index. Three entries without ratios give 0, 0.5 and 1; a single one gives 0.
QList<double> gradientRatios(const GradientEntries& entries)
{
    const int n = int(entries.size());
    QList<double> r;
    for (const auto& e : entries)
        r << (e ? e->ratio() : qQNaN());
    if (n == 0)
        return r;
    if (std::isnan(r[0]))
        r[0] = 0;
    // This has to happen before the loop below, whose inner scan counts on a set ratio at the end
    // of the list.
    if (n > 1 && std::isnan(r[n - 1]))
        r[n - 1] = 1;
    // Each run of unset ratios is spread evenly between the set ones around it.
    for (int i = 1; i < n; ++i) {
        if (!std::isnan(r[i]))
            continue;
        // The ratio before i is set at this point: it is the first one, one the loop has passed as
        // set, or the end of an earlier run.
        int start = i - 1;
        int end = i;
        while (end < n && std::isnan(r[end]))
            ++end;
        // With 0, unset, unset, 0.6 the run has start 0 and end 3, so the steps are a third of 0.6
        // and the gaps become 0.2 and 0.4.
        double lo = r[start], hi = r[end];
        for (int j = start + 1; j < end; ++j)
            r[j] = lo + (hi - lo) * (j - start) / (end - start);
        // The ratio at end is known to be set, so the loop's own increment may step past it.
        i = end;
    }
    // Limiting comes after the spreading, so a ratio out of range still pulls its neighbours: 0,
    // unset, 2 becomes 0, 1, 2 and then 0, 1, 1.
    for (double& v : r)
        v = std::clamp(v, 0.0, 1.0);
    return r;
}

QGradientStops gradientStops(const GradientEntries& entries)
{
    QGradientStops stops;
    const QList<double> ratios = gradientRatios(entries);
    double last = 0;
    for (int i = 0; i < entries.size(); ++i) {
        // A null entry gives no stop, although it has taken part in the spacing of the others.
        if (!entries[i])
            continue;
        // Ratios never run backwards along the gradient.
        double at = std::max(last, ratios[i]);
        // Ratios 0.5 and then 0.2 both end up at 0.5, which keeps the stops in the ascending order
        // QGradient expects.
        last = at;
        stops.append({at, colorOf(entries[i]->color(), entries[i]->alpha())});
    }
    return stops;
}

QLinearGradient linearGradientFor(const QRectF& bounds, double rotation, const GradientEntries& entries)
{
    double rad = rotation * M_PI / 180.0;
    double dx = std::cos(rad), dy = std::sin(rad);
    // The gradient spans the bounds along its direction, through their centre.
    double half = (std::abs(bounds.width() * dx) + std::abs(bounds.height() * dy)) / 2;
    QPointF c = bounds.center();
    // For bounds 200 wide and 100 high at 90 degrees, half is 50 and the line runs from the middle
    // of the top edge to the middle of the bottom edge. At 45 degrees half is about 106, which
    // puts two opposite corners exactly at the ends of the gradient.
    QLinearGradient g(c - QPointF(dx * half, dy * half), c + QPointF(dx * half, dy * half));
    g.setStops(gradientStops(entries));
    // Paint that falls outside the two ends keeps the colour of the nearer end.
    g.setSpread(QGradient::PadSpread);
    return g;
}

// ---- LinearGradient ----

std::shared_ptr<LinearGradient> LinearGradient::make(const GradientEntries& entries, double rotation)
{
    // The setters are used because setEntries() also starts listening to the entries.
    auto g = std::make_shared<LinearGradient>();
    g->setEntries(entries);
    g->setRotation(rotation);
    return g;
}

const Class& LinearGradient::staticClass()
{
    static const Class c(QStringLiteral("mx.graphics.LinearGradient"), nullptr, [] { return std::make_unique<LinearGradient>(); });
    return c;
}
QString LinearGradient::className() const { return staticClass().name(); }
const PropertyTable& LinearGradient::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        addGradient<LinearGradient>(t);
        return t;
    }();
    return t;
}
// The gradient's end points are in the coordinates of the bounds, so a brush fits only the
// rectangle it was made for; ask for a new one when the shape moves or is resized.
QBrush LinearGradient::brush(const QRectF& bounds) const
{
    return QBrush(linearGradientFor(bounds, m_rotation, m_entries));
}

// ---- SolidColorStroke ----

const Class& SolidColorStroke::staticClass()
{
    static const Class c(QStringLiteral("mx.graphics.SolidColorStroke"), nullptr, [] { return std::make_unique<SolidColorStroke>(); });
    return c;
}
QString SolidColorStroke::className() const { return staticClass().name(); }
const PropertyTable& SolidColorStroke::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        addColorAlpha<SolidColorStroke>(t);
        addWeight<SolidColorStroke>(t);
        return t;
    }();
    return t;
}
QPen SolidColorStroke::pen(const QRectF&) const
{
    // With a weight of 0 Qt draws a cosmetic pen, one pixel wide at any scale, not an invisible
    // one.
    QPen p(colorOf(color(), m_alpha), m_weight);
    // Qt's default join is a bevel, which would cut off the corners of a rectangle.
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

// ---- LinearGradientStroke ----

std::shared_ptr<LinearGradientStroke> LinearGradientStroke::make(const GradientEntries& entries, double rotation,
                                                                 double weight)
{
    auto s = std::make_shared<LinearGradientStroke>();
    s->setEntries(entries);
    s->setRotation(rotation);
    s->setWeight(weight);
    return s;
}

const Class& LinearGradientStroke::staticClass()
{
    static const Class c(QStringLiteral("mx.graphics.LinearGradientStroke"), nullptr,
                         [] { return std::make_unique<LinearGradientStroke>(); });
    return c;
}
QString LinearGradientStroke::className() const { return staticClass().name(); }
const PropertyTable& LinearGradientStroke::propertyTable() const
{
    static const PropertyTable t = [] {
        PropertyTable t;
        addGradient<LinearGradientStroke>(t);
        addWeight<LinearGradientStroke>(t);
        return t;
    }();
    return t;
}
QPen LinearGradientStroke::pen(const QRectF& bounds) const
{
    // The bounds decide only where the gradient runs; the width of the line comes from the weight
    // alone.
    QPen p(QBrush(linearGradientFor(bounds, m_rotation, m_entries)), m_weight);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

} // namespace platform
