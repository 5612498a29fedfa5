/*
 * Builds the content shared by the caption cells of both climate tables: a gradient rectangle with
 * a label over it. A concrete renderer calls `makeContent` with its top padding, and the label is
 * then handed to the base renderer as its `labelDisplay`.
 */
#include "views/ParametriClimaticiCaption.h"

#include "views/ParametriClimatici.h"

#include "platform/binding/BindingManager.h"
#include "platform/components/controls/Label.h"
#include "platform/components/graphics/GradientEntry.h"
#include "platform/components/graphics/GraphicElement.h"
#include "platform/components/graphics/LinearGradient.h"

using namespace platform;

namespace views {

PropertyTable ParametriClimaticiCaption::captionProperties()
{
    using C = ParametriClimaticiCaption;
    // Returned by value, so each concrete renderer keeps a static table of its own.
    PropertyTable p(&GridItemRenderer::staticProperties());
    p.prop(QStringLiteral("outerDocument"), PropType::Object, &C::outerDocument, &C::setOuterDocument, true);
    return p;
}

ParametriClimaticiCaption::ParametriClimaticiCaption(QWidget* parent) : GridItemRenderer(parent) {}

void ParametriClimaticiCaption::makeContent(double paddingTop)
{
    setPercentWidth(100);
    // The rectangle comes first so that it is drawn behind the label; in the other order it would
    // cover the caption.
    setMxmlContent({Rect1_c(), Label1_i(paddingTop)});
}

ParametriClimaticiCaption::~ParametriClimaticiCaption() = default;

void ParametriClimaticiCaption::setOuterDocument(ParametriClimatici* v)
{
    assignProperty(QStringLiteral("outerDocument"), m_outerDocument, v);
}

Rect* ParametriClimaticiCaption::Rect1_c()
{
    auto* r = new Rect;
    r->setPercentHeight(100);
    r->setPercentWidth(100);
    r->setFill(LinearGradient1_c());
    if (!r->document())
        r->setDocument(this);
    return r;
}

std::shared_ptr<LinearGradient> ParametriClimaticiCaption::LinearGradient1_c()
{
    auto g = std::make_shared<LinearGradient>();
    // A quarter turn makes the gradient run downwards, so the first entry, white, is at the top
    // and the grey 0xDDDDDD at the bottom.
    g->setRotation(90);
    g->setEntries({GradientEntry_c(0xFFFFFF), GradientEntry_c(0xDDDDDD)});
    return g;
}

std::shared_ptr<GradientEntry> ParametriClimaticiCaption::GradientEntry_c(quint32 color)
{
    auto e = std::make_shared<GradientEntry>();
    e->setColor(color);
    return e;
}

Label* ParametriClimaticiCaption::Label1_i(double paddingTop)
{
    auto* l = new Label;
    l->setPercentWidth(100);
    l->setStyle(QStringLiteral("fontSize"), 12);
    l->setStyle(QStringLiteral("textAlign"), QStringLiteral("left"));
    l->setStyle(QStringLiteral("paddingBottom"), 5);
    l->setStyle(QStringLiteral("paddingTop"), paddingTop);
    l->setStyle(QStringLiteral("paddingLeft"), 3);
    l->setStyle(QStringLiteral("paddingRight"), 3);
    l->setId(QStringLiteral("labelDisplay"));
    if (!l->document())
        l->setDocument(this);
    // No text is set here; the label is passed to the base class, and the binding call that
    // follows announces it under the same name as its id.
    setLabelDisplay(l);
    BindingManager::executeBindings(this, QStringLiteral("labelDisplay"), Value(l));
    return l;
}

} // namespace views
