/*
 * Gives the indoor table's caption cells a class the grid's factory can create, with a top padding
 * of 7.
 */
#include "views/ParametriClimaticiInnerClass1.h"

using namespace platform;

namespace views {

const Class& ParametriClimaticiInnerClass1::staticClass()
{
    static const Class c(QStringLiteral("views.ParametriClimaticiInnerClass1"), &GridItemRenderer::staticClass(),
                         [] { return std::make_unique<ParametriClimaticiInnerClass1>(); });
    return c;
}

const PropertyTable& ParametriClimaticiInnerClass1::staticProperties()
{
    // Built once from the shared caption properties and kept separately from the outdoor
    // renderer's table.
    static const PropertyTable t = captionProperties();
    return t;
}

ParametriClimaticiInnerClass1::ParametriClimaticiInnerClass1(QWidget* parent) : ParametriClimaticiCaption(parent)
{
    makeContent(7);
}

ParametriClimaticiInnerClass1::~ParametriClimaticiInnerClass1() = default;

} // namespace views
