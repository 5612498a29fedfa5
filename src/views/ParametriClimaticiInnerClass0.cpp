#include "views/ParametriClimaticiInnerClass0.h"

#include "views/ParametriClimatici.h"

#include "platform/binding/BindingManager.h"
#include "platform/components/Fill.h"
#include "platform/components/GraphicElement.h"
#include "platform/components/Label.h"

using namespace platform;

namespace views {

const Class& ParametriClimaticiInnerClass0::staticClass()
{
    static const Class c(QStringLiteral("views.ParametriClimaticiInnerClass0"), &GridItemRenderer::staticClass(),
                         [] { return static_cast<Object*>(new ParametriClimaticiInnerClass0); });
    return c;
}

const PropertyTable& ParametriClimaticiInnerClass0::staticProperties()
{
    using C = ParametriClimaticiInnerClass0;
    static const PropertyTable t = [] {
        PropertyTable p(&GridItemRenderer::staticProperties());
        p.prop(QStringLiteral("outerDocument"), PropType::Object, &C::outerDocument, &C::setOuterDocument, true);
        return p;
    }();
    return t;
}

ParametriClimaticiInnerClass0::ParametriClimaticiInnerClass0(QWidget* parent) : GridItemRenderer(parent)
{
    setPercentWidth(100);
    setMxmlContent({ParametriClimaticiInnerClass0_Rect1_c(), ParametriClimaticiInnerClass0_Label1_i()});
}

ParametriClimaticiInnerClass0::~ParametriClimaticiInnerClass0() = default;

void ParametriClimaticiInnerClass0::setOuterDocument(ParametriClimatici* v)
{
    assignProperty(QStringLiteral("outerDocument"), m_outerDocument, v);
}

Rect* ParametriClimaticiInnerClass0::ParametriClimaticiInnerClass0_Rect1_c()
{
    auto* r = new Rect;
    r->setPercentHeight(100);
    r->setPercentWidth(100);
    r->setFill(ParametriClimaticiInnerClass0_LinearGradient1_c());
    if (!r->document())
        r->setDocument(this);
    return r;
}

std::shared_ptr<LinearGradient> ParametriClimaticiInnerClass0::ParametriClimaticiInnerClass0_LinearGradient1_c()
{
    auto g = std::make_shared<LinearGradient>();
    g->setRotation(90);
    g->setEntries({ParametriClimaticiInnerClass0_GradientEntry1_c(), ParametriClimaticiInnerClass0_GradientEntry2_c()});
    return g;
}

std::shared_ptr<GradientEntry> ParametriClimaticiInnerClass0::ParametriClimaticiInnerClass0_GradientEntry1_c()
{
    auto e = std::make_shared<GradientEntry>();
    e->setColor(0xFFFFFF);
    return e;
}

std::shared_ptr<GradientEntry> ParametriClimaticiInnerClass0::ParametriClimaticiInnerClass0_GradientEntry2_c()
{
    auto e = std::make_shared<GradientEntry>();
    e->setColor(0xDDDDDD);
    return e;
}

Label* ParametriClimaticiInnerClass0::ParametriClimaticiInnerClass0_Label1_i()
{
    auto* l = new Label;
    l->setPercentWidth(100);
    l->setStyle(QStringLiteral("fontSize"), 12);
    l->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
    l->setStyle(QStringLiteral("paddingBottom"), 5);
    l->setStyle(QStringLiteral("paddingTop"), 5);
    l->setStyle(QStringLiteral("paddingLeft"), 3);
    l->setStyle(QStringLiteral("paddingRight"), 3);
    l->setId(QStringLiteral("labelDisplay"));
    if (!l->document())
        l->setDocument(this);
    setLabelDisplay(l);
    BindingManager::executeBindings(this, QStringLiteral("labelDisplay"), Value(static_cast<Object*>(l)));
    return l;
}

} // namespace views
