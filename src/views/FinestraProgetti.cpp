/*
 * Builds the common frame of the project menus: it configures a drop shadow, gives it to a new
 * panel together with the caller's content, and returns that panel.
 */
#include "views/FinestraProgetti.h"

#include "platform/components/containers/Panel.h"
#include "platform/components/graphics/DropShadowFilter.h"

using namespace platform;

namespace views {

Panel* makeFinestraProgetti(UIComponent* content, double shadowAlpha, double shadowBlur)
{
    auto shadow = DropShadowFilter::make();
    shadow->setDistance(4);
    shadow->setAngle(90);
    shadow->setColor(0x000000);
    shadow->setAlpha(shadowAlpha);
    shadow->setBlurX(shadowBlur);
    shadow->setBlurY(shadowBlur);
    shadow->setStrength(1);
    shadow->setQuality(1);
    shadow->setInner(false);
    shadow->setKnockout(false);
    shadow->setHideObject(false);

    auto* panel = new Panel;
    panel->setWidth(500);
    // Both vertical edges are pinned and no height is set, so the panel's height follows its
    // parent, less 60.
    panel->setStyle(QStringLiteral("top"), 30);
    panel->setStyle(QStringLiteral("bottom"), 30);
    panel->setStyle(QStringLiteral("horizontalCenter"), 0);
    panel->setTitle(QStringLiteral("Progetti di TOLV"));
    panel->setStyle(QStringLiteral("backgroundColor"), 0xFFFFFF);
    panel->setFilters({Value(shadow)});
    panel->setMxmlContent({content});
    return panel;
}

} // namespace views
