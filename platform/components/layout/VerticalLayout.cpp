#include "platform/components/layout/VerticalLayout.h"

namespace platform {

const Class& VerticalLayout::staticClass()
{
    static const Class c(QStringLiteral("spark.layouts.VerticalLayout"), &LayoutBase::staticClass(),
                         [] { return new VerticalLayout; });
    return c;
}

} // namespace platform
