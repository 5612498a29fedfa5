#include "platform/components/Registry.h"

#include "platform/components/ActionBar.h"
#include "platform/components/ActionBarSkin.h"
#include "platform/components/BasicLayout.h"
#include "platform/components/Button.h"
#include "platform/components/ButtonBar.h"
#include "platform/components/ButtonBarButton.h"
#include "platform/components/Callout.h"
#include "platform/components/CalloutButton.h"
#include "platform/components/ClassFactory.h"
#include "platform/components/ComboBox.h"
#include "platform/components/DataGrid.h"
#include "platform/components/DropShadowFilter.h"
#include "platform/components/GradientEntry.h"
#include "platform/components/GraphicElement.h"
#include "platform/components/GridColumn.h"
#include "platform/components/GridColumnHeaderGroup.h"
#include "platform/components/GridItemRenderer.h"
#include "platform/components/GroupBase.h"
#include "platform/components/HorizontalLayout.h"
#include "platform/components/Image.h"
#include "platform/components/ItemRenderer.h"
#include "platform/components/Label.h"
#include "platform/components/LayoutBase.h"
#include "platform/components/Line.h"
#include "platform/components/LinearGradient.h"
#include "platform/components/LinearGradientStroke.h"
#include "platform/components/List.h"
#include "platform/components/ListBase.h"
#include "platform/components/Panel.h"
#include "platform/components/PanelSkin.h"
#include "platform/components/PopUpManager.h"
#include "platform/components/RadioButton.h"
#include "platform/components/Skin.h"
#include "platform/components/SkinnableContainer.h"
#include "platform/components/SlideViewTransition.h"
#include "platform/components/SolidColor.h"
#include "platform/components/SolidColorStroke.h"
#include "platform/components/TabBar.h"
#include "platform/components/TextInput.h"
#include "platform/components/TitleWindow.h"
#include "platform/components/ToggleButton.h"
#include "platform/components/UIComponent.h"
#include "platform/components/VerticalLayout.h"
#include "platform/components/View.h"
#include "platform/components/ViewNavigator.h"
#include "platform/components/ViewNavigatorBase.h"
#include "platform/components/ViewTransitionBase.h"
#include "platform/core/Class.h"
#include "platform/styles/StyleManager.h"

namespace platform {

void registerComponentClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ApplicationDomain* d = ApplicationDomain::systemDomain();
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
        for (const Class* b = c; b; b = b->base())
            d->registerClass(b);
    }
    // Skins named by the theme are found from now on.
    StyleManager::instance()->initProtoChainRoots();
}

} // namespace platform
