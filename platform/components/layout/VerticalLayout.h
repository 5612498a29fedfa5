/*
 * A LinearLayout with its direction flag fixed to true; it holds no state of its own, so gap,
 * padding and alignment are inherited.
 */
#pragma once

#include "platform/components/layout/LinearLayout.h"

#include <memory>

namespace platform {

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
    static const Class& staticClass();   // "spark.layouts.VerticalLayout"
    static std::shared_ptr<VerticalLayout> make() { return std::make_shared<VerticalLayout>(); }
    const Class& classRef() const override { return staticClass(); }
};

} // namespace platform
