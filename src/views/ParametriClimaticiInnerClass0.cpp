/*
 * Gives the outdoor table's caption cells a class the grid's factory can create, with a top
 * padding of 5.
 */
#include "views/ParametriClimaticiInnerClass0.h"

using namespace platform;

namespace views {

const Class& ParametriClimaticiInnerClass0::staticClass()
{
    // The parent named here is GridItemRenderer, because the shared caption base declares no class
    // object of its own.
    static const Class c(QStringLiteral("views.ParametriClimaticiInnerClass0"), &GridItemRenderer::staticClass(),
                         [] { return std::make_unique<ParametriClimaticiInnerClass0>(); });
    return c;
}

const PropertyTable& ParametriClimaticiInnerClass0::staticProperties()
{
    static const PropertyTable t = captionProperties();
    return t;
}

ParametriClimaticiInnerClass0::ParametriClimaticiInnerClass0(QWidget* parent) : ParametriClimaticiCaption(parent)
{
    makeContent(5);
}

ParametriClimaticiInnerClass0::~ParametriClimaticiInnerClass0() = default;

} // namespace views
