#include "views/ParametriClimaticiInnerClass1.h"

#include "views/ParametriClimatici.h"

#include "platform/binding/BindingManager.h"
#include "platform/components/Fill.h"
#include "platform/components/GraphicElement.h"
#include "platform/components/Label.h"

using namespace platform;

namespace views {

const Class& ParametriClimaticiInnerClass1::staticClass()
{
    static const Class c(QStringLiteral("views.ParametriClimaticiInnerClass1"), &GridItemRenderer::staticClass(),
                         [] { return static_cast<Object*>(new ParametriClimaticiInnerClass1); });
    return c;
}

const PropertyTable& ParametriClimaticiInnerClass1::staticProperties()
{
    using C = ParametriClimaticiInnerClass1;
    static const PropertyTable t = [] {
        PropertyTable p(&GridItemRenderer::staticProperties());
        p.prop(QStringLiteral("outerDocument"), PropType::Object, &C::outerDocument, &C::setOuterDocument, true);
        return p;
    }();
    return t;
}

ParametriClimaticiInnerClass1::ParametriClimaticiInnerClass1(QWidget* parent) : GridItemRenderer(parent)
{
    setPercentWidth(100);
    setMxmlContent({ParametriClimaticiInnerClass1_Rect1_c(), ParametriClimaticiInnerClass1_Label1_i()});
}

ParametriClimaticiInnerClass1::~ParametriClimaticiInnerClass1() = default;

void ParametriClimaticiInnerClass1::setOuterDocument(ParametriClimatici* v)
{
    assignProperty(QStringLiteral("outerDocument"), m_outerDocument, v);
}

Rect* ParametriClimaticiInnerClass1::ParametriClimaticiInnerClass1_Rect1_c()
{
    auto* r = new Rect;
    r->setPercentHeight(100);
    r->setPercentWidth(100);
    r->setFill(ParametriClimaticiInnerClass1_LinearGradient1_c());
    if (!r->document())
        r->setDocument(this);
    return r;
}

std::shared_ptr<LinearGradient> ParametriClimaticiInnerClass1::ParametriClimaticiInnerClass1_LinearGradient1_c()
{
    auto g = std::make_shared<LinearGradient>();
    g->setRotation(90);
    g->setEntries({ParametriClimaticiInnerClass1_GradientEntry1_c(), ParametriClimaticiInnerClass1_GradientEntry2_c()});
    return g;
}

std::shared_ptr<GradientEntry> ParametriClimaticiInnerClass1::ParametriClimaticiInnerClass1_GradientEntry1_c()
{
    auto e = std::make_shared<GradientEntry>();
    e->setColor(0xFFFFFF);
    return e;
}

std::shared_ptr<GradientEntry> ParametriClimaticiInnerClass1::ParametriClimaticiInnerClass1_GradientEntry2_c()
{
    auto e = std::make_shared<GradientEntry>();
    e->setColor(0xDDDDDD);
    return e;
}

Label* ParametriClimaticiInnerClass1::ParametriClimaticiInnerClass1_Label1_i()
{
    auto* l = new Label;
    l->setPercentWidth(100);
    l->setStyle(QStringLiteral("fontSize"), 12);
    l->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
    l->setStyle(QStringLiteral("paddingBottom"), 5);
    l->setStyle(QStringLiteral("paddingTop"), 7);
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
