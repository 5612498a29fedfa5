/*
 * Lays out elements one after another in a row or a column, with one routine for both directions.
 * Axes translates between width and height and the major and minor directions, so run() is written
 * once. A measuring run adds up what the elements ask for and returns before touching them. A
 * placing run sizes the fixed elements first, lets distributeByPercent() divide the remainder
 * among the percent ones, and then positions everything from the sizes the elements actually took.
 */
#include "platform/components/layout/LinearLayout.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/layout/GroupBase.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
bool isSet(double v) { return !std::isnan(v); }
} // namespace

// Divides the space in proportion to the percents while respecting each share's minimum and
// maximum. As soon as one share breaks a limit it is fixed there and taken out, and the others are
// worked out again, so each repeat has one share fewer. The pointer list is reordered on the way,
// but the shares themselves stay where the caller has them.
void distributeByPercent(double totalSpace, double space, double totalPercent, std::vector<FlexShare*>& shares)
{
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
        // Percents adding up to more than 100 are scaled down to fit: 100 and 100 in a space of
        // 300 give 1.5 per percent, so 150 each.
        double perPercent = totalPercent > 0 ? space / totalPercent : 0;
        for (size_t i = 0; i < live; ++i) {
            FlexShare* s = shares[i];
            double size = s->percent * perPercent;
            double limit = size < s->min ? s->min : size > s->max ? s->max : NaN;
            if (isSet(limit)) {
                s->size = limit;
                // The fixed share trades places with the last live one and drops out of the range.
                // Sizes already given to others in this pass are overwritten by the next.
                std::swap(shares[i], shares[live - 1]);
                --live;
                totalPercent -= s->percent;
                // A limit is paid from the unused part first. With 25 and 25 percent of 200, 100
                // is unused and each would get 50; if the first has a minimum of 80, the unused
                // part covers it and the second still gets 50.
                if (unused >= limit) {
                    unused -= limit;
                } else {
                    space -= limit - unused;
                    unused = 0;
                }
                done = false;
                break;
            }
            s->size = size;
        }
    }
}

const PropertyTable& LinearLayout::propertyTable() const
{
    using L = LinearLayout;
    static const PropertyTable table = [] {
        PropertyTable t;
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
        vertical ? e->setLayoutBoundsSize(minor, major) : e->setLayoutBoundsSize(major, minor);
    }
    void setPosition(UIComponent* e, double major, double minor) const
    {
        vertical ? e->setLayoutBoundsPosition(minor, major) : e->setLayoutBoundsPosition(major, minor);
    }
};

// Gives the part of the free space that goes in front of the content. Any other name, including
// "left", "top" and "justify", gives 0.
double alignFactor(const QString& a)
{
    if (a == QLatin1String("center") || a == QLatin1String("middle"))
        return 0.5;
    if (a == QLatin1String("right") || a == QLatin1String("bottom"))
        return 1;
    return 0;
}
} // namespace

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
    // Gaps lie only between elements: three elements with a gap of 6 need 12.
    const double gaps = elements.size() > 1 ? m_gap * (elements.size() - 1) : 0;

    // What the elements ask for.
    double prefMajorSum = 0, minMajorSum = 0, prefMinorMax = 0, minMinorMax = 0;
    for (const UIComponent* e : elements) {
        double pm = ax.prefMajor(e);
        prefMajorSum += pm;
        // Only elements with a percent can give way along the major axis, so the others count with
        // their preferred size in the minimum as well.
        minMajorSum += isSet(ax.percentMajor(e)) ? ax.minMajor(e) : pm;
        double pn = ax.prefMinor(e);
        prefMinorMax = std::max(prefMinorMax, pn);
        bool flexMinor = isSet(ax.percentMinor(e)) || justify;
        minMinorMax = std::max(minMinorMax, flexMinor ? ax.minMinor(e) : pn);
    }

    LayoutResult r;
    if (!place) {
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

    // Padding larger than the group would make this negative, so it stops at 0.
    const double targetMajor = std::max(0.0, (m_vertical ? height : width) - padMajor);
    const double targetMinor = std::max(0.0, (m_vertical ? width : height) - padMinor);
    // With "contentJustify" elements stretch to the widest preferred size even past the group: a
    // target of 80 and a preferred 100 give 100, where "justify" gives 80.
    const double restrictedMinor = contentJustify ? std::max(targetMinor, prefMinorMax) : targetMinor;

    auto minorSizeOf = [&](const UIComponent* e) {
        if (justify || contentJustify)
            return restrictedMinor;
        double p = ax.percentMinor(e);
        // NaN means that the layout sets no size across; the element's bounds are read back later.
        if (!isSet(p))
            return NaN;
        double s = std::min(std::round(p * 0.01 * targetMinor), targetMinor);
        s = std::max(ax.minMinor(e), std::min(ax.maxMinor(e), s));
        // The target is applied once more after the limits, so a minimum cannot push a percent
        // element over the edge: minimum 60 in a target of 50 gives 50.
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
            // The size is read back after setting it and rounded up, so an element of 10.4 takes
            // 11 from the space to share.
            space -= std::ceil(ax.sizeMajor(e));
        }
    }
    space -= gaps;
    if (totalPercent > 0) {
        std::vector<FlexShare*> ptrs;
        // The pointers are taken only now that the vector is complete, because adding to it could
        // move its contents.
        for (FlexShare& s : shares)
            ptrs.push_back(&s);
        distributeByPercent(targetMajor, space, totalPercent, ptrs);
        // Whole pixels, carrying the rounding over so the sizes still add up.
        double carry = 0;
        for (size_t i = 0; i < shares.size(); ++i) {
            // Three shares of 33.33 in 100 become 33, 34 and 33: the 0.33 lost on the first makes
            // the second 33.67, which rounds up, and the excess is taken from the third.
            double size = std::round(shares[i].size + carry);
            carry += shares[i].size - size;
            ax.setSize(flexElements[i], size, minorSizeOf(flexElements[i]));
            space -= size;
        }
    }

    // Space left over shifts the whole run: 100 left with "center" moves the start by 50. When the
    // elements overflow, they begin at the padding whatever the alignment.
    double pos = padMajorStart + (space > 0 ? std::round(space * alignFactor(majorAlign)) : 0);
    double maxMinorExtent = 0;
    for (UIComponent* e : elements) {
        double minorPos = padMinorStart;
        // Here the free space may be negative: an element of 60 centred in 50 starts 5 before the
        // padding edge.
        if (!justify && !contentJustify)
            minorPos += std::round((targetMinor - ax.sizeMinor(e)) * alignFactor(minorAlign));
        ax.setPosition(e, pos, minorPos);
        maxMinorExtent = std::max(maxMinorExtent, minorPos + ax.sizeMinor(e));
        // Advances by the size the element really has, which may differ from the one it was given.
        pos += ax.sizeMajor(e) + m_gap;
    }
    // Takes back the gap added after the last element and adds the end padding. Two elements of 50
    // with gap 6 and padding 10 leave pos at 122, so the extent is 122 - 6 + 10 = 126.
    double majorExtent = elements.isEmpty() ? padMajor : pos - m_gap + (padMajor - padMajorStart);
    double minorExtent = maxMinorExtent + (padMinor - padMinorStart);
    r.contentWidth = std::ceil(m_vertical ? minorExtent : majorExtent);
    r.contentHeight = std::ceil(m_vertical ? majorExtent : minorExtent);
    return r;
}

} // namespace platform
