/*
 * Describes the column layout to the runtime class system: its name, its parent class and a
 * factory.
 */
#include "platform/components/layout/VerticalLayout.h"

namespace platform {

const Class& VerticalLayout::staticClass()
{
    static const Class c(QStringLiteral("spark.layouts.VerticalLayout"), &LayoutBase::staticClass(),
                         [] { return std::make_unique<VerticalLayout>(); });
    return c;
}

} // namespace platform
