/*
 * Turns a list of gradient entries into Qt gradient stops and places them on a line across a
 * rectangle. linearGradientFor() calls gradientStops(), which first has gradientRatios() fill in
 * the unset positions and then adds the colours. Entries may be null at each stage.
 */
#include "platform/components/graphics/GradientEntry.h"

#include "platform/components/graphics/FillProperties.h"

#include <algorithm>
#include <cmath>

namespace platform {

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

QList<double> gradientRatios(const GradientEntries& entries)
{
    const int n = int(entries.size());
    QList<double> r;
    // A null entry still takes a slot as NaN, so the indexes match those of entries.
    for (const auto& e : entries)
        r << (e ? e->ratio() : qQNaN());
    if (n == 0)
        return r;
    if (std::isnan(r[0]))
        r[0] = 0;
    // With a single entry the first rule wins, so its unset ratio is 0.
    if (n > 1 && std::isnan(r[n - 1]))
        r[n - 1] = 1;
    // Each run of unset ratios is spread evenly between the set ones around it.
    for (int i = 1; i < n; ++i) {
        if (!std::isnan(r[i]))
            continue;
        int start = i - 1;
        int end = i;
        // The last ratio is set by now, so the run ends before n and r[end] is valid. For 0, NaN,
        // NaN, 0.9 start is 0 and end is 3, giving 0.3 and 0.6.
        while (end < n && std::isnan(r[end]))
            ++end;
        double lo = r[start], hi = r[end];
        for (int j = start + 1; j < end; ++j)
            r[j] = lo + (hi - lo) * (j - start) / (end - start);
        i = end;
    }
    // Done after the spreading, which uses the ratios as given.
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
        if (!entries[i])
            continue;
        // Ratios never run backwards along the gradient.
        double at = std::max(last, ratios[i]);
        // Ratios 0.6 then 0.4 become stops at 0.6 and 0.6, a hard colour edge.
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
    // For bounds of 100 by 50, rotation 0 has half 50 and runs from (0, 25) to (100, 25); rotation
    // 90 has half 25 and runs from (50, 0) to (50, 50).
    QPointF c = bounds.center();
    QLinearGradient g(c - QPointF(dx * half, dy * half), c + QPointF(dx * half, dy * half));
    g.setStops(gradientStops(entries));
    g.setSpread(QGradient::PadSpread);
    return g;
}

} // namespace platform
