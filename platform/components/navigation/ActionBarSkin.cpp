/*
 * Builds, measures and paints the mobile look of an action bar. The constructor makes the four
 * areas under the ids their host looks up, and the host then fills them and shows or hides them.
 * The border follows later, in createChildren, from a class that subclasses can replace. Measuring
 * and placing both skip hidden side areas, so the host's visibility choices decide how much room
 * the title gets.
 */
#include "platform/components/navigation/ActionBarSkin.h"

#include "platform/components/navigation/ActionBar.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace platform {

// ---- ActionBarBorder ----

const Class& ActionBarBorder::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.mobile.assets.ActionBarBorder"), &UIComponent::staticClass(),
                         [] { return std::make_unique<ActionBarBorder>(); });
    return c;
}

const PropertyTable& ActionBarBorder::staticProperties() { return UIComponent::staticProperties(); }

ActionBarBorder::ActionBarBorder(QWidget* parent) : UIComponent(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ActionBarBorder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    // Both lines are one pixel high and partly transparent, so what lies behind tints them. At a
    // height of 48 they fill rows 0 and 47.
    p.fillRect(0, 0, w, 1, QColor(255, 255, 255, 64));
    p.fillRect(0, h - 1, w, 1, QColor(0, 0, 0, 96));
}

// ---- ActionBarSkin ----

const Class& ActionBarSkin::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.mobile.ActionBarSkin"), &MobileSkin::staticClass(),
                         [] { return std::make_unique<ActionBarSkin>(); });
    return c;
}

const PropertyTable& ActionBarSkin::staticProperties() { return MobileSkin::staticProperties(); }

ActionBarSkin::ActionBarSkin(QWidget* parent) : MobileSkin(parent)
{
    // A subclass constructor runs after this one, so it can still name another class, or null for
    // no border.
    borderClass = &ActionBarBorder::staticClass();
    // The parts exist from construction on, so that the host finds them when it attaches the skin.
    m_navigationGroup = new ActionBarGroup;
    m_navigationGroup->setId(QStringLiteral("navigationGroup"));
    addChild(m_navigationGroup);
    m_titleGroup = new ActionBarGroup;
    m_titleGroup->setId(QStringLiteral("titleGroup"));
    addChild(m_titleGroup);
    m_actionGroup = new ActionBarGroup;
    m_actionGroup->setId(QStringLiteral("actionGroup"));
    addChild(m_actionGroup);
    m_titleDisplay = new ActionBarTitleDisplay;
    m_titleDisplay->setId(QStringLiteral("titleDisplay"));
    addChild(m_titleDisplay);
}

ActionBarSkin::~ActionBarSkin() = default;

ActionBar* ActionBarSkin::host() const { return dynamic_cast<ActionBar*>(hostComponent()); }

void ActionBarSkin::createChildren()
{
    // The border comes first, beneath the areas; borderClass is known only once subclasses
    // have been constructed.
    if (borderClass && !m_border) {
        m_border = borderClass->createAs<UIComponent>().release();   // parented here
        if (m_border) {
            attachChild(m_border);
            // The areas have existed since construction, so a border attached now would be stacked
            // on top of them if it were not lowered.
            m_border->lower();
        }
    }
}

void ActionBarSkin::measure()
{
    // Starts with the padding on both sides, then adds width plus one gap for each visible part. A
    // navigation area 40 wide and a title 100 wide give 16 + 48 + 108 = 172. If the taller is 30
    // high, 30 + 16 = 46 falls below DEFAULT_HEIGHT, so the height is 48.
    double w = 2 * PADDING, h = 0;
    for (UIComponent* part : {static_cast<UIComponent*>(m_navigationGroup), static_cast<UIComponent*>(m_actionGroup),
                              static_cast<UIComponent*>(m_titleGroup), static_cast<UIComponent*>(m_titleDisplay)}) {
        if (!part || !part->isComponentVisible())
            continue;
        w += part->getPreferredBoundsWidth() + GAP;
        h = std::max(h, part->getPreferredBoundsHeight());
    }
    setMeasuredWidth(w);
    setMeasuredHeight(std::max(DEFAULT_HEIGHT, h + 2 * PADDING));
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(measuredHeight());
}

// The side areas are placed first and move the left and right limits inward; the title gets what
// remains. At a width of 320 with navigation 40 and action 60 wide, left becomes 56, the action
// area starts at 252, right becomes 244 and the title is 188 wide.
void ActionBarSkin::layoutContents(double w, double h)
{
    if (m_border) {
        m_border->setLayoutBoundsSize(w, h);
        m_border->setLayoutBoundsPosition(0, 0);
    }
    const double innerH = std::max(0.0, h - 2 * PADDING);
    double left = PADDING, right = w - PADDING;
    if (m_navigationGroup && m_navigationGroup->isComponentVisible()) {
        // Navigation has first claim on a narrow bar. At a width of 60 it can take 44, which moves
        // left to 60, past the right limit of 52; the lower bound of 0 then gives the action area
        // no width instead of a negative one.
        const double nw = std::min(m_navigationGroup->getPreferredBoundsWidth(), std::max(0.0, right - left));
        m_navigationGroup->setLayoutBoundsSize(nw, innerH);
        m_navigationGroup->setLayoutBoundsPosition(left, PADDING);
        left += nw + GAP;
    }
    if (m_actionGroup && m_actionGroup->isComponentVisible()) {
        const double aw = std::min(m_actionGroup->getPreferredBoundsWidth(), std::max(0.0, right - left));
        m_actionGroup->setLayoutBoundsSize(aw, innerH);
        m_actionGroup->setLayoutBoundsPosition(right - aw, PADDING);
        right -= aw + GAP;
    }
    const double titleW = std::max(0.0, right - left);
    // Both title parts get the same span without a visibility test, because the host shows exactly
    // one of them when both exist. Their heights differ, so each is centred on its own.
    for (UIComponent* part : {static_cast<UIComponent*>(m_titleGroup), static_cast<UIComponent*>(m_titleDisplay)}) {
        if (!part)
            continue;
        const double ph = std::min(part->getPreferredBoundsHeight(), innerH);
        part->setLayoutBoundsSize(titleW, ph);
        part->setLayoutBoundsPosition(left, std::round((h - ph) / 2));
    }
}

void ActionBarSkin::drawBackground(QPainter& p, double unscaledWidth, double unscaledHeight)
{
    if (unscaledWidth <= 0 || unscaledHeight <= 0)
        return;
    const QColor chrome = QColor::fromRgb(effectiveColorOffset().apply(getStyleColor(QStringLiteral("chromeColor"))));
    QLinearGradient g(0, 0, 0, unscaledHeight);
    // The top is 15 percent brighter than the chrome colour and fades to it at the bottom edge,
    // whatever the height.
    g.setColorAt(0, chrome.lighter(115));
    g.setColorAt(1, chrome);
    p.fillRect(QRectF(0, 0, unscaledWidth, unscaledHeight), g);
}

} // namespace platform
