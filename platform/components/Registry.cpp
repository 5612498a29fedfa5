/*
 * Registers the class descriptors of the component set with the system application domain, then
 * has the style manager build on them. A fixed list names the descriptors, and for each one the
 * code climbs the chain of base classes and registers every link. It creates no component here: it
 * handles descriptors only, and those of Panel and SkinnableContainer, for example, are
 * function-local statics that come to life when first asked for. The order matters, because the
 * style manager's roots are set up only after the domain has been filled. A static flag limits the
 * work to the first call.
 */
#include "platform/components/Registry.h"

#include "platform/components/containers/Panel.h"
#include "platform/components/containers/PanelSkin.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/containers/TitleWindow.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/Image.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/RadioButton.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/controls/ToggleButton.h"
#include "platform/components/core/ClassFactory.h"
#include "platform/components/core/UIComponent.h"
#include "platform/components/graphics/DropShadowFilter.h"
#include "platform/components/graphics/GradientEntry.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/Line.h"
#include "platform/components/graphics/LinearGradient.h"
#include "platform/components/graphics/LinearGradientStroke.h"
#include "platform/components/graphics/SolidColor.h"
#include "platform/components/graphics/SolidColorStroke.h"
#include "platform/components/grid/DataGrid.h"
#include "platform/components/grid/GridColumn.h"
#include "platform/components/grid/GridColumnHeaderGroup.h"
#include "platform/components/grid/GridItemRenderer.h"
#include "platform/components/layout/BasicLayout.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/layout/HorizontalLayout.h"
#include "platform/components/layout/LayoutBase.h"
#include "platform/components/layout/VerticalLayout.h"
#include "platform/components/lists/ButtonBar.h"
#include "platform/components/lists/ButtonBarButton.h"
#include "platform/components/lists/ComboBox.h"
#include "platform/components/lists/ItemRenderer.h"
#include "platform/components/lists/List.h"
#include "platform/components/lists/ListBase.h"
#include "platform/components/lists/TabBar.h"
#include "platform/components/navigation/ActionBar.h"
#include "platform/components/navigation/ActionBarSkin.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/navigation/View.h"
#include "platform/components/navigation/ViewNavigator.h"
#include "platform/components/navigation/ViewNavigatorBase.h"
#include "platform/components/navigation/ViewTransitionBase.h"
#include "platform/components/popups/Callout.h"
#include "platform/components/popups/CalloutButton.h"
#include "platform/components/popups/PopUpManager.h"
#include "platform/components/skins/Skin.h"
#include "platform/core/Class.h"
#include "platform/styles/StyleManager.h"

namespace platform {

void registerComponentClasses()
{
    // Lives as long as the process, so calls from different places share the one flag.
    static bool done = false;
    if (done)
        return;
    // Set before the work, not after it: a nested call made while the list is being registered
    // returns at once instead of starting the loop again. Such a call can therefore return while
    // the list is still only partly registered.
    done = true;
    ApplicationDomain* d = ApplicationDomain::systemDomain();
    // The braced list becomes a std::initializer_list, so its elements must all have one type,
    // const Class*. Where staticClass() returns a reference the entry needs the &; ClassFactory
    // and GridColumn return a pointer and go in without it. A new component class is added here by
    // the same rule.
    for (const Class* c : {
             // core, graphics and layout
             &UIComponent::staticClass(), ClassFactory::staticClass(), &DropShadowFilter::staticClass(),
             &SolidColor::staticClass(), &GradientEntry::staticClass(), &LinearGradient::staticClass(),
             &SolidColorStroke::staticClass(), &LinearGradientStroke::staticClass(),
             &GraphicElement::staticClass(), &FilledElement::staticClass(), &Rect::staticClass(),
             &Line::staticClass(), &RectangularDropShadow::staticClass(), &GroupBase::staticClass(),
             &Group::staticClass(), &VGroup::staticClass(), &HGroup::staticClass(), &Spacer::staticClass(),
             &LayoutBase::staticClass(), &BasicLayout::staticClass(), &VerticalLayout::staticClass(),
             &HorizontalLayout::staticClass(),
             // skins and controls
             &SkinnableComponent::staticClass(), &Skin::staticClass(), &SparkSkin::staticClass(),
             &MobileSkin::staticClass(), &Label::staticClass(), &Button::staticClass(),
             &ToggleButtonBase::staticClass(), &ToggleButton::staticClass(), &RadioButton::staticClass(),
             &TextInput::staticClass(), &TextInputSkin::staticClass(), &Image::staticClass(),
             &BitmapAsset::staticClass(),
             // containers and pop-ups
             &SkinnableContainer::staticClass(), &SkinnableContainerSkin::staticClass(), &Panel::staticClass(),
             &PanelSkin::staticClass(), &PanelSkinChrome::staticClass(), &TitleWindow::staticClass(),
             &TitleWindowSkin::staticClass(), &PopUpLayer::staticClass(), &Callout::staticClass(),
             &CalloutButton::staticClass(),
             // lists and grids
             &ListBase::staticClass(), &List::staticClass(), &ListDataGroup::staticClass(), &ItemRenderer::staticClass(),
             &LabelItemRenderer::staticClass(), &ComboBox::staticClass(), &ButtonBarBase::staticClass(),
             &ButtonBar::staticClass(), &TabBar::staticClass(), &ButtonBarButton::staticClass(),
             &DataGrid::staticClass(), GridColumn::staticClass(), &GridColumnHeaderGroup::staticClass(),
             &GridItemRenderer::staticClass(), &DefaultGridItemRenderer::staticClass(),
             // navigation
             &View::staticClass(), &ViewNavigatorBase::staticClass(), &ViewNavigator::staticClass(),
             &ViewNavigatorContent::staticClass(), &ActionBar::staticClass(), &ActionBarGroup::staticClass(),
             &ActionBarTitleDisplay::staticClass(), &ActionBarSkin::staticClass(),
             &ActionBarBorder::staticClass(), &ViewTransitionBase::staticClass(),
             &SlideViewTransition::staticClass()}) {
        // Climbs from the listed class to its root and stops when base() gives null. For Panel
        // this registers Panel, then SkinnableContainer, then SkinnableComponent and whatever that
        // derives from, so a base left out of the list is registered as well. Shared bases come
        // past repeatedly: SkinnableContainer is listed itself and is reached again from Panel, so
        // registerClass must accept a descriptor it already has.
        for (const Class* b = c; b; b = b->base())
            d->registerClass(b);
    }
    // Skins named by the theme are found from now on.
    StyleManager::instance()->initProtoChainRoots();
}

} // namespace platform
