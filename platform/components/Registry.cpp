#include "platform/components/Button.h"
#include "platform/components/DropShadowFilter.h"
#include "platform/components/Fill.h"
#include "platform/components/GraphicElement.h"
#include "platform/components/GroupBase.h"
#include "platform/components/Image.h"
#include "platform/components/Label.h"
#include "platform/components/LayoutBase.h"
#include "platform/components/Line.h"
#include "platform/components/Skin.h"
#include "platform/components/SkinnableContainer.h"
#include "platform/components/TextInput.h"

namespace platform {

// Every class of the base UI layer, so that the style sheet and the theme can name them.
void UIComponent::registerClasses()
{
    ApplicationDomain* d = ApplicationDomain::systemDomain();
    for (const Class* c : {
             &UIComponent::staticClass(), &GroupBase::staticClass(), &Group::staticClass(), &VGroup::staticClass(),
             &HGroup::staticClass(), &Spacer::staticClass(), &SkinnableComponent::staticClass(),
             &SkinnableContainer::staticClass(), &SkinnableContainerSkin::staticClass(), &Skin::staticClass(),
             &SparkSkin::staticClass(), &MobileSkin::staticClass(), &Label::staticClass(), &Button::staticClass(),
             &TextInput::staticClass(), &TextInputSkin::staticClass(), &Image::staticClass(),
             &BitmapAsset::staticClass(), &GraphicElement::staticClass(), &FilledElement::staticClass(),
             &Rect::staticClass(), &Line::staticClass(), &RectangularDropShadow::staticClass(),
             &SolidColor::staticClass(), &GradientEntry::staticClass(), &LinearGradient::staticClass(),
             &SolidColorStroke::staticClass(), &LinearGradientStroke::staticClass(),
             &DropShadowFilter::staticClass(), &BasicLayout::staticClass(), &VerticalLayout::staticClass(),
             &HorizontalLayout::staticClass(), &LayoutBase::staticClass()}) {
        d->registerClass(c);
        for (const Class* b = c->base(); b; b = b->base())
            d->registerClass(b);
    }
}

} // namespace platform
