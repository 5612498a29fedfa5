/*
 * Creates the horizontal layout's class record on first use, with LayoutBase as parent and a
 * factory for instances.
 */
#include "platform/components/layout/HorizontalLayout.h"

namespace platform {

const Class& HorizontalLayout::staticClass()
{
    static const Class c(QStringLiteral("spark.layouts.HorizontalLayout"), &LayoutBase::staticClass(),
                         [] { return std::make_unique<HorizontalLayout>(); });
    return c;
}

} // namespace platform
