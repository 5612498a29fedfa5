/*
 * Lays out a tabbed navigator: a tab bar along the top and a content group for the views.
 * createChildren makes the two parts, and measure and layoutContents use them unchecked, so it has
 * to run before either. commitCurrentState turns the state's name into the overlay flag, which
 * layoutContents reads for the bar's transparency and the content's height.
 */
#include "skins/MenuProgettiTabSkin.h"

#include "platform/components/layout/GroupBase.h"
#include "platform/components/lists/ButtonBar.h"

#include <algorithm>

using namespace platform;

namespace skins {

const Class& MenuProgettiTabSkin::staticClass()
{
    static const Class c(QStringLiteral("skins.MenuProgettiTabSkin"), &MobileSkin::staticClass(),
                         [] { return std::make_unique<MenuProgettiTabSkin>(); });
    return c;
}

const PropertyTable& MenuProgettiTabSkin::staticProperties()
{
    static const PropertyTable t(&MobileSkin::staticProperties());
    return t;
}

MenuProgettiTabSkin::MenuProgettiTabSkin(QWidget* parent) : MobileSkin(parent)
{
}

MenuProgettiTabSkin::~MenuProgettiTabSkin() = default;

void MenuProgettiTabSkin::createChildren()
{
    // A part that already exists is kept, so a second call adds no duplicate.
    if (!contentGroup) {
        contentGroup = new Group;
        contentGroup->setId(QStringLiteral("contentGroup"));
        addChild(contentGroup);
    }
    if (!tabBar) {
        auto* bar = new ButtonBar;
        bar->setId(QStringLiteral("tabBar"));
        // Asks the bar to keep a tab selected.
        bar->setRequireSelection(true);
        tabBar = bar;
        addChild(tabBar);   // after the content: drawn above it
    }
}

void MenuProgettiTabSkin::commitCurrentState()
{
    // The base goes first; the flag is then taken from the current state's name. In
    // "portraitAndOverlay" the word starts at index 11, so the flag is set; without the word
    // indexOf gives -1 and it is cleared.
    MobileSkin::commitCurrentState();
    // "Overlay" at the very start of the name does not count.
    _isOverlay = currentState().indexOf(QLatin1String("Overlay")) >= 1;
    // Properties, size and drawing are all invalidated, since the state affects the measured
    // height as well as the layout.
    invalidateProperties();
    invalidateSize();
    invalidateDisplayList();
}

void MenuProgettiTabSkin::measure()
{
    MobileSkin::measure();
    // Bar and content share the width, so the wider one decides.
    setMeasuredWidth(std::max(tabBar->getPreferredBoundsWidth(), contentGroup->getPreferredBoundsWidth()));
    const QString state = currentState();
    // In these two states the parts share the height, otherwise they are stacked. A bar of 80 and
    // content of 400 measure 400 here and 480 in the other case.
    if (state == QLatin1String("portraitAndOverlay") || state == QLatin1String("landscapeAndOverlay"))
        setMeasuredHeight(std::max(tabBar->getPreferredBoundsHeight(), contentGroup->getPreferredBoundsHeight()));
    else
        setMeasuredHeight(tabBar->getPreferredBoundsHeight() + contentGroup->getPreferredBoundsHeight());
}

void MenuProgettiTabSkin::layoutContents(double unscaledWidth, double unscaledHeight)
{
    MobileSkin::layoutContents(unscaledWidth, unscaledHeight);
    // Stays 0 when the bar is left out of the layout, so the content then starts at the top and
    // gets the whole height.
    double tabBarHeight = 0;
    if (tabBar->includeInLayout()) {
        // The bar never asks for more than the skin has: with a preferred 80 in a height of 50 it
        // gets 50.
        tabBarHeight = std::min(tabBar->getPreferredBoundsHeight(), unscaledHeight);
        tabBar->setLayoutBoundsSize(unscaledWidth, tabBarHeight);
        tabBar->setLayoutBoundsPosition(0, 0);
        // Read back because the bar may settle on another height than the one requested; the
        // content is placed by the real one.
        tabBarHeight = tabBar->getLayoutBoundsHeight();
        tabBar->setStyle(QStringLiteral("backgroundAlpha"), _isOverlay ? 0.75 : 1);
    }
    if (contentGroup->includeInLayout()) {
        // With a height of 600 and a bar of 80 the content gets 520, or the full 600 in an overlay
        // state. The lower limit of 0 keeps the height from going negative when the bar is taller
        // than the skin.
        const double contentGroupHeight = _isOverlay ? unscaledHeight : std::max(unscaledHeight - tabBarHeight, 0.0);
        contentGroup->setLayoutBoundsSize(unscaledWidth, contentGroupHeight);
        contentGroup->setLayoutBoundsPosition(0, tabBarHeight);
    }
}

} // namespace skins
