/*
 * Measures and places the children of a group, either by constraints to its edges and centre or
 * one after another in a row or column. Both phases go through run(): with place false it only
 * works out preferred and minimum sizes, with place true it sizes and moves the elements within
 * the given space and reports how far they reach. measure() and updateDisplayList() call it and
 * copy the result to the target. Elements are sized before they are positioned, because their
 * actual size is read back first.
 */
#include "platform/components/LayoutBase.h"

#include "platform/components/GroupBase.h"
#include "platform/components/PropertyHelpers.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// NaN marks a constraint, percent or size that is not set. It is unequal even to itself, so a
// comparison with == could not find it.
bool isSet(double v) { return !std::isnan(v); }
double orZero(double v) { return std::isnan(v) ? 0 : v; }

// Both phases take their elements from here, so they agree on which ones count. Index order is
// kept, as it is the order along a row or column. Null elements and those outside the layout are
// skipped and cause no gap.
QList<UIComponent*> layoutElements(GroupBase* target)
{
    QList<UIComponent*> out;
    for (int i = 0; i < target->numElements(); ++i) {
        UIComponent* e = target->getElementAt(i);
        if (e && e->includeInLayout())
            out << e;
    }
    return out;
}
} // namespace

// ---- LayoutBase ----

const Class& LayoutBase::staticClass()
{
    // No factory is passed here, unlike for the layouts that derive from it.
    static const Class c(QStringLiteral("spark.layouts.supportClasses.LayoutBase"));
    return c;
}

// The two fields are set together because invalidateTarget() acts only when both are non-null.
void LayoutBase::setTarget(GroupBase* t)
{
    m_target = t;
    m_targetQ = t;
}

// A changed setting can alter the measured size as well as the positions, so both are invalidated.
// Without a target this does nothing.
void LayoutBase::invalidateTarget()
{
    if (m_target && m_targetQ) {
        m_target->invalidateSize();
        m_target->invalidateDisplayList();
    }
}

void LayoutBase::measure()
{
    GroupBase* t = target();
    if (!t)
        return;
    // No size has been decided in this phase, so NaN is passed; run() does not read width and
    // height while place is false.
    LayoutResult r = run(t, false, NaN, NaN);
    t->setMeasuredWidth(r.measuredWidth);
    t->setMeasuredHeight(r.measuredHeight);
    t->setMeasuredMinWidth(r.measuredMinWidth);
    t->setMeasuredMinHeight(r.measuredMinHeight);
}

void LayoutBase::updateDisplayList(double width, double height)
{
    GroupBase* t = target();
    if (!t)
        return;
    LayoutResult r = run(t, true, width, height);
    // The content size can exceed the given width and height when the elements do not fit.
    t->setContentSize(r.contentWidth, r.contentHeight);
}

// Shares space by percent while keeping each share within its limits. Percents refer to
// totalSpace; space is what is really left for the shares. With both at 300 and two shares of 50
// percent, each gets 150. If the first has a minimum of 200, it takes 200 and the second gets the
// remaining 100. If instead the first has a maximum of 100, the second still gets 150, its half of
// the total, and 50 stays unused.
void distributeByPercent(double totalSpace, double space, double totalPercent, std::vector<FlexShare*>& shares)
{
    // The first "live" pointers are shares still to be worked out; those behind them are fixed at
    // a limit.
    size_t live = shares.size();
    bool done = false;
    while (!done && live > 0) {
        done = true;
        // Percents that add up to less than 100 leave the rest of the space unused; that
        // unused part is what a limit can still draw on.
        double unused = space - totalSpace * totalPercent / 100;
        if (unused > 0)
            space -= unused;
        else
            unused = 0;
        // The guard avoids a division by zero when the remaining shares all have 0 percent.
        double perPercent = totalPercent > 0 ? space / totalPercent : 0;
        for (size_t i = 0; i < live; ++i) {
            FlexShare* s = shares[i];
            double size = s->percent * perPercent;
            // The minimum is tested first, so it also catches the negative sizes that arise when
            // space is below zero.
            double limit = size < s->min ? s->min : size > s->max ? s->max : NaN;
            if (isSet(limit)) {
                s->size = limit;
                // Moves the fixed share out of the live part. Only the pointers change places, so
                // the caller's own list of shares keeps its order.
                std::swap(shares[i], shares[live - 1]);
                --live;
                totalPercent -= s->percent;
                // A limit that fits into the unused part leaves space as it is; otherwise just the
                // excess is taken from space.
                if (unused >= limit) {
                    unused -= limit;
                } else {
                    space -= limit - unused;
                    unused = 0;
                }
                // A fixed share changes what one percent is worth, so sizes already set in this
                // pass are stale and the pass starts again. Each restart removes one live share,
                // so the loop ends.
                done = false;
                break;
            }
            s->size = size;
        }
    }
}

// ---- BasicLayout ----

const Class& BasicLayout::staticClass()
{
    static const Class c(QStringLiteral("spark.layouts.BasicLayout"), &LayoutBase::staticClass(),
                         [] { return std::make_unique<BasicLayout>(); });
    return c;
}

// The table is empty because this layout takes its settings from the elements' constraints and
// percents.
const PropertyTable& BasicLayout::propertyTable() const
{
    static const PropertyTable t;
    return t;
}

// Elements do not affect one another here: each is placed by its own constraints and may overlap
// others. The measured size is therefore the largest need on each axis, not a sum.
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
            // An offset from the centre counts twice, since moving an element by 10 needs 10 more
            // on both sides to keep the centre in place. A height of 50 with verticalCenter 10
            // needs 70, where the element then lies from 20 to 70.
            double extY = isSet(top) && isSet(bottom) ? top + bottom
                : isSet(vCenter)                      ? std::abs(vCenter) * 2
                : isSet(top) || isSet(bottom)         ? orZero(top) + orZero(bottom)
                                                      : e->getLayoutBoundsY();
            double ew = e->getPreferredBoundsWidth();
            double eh = e->getPreferredBoundsHeight();
            prefW = std::max(prefW, extX + ew);
            prefH = std::max(prefH, extY + eh);
            // A size that follows the container can shrink, so only the element's minimum counts
            // towards the group's minimum; otherwise its preferred size does.
            bool flexW = isSet(pw) || (isSet(left) && isSet(right));
            bool flexH = isSet(ph) || (isSet(top) && isSet(bottom));
            minW = std::max(minW, extX + (flexW ? e->getMinBoundsWidth() : ew));
            minH = std::max(minH, extY + (flexH ? e->getMinBoundsHeight() : eh));
            continue;
        }

        // These stay NaN on an axis where neither a pair of constraints nor a percent dictates the
        // size.
        double w = NaN, h = NaN;
        if (isSet(left) && isSet(right)) {
            // Two opposite constraints win over a percent: width 200 with left 10 and right 20
            // gives 170.
            w = width - left - right;
        } else if (isSet(pw)) {
            // The percent applies to what a single constraint leaves: 50 percent of width 200 with
            // left 10 is 95. Percents above 100 count as 100.
            double avail = width - orZero(left) - orZero(right);
            w = std::round(avail * std::min(pw * 0.01, 1.0));
        }
        if (isSet(top) && isSet(bottom)) {
            h = height - top - bottom;
        } else if (isSet(ph)) {
            double avail = height - orZero(top) - orZero(bottom);
            h = std::round(avail * std::min(ph * 0.01, 1.0));
        }
        // The minimum is applied last, so it wins over both the maximum and the space available.
        if (isSet(w))
            w = std::max(e->getMinBoundsWidth(), std::min(e->getMaxBoundsWidth(), w));
        if (isSet(h))
            h = std::max(e->getMinBoundsHeight(), std::min(e->getMaxBoundsHeight(), h));
        e->setLayoutBoundsSize(w, h);
        // Read back after setting, because the element's real size is needed for right, bottom and
        // centre placing, also where NaN was passed.
        const double ew = e->getLayoutBoundsWidth();
        const double eh = e->getLayoutBoundsHeight();

        // For the position the centre wins over left, and left over right. In width 200 an element
        // 50 wide goes to 85 with horizontalCenter 10 and to 140 with right 10. Without any of
        // them it keeps its own x.
        double x = isSet(hCenter) ? std::round((width - ew) / 2 + hCenter)
            : isSet(left)         ? left
            : isSet(right)        ? width - ew - right
                                  : e->getLayoutBoundsX();
        double y = isSet(vCenter) ? std::round((height - eh) / 2 + vCenter)
            : isSet(top)          ? top
            : isSet(bottom)       ? height - eh - bottom
                                  : e->getLayoutBoundsY();
        e->setLayoutBoundsPosition(x, y);
        // Extents are counted from 0, so parts to the left of or above the origin do not enlarge
        // the content.
        maxX = std::max(maxX, x + ew);
        maxY = std::max(maxY, y + eh);
    }
    if (!place) {
        // An element's minimum may exceed its preferred size, so the larger of the two is
        // reported. Rounding up keeps fractions from being cut off.
        r.measuredWidth = std::ceil(std::max(prefW, minW));
        r.measuredHeight = std::ceil(std::max(prefH, minH));
        r.measuredMinWidth = std::ceil(minW);
        r.measuredMinHeight = std::ceil(minH);
    }
    r.contentWidth = std::ceil(maxX);
    r.contentHeight = std::ceil(maxY);
    return r;
}

// ---- VerticalLayout / HorizontalLayout ----

const Class& VerticalLayout::staticClass()
{
    static const Class c(QStringLiteral("spark.layouts.VerticalLayout"), &LayoutBase::staticClass(),
                         [] { return std::make_unique<VerticalLayout>(); });
    return c;
}

const Class& HorizontalLayout::staticClass()
{
    static const Class c(QStringLiteral("spark.layouts.HorizontalLayout"), &LayoutBase::staticClass(),
                         [] { return std::make_unique<HorizontalLayout>(); });
    return c;
}

// One table serves both rows and columns, as the settings all live in LinearLayout.
const PropertyTable& LinearLayout::propertyTable() const
{
    using L = LinearLayout;
    static const PropertyTable table = [] {
        PropertyTable t;
        // The accessor pointers are captured by value because the stored functions outlive this
        // helper; the table is captured by reference, as it is used only while being filled.
        auto num = [&t](const char* name, double (L::*g)() const, void (L::*s)(double)) {
            t.add(propertyOf<L>(name, PropType::Number, [g](const L& l) { return (l.*g)(); },
                                [s](L& l, const Value& v) { (l.*s)(v.toNumber()); }, true));
        };
        num("gap", &L::gap, &L::setGap);
        num("paddingTop", &L::paddingTop, &L::setPaddingTop);
        num("paddingBottom", &L::paddingBottom, &L::setPaddingBottom);
        num("paddingLeft", &L::paddingLeft, &L::setPaddingLeft);
        num("paddingRight", &L::paddingRight, &L::setPaddingRight);
        t.add(propertyOf<L>("horizontalAlign", PropType::String, [](const L& l) { return l.horizontalAlign(); },
                            [](L& l, const Value& v) { l.setHorizontalAlign(v.toString()); }, true));
        t.add(propertyOf<L>("verticalAlign", PropType::String, [](const L& l) { return l.verticalAlign(); },
                            [](L& l, const Value& v) { l.setVerticalAlign(v.toString()); }, true));
        return t;
    }();
    return table;
}

namespace {
// The two axes of a row or a column: "major" runs along the elements, "minor" across.
struct Axes {
    // Decides which of width and height is the major one, so that run() needs a single set of
    // formulas for rows and columns.
    bool vertical;
    double prefMajor(const UIComponent* e) const { return vertical ? e->getPreferredBoundsHeight() : e->getPreferredBoundsWidth(); }
    double prefMinor(const UIComponent* e) const { return vertical ? e->getPreferredBoundsWidth() : e->getPreferredBoundsHeight(); }
    double minMajor(const UIComponent* e) const { return vertical ? e->getMinBoundsHeight() : e->getMinBoundsWidth(); }
    double minMinor(const UIComponent* e) const { return vertical ? e->getMinBoundsWidth() : e->getMinBoundsHeight(); }
    double maxMajor(const UIComponent* e) const { return vertical ? e->getMaxBoundsHeight() : e->getMaxBoundsWidth(); }
    double maxMinor(const UIComponent* e) const { return vertical ? e->getMaxBoundsWidth() : e->getMaxBoundsHeight(); }
    double percentMajor(const UIComponent* e) const { return vertical ? e->percentHeight() : e->percentWidth(); }
    double percentMinor(const UIComponent* e) const { return vertical ? e->percentWidth() : e->percentHeight(); }
    double sizeMajor(const UIComponent* e) const { return vertical ? e->getLayoutBoundsHeight() : e->getLayoutBoundsWidth(); }
    double sizeMinor(const UIComponent* e) const { return vertical ? e->getLayoutBoundsWidth() : e->getLayoutBoundsHeight(); }
    void setSize(UIComponent* e, double major, double minor) const
    {
        // The layout setters take width first, so a column has to pass its minor size before its
        // major one.
        vertical ? e->setLayoutBoundsSize(minor, major) : e->setLayoutBoundsSize(major, minor);
    }
    void setPosition(UIComponent* e, double major, double minor) const
    {
        vertical ? e->setLayoutBoundsPosition(minor, major) : e->setLayoutBoundsPosition(major, minor);
    }
};

// The share of the free space that goes before an element. Words of both axes are accepted;
// others, such as "left", "top" and "justify", give 0.
double alignFactor(const QString& a)
{
    if (a == QLatin1String("center") || a == QLatin1String("middle"))
        return 0.5;
    if (a == QLatin1String("right") || a == QLatin1String("bottom"))
        return 1;
    return 0;
}
} // namespace

// Places elements one after another. Those without a percent are sized first, the percent ones
// share the rest, and only then are positions given out, as they depend on all sizes and on the
// space left over.
LayoutResult LinearLayout::run(GroupBase* target, bool place, double width, double height)
{
    const Axes ax{m_vertical};
    const double padMajorStart = m_vertical ? m_paddingTop : m_paddingLeft;
    const double padMajor = m_vertical ? m_paddingTop + m_paddingBottom : m_paddingLeft + m_paddingRight;
    const double padMinorStart = m_vertical ? m_paddingLeft : m_paddingTop;
    const double padMinor = m_vertical ? m_paddingLeft + m_paddingRight : m_paddingTop + m_paddingBottom;
    const QString& majorAlign = m_vertical ? m_verticalAlign : m_horizontalAlign;
    const QString& minorAlign = m_vertical ? m_horizontalAlign : m_verticalAlign;
    const bool justify = minorAlign == QLatin1String("justify");
    const bool contentJustify = minorAlign == QLatin1String("contentJustify");

    const QList<UIComponent*> elements = layoutElements(target);
    // Without the test an empty list would count as minus one gap.
    const double gaps = elements.size() > 1 ? m_gap * (elements.size() - 1) : 0;

    // What the elements ask for.
    double prefMajorSum = 0, minMajorSum = 0, prefMinorMax = 0, minMinorMax = 0;
    for (const UIComponent* e : elements) {
        double pm = ax.prefMajor(e);
        prefMajorSum += pm;
        // An element with a percent can shrink to its minimum; one without keeps its preferred
        // size.
        minMajorSum += isSet(ax.percentMajor(e)) ? ax.minMajor(e) : pm;
        double pn = ax.prefMinor(e);
        prefMinorMax = std::max(prefMinorMax, pn);
        // With "justify" an element follows the container and may shrink to its minimum.
        // "contentJustify" does not count here, because it never goes below the largest preferred
        // size.
        bool flexMinor = isSet(ax.percentMinor(e)) || justify;
        minMinorMax = std::max(minMinorMax, flexMinor ? ax.minMinor(e) : pn);
    }

    LayoutResult r;
    if (!place) {
        // Two elements 100 and 50 high in a column with gap 6 and padding 10 at both ends measure
        // 100 + 50 + 6 + 20 = 176.
        double major = prefMajorSum + gaps + padMajor;
        double minMajor = minMajorSum + gaps + padMajor;
        double minor = prefMinorMax + padMinor;
        double minMinor = minMinorMax + padMinor;
        r.measuredWidth = std::ceil(m_vertical ? minor : major);
        r.measuredHeight = std::ceil(m_vertical ? major : minor);
        r.measuredMinWidth = std::ceil(m_vertical ? minMinor : minMajor);
        r.measuredMinHeight = std::ceil(m_vertical ? minMajor : minMinor);
        return r;
    }

    // Padding larger than the container leaves no room rather than a negative size.
    const double targetMajor = std::max(0.0, (m_vertical ? height : width) - padMajor);
    const double targetMinor = std::max(0.0, (m_vertical ? width : height) - padMinor);
    // With "contentJustify" all elements become as large as the largest one prefers, even if that
    // overflows the container.
    const double restrictedMinor = contentJustify ? std::max(targetMinor, prefMinorMax) : targetMinor;

    // The size across the row or column, or NaN when neither an alignment nor a percent sets it.
    auto minorSizeOf = [&](const UIComponent* e) {
        if (justify || contentJustify)
            return restrictedMinor;
        double p = ax.percentMinor(e);
        if (!isSet(p))
            return NaN;
        double s = std::min(std::round(p * 0.01 * targetMinor), targetMinor);
        s = std::max(ax.minMinor(e), std::min(ax.maxMinor(e), s));
        // The available room has the last word here, even over the element's own minimum.
        return std::min(s, targetMinor);
    };

    // Fixed-size elements first; the percent ones share what is left.
    double space = targetMajor;
    std::vector<FlexShare> shares;
    std::vector<UIComponent*> flexElements;
    double totalPercent = 0;
    for (UIComponent* e : elements) {
        double p = ax.percentMajor(e);
        if (isSet(p)) {
            totalPercent += p;
            shares.push_back({p, ax.minMajor(e), ax.maxMajor(e)});
            flexElements.push_back(e);
        } else {
            ax.setSize(e, NaN, minorSizeOf(e));
            // Rounded up, so the percent elements share only what is left beyond the last started
            // pixel.
            space -= std::ceil(ax.sizeMajor(e));
        }
    }
    // Gaps are taken off before sharing; otherwise elements of 100 percent would push the row past
    // its end by the gaps.
    space -= gaps;
    if (totalPercent > 0) {
        std::vector<FlexShare*> ptrs;
        // Pointers are taken only after the list is complete, as growing the vector would move its
        // elements.
        for (FlexShare& s : shares)
            ptrs.push_back(&s);
        // In a column 300 high with gap 10, one element of 90 and two of 50 percent, the space is
        // 300 - 90 - 20 = 190 and each percent element gets 95. The local space is not changed by
        // the call.
        distributeByPercent(targetMajor, space, totalPercent, ptrs);
        // Whole pixels, carrying the rounding over so the sizes still add up.
        double carry = 0;
        // Three shares of 33.33 become 33, 34 and 33: the carry is 0.33 after the first and -0.33
        // after the second.
        for (size_t i = 0; i < shares.size(); ++i) {
            double size = std::round(shares[i].size + carry);
            carry += shares[i].size - size;
            ax.setSize(flexElements[i], size, minorSizeOf(flexElements[i]));
            // What remains after this loop is free space, which the alignment below uses.
            space -= size;
        }
    }

    // Free space of 50 with "center" or "middle" moves the first element by 25. When the elements
    // overflow, they start at the padding whatever the alignment, so the first one stays in view.
    double pos = padMajorStart + (space > 0 ? std::round(space * alignFactor(majorAlign)) : 0);
    double maxMinorExtent = 0;
    for (UIComponent* e : elements) {
        // Justified elements fill the room and start at the padding. Others are shifted by their
        // alignment, and one larger than the room is shifted backwards: 140 in 100, centred, gives
        // -20.
        double minorPos = padMinorStart;
        if (!justify && !contentJustify)
            minorPos += std::round((targetMinor - ax.sizeMinor(e)) * alignFactor(minorAlign));
        ax.setPosition(e, pos, minorPos);
        maxMinorExtent = std::max(maxMinorExtent, minorPos + ax.sizeMinor(e));
        // The size read back is used, so an element that took another size than asked for does not
        // overlap the next.
        pos += ax.sizeMajor(e) + m_gap;
    }
    // After the loop pos lies one gap beyond the last element; that gap is removed and the end
    // padding added. An empty list has only its padding.
    double majorExtent = elements.isEmpty() ? padMajor : pos - m_gap + (padMajor - padMajorStart);
    double minorExtent = maxMinorExtent + (padMinor - padMinorStart);
    r.contentWidth = std::ceil(m_vertical ? minorExtent : majorExtent);
    r.contentHeight = std::ceil(m_vertical ? majorExtent : minorExtent);
    return r;
}

} // namespace platform
