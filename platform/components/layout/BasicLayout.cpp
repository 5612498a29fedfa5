/*
 * Measures and places elements that are positioned independently of one another, so they may
 * overlap. In a measuring run each element's constraints and preferred size are turned into the
 * room it needs, and the largest need in each direction becomes the group's measured size. In a
 * placing run each element is sized first and positioned second, because right-aligned and centred
 * positions depend on the size it ended up with.
 */
#include "platform/components/layout/BasicLayout.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/layout/GroupBase.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// NaN is the mark for a constraint or percent that is not set, so 0 counts as a real value.
bool isSet(double v) { return !std::isnan(v); }
double orZero(double v) { return std::isnan(v) ? 0 : v; }
} // namespace

const Class& BasicLayout::staticClass()
{
    static const Class c(QStringLiteral("spark.layouts.BasicLayout"), &LayoutBase::staticClass(),
                         [] { return std::make_unique<BasicLayout>(); });
    return c;
}

const PropertyTable& BasicLayout::propertyTable() const
{
    static const PropertyTable t;
    return t;
}

LayoutResult BasicLayout::run(GroupBase* target, bool place, double width, double height)
{
    LayoutResult r;
    double prefW = 0, prefH = 0, minW = 0, minH = 0;
    double maxX = 0, maxY = 0;
    for (UIComponent* e : layoutElements(target)) {
        const double left = e->constraint(QStringLiteral("left"));
        const double right = e->constraint(QStringLiteral("right"));
        const double top = e->constraint(QStringLiteral("top"));
        const double bottom = e->constraint(QStringLiteral("bottom"));
        const double hCenter = e->constraint(QStringLiteral("horizontalCenter"));
        const double vCenter = e->constraint(QStringLiteral("verticalCenter"));
        const double pw = e->percentWidth();
        const double ph = e->percentHeight();

        if (!place) {
            // The room an element needs besides its own size.
            double extX = isSet(left) && isSet(right) ? left + right
                : isSet(hCenter)                      ? std::abs(hCenter) * 2
                : isSet(left) || isSet(right)         ? orZero(left) + orZero(right)
                                                      : e->getLayoutBoundsX();
            double extY = isSet(top) && isSet(bottom) ? top + bottom
                : isSet(vCenter)                      ? std::abs(vCenter) * 2
                : isSet(top) || isSet(bottom)         ? orZero(top) + orZero(bottom)
                                                      : e->getLayoutBoundsY();
            double ew = e->getPreferredBoundsWidth();
            double eh = e->getPreferredBoundsHeight();
            prefW = std::max(prefW, extX + ew);
            prefH = std::max(prefH, extY + eh);
            // An element stretched by a percent or by two opposite edges can shrink to its own
            // minimum; others count with their preferred size in the group's minimum too.
            bool flexW = isSet(pw) || (isSet(left) && isSet(right));
            bool flexH = isSet(ph) || (isSet(top) && isSet(bottom));
            minW = std::max(minW, extX + (flexW ? e->getMinBoundsWidth() : ew));
            minH = std::max(minH, extY + (flexH ? e->getMinBoundsHeight() : eh));
            continue;
        }

        // These stay NaN when neither a pair of edges nor a percent decides the size; the
        // resulting bounds are read back below.
        double w = NaN, h = NaN;
        if (isSet(left) && isSet(right)) {
            w = width - left - right;
        } else if (isSet(pw)) {
            // A percent applies to what a single edge leaves: 50% of a 200 wide group with left 20
            // gives 90. Percents over 100 count as 100.
            double avail = width - orZero(left) - orZero(right);
            w = std::round(avail * std::min(pw * 0.01, 1.0));
        }
        if (isSet(top) && isSet(bottom)) {
            h = height - top - bottom;
        } else if (isSet(ph)) {
            double avail = height - orZero(top) - orZero(bottom);
            h = std::round(avail * std::min(ph * 0.01, 1.0));
        }
        // The minimum is applied last, so it wins over a smaller maximum.
        if (isSet(w))
            w = std::max(e->getMinBoundsWidth(), std::min(e->getMaxBoundsWidth(), w));
        if (isSet(h))
            h = std::max(e->getMinBoundsHeight(), std::min(e->getMaxBoundsHeight(), h));
        e->setLayoutBoundsSize(w, h);
        const double ew = e->getLayoutBoundsWidth();
        const double eh = e->getLayoutBoundsHeight();

        // The centre constraint goes before left, and left before right. An element with left,
        // right and a centre is therefore stretched by the edges but placed by the centre.
        double x = isSet(hCenter) ? std::round((width - ew) / 2 + hCenter)
            : isSet(left)         ? left
            : isSet(right)        ? width - ew - right
                                  : e->getLayoutBoundsX();
        double y = isSet(vCenter) ? std::round((height - eh) / 2 + vCenter)
            : isSet(top)          ? top
            : isSet(bottom)       ? height - eh - bottom
                                  : e->getLayoutBoundsY();
        e->setLayoutBoundsPosition(x, y);
        maxX = std::max(maxX, x + ew);
        maxY = std::max(maxY, y + eh);
    }
    if (!place) {
        // The preferred size is raised to the minimum, which can be larger when a stretched
        // element's minimum exceeds its preferred size.
        r.measuredWidth = std::ceil(std::max(prefW, minW));
        r.measuredHeight = std::ceil(std::max(prefH, minH));
        r.measuredMinWidth = std::ceil(minW);
        r.measuredMinHeight = std::ceil(minH);
    }
    r.contentWidth = std::ceil(maxX);
    r.contentHeight = std::ceil(maxY);
    return r;
}

} // namespace platform
