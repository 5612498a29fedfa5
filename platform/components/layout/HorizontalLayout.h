/*
 * Binds LinearLayout, constructed with false, to a class record of its own; the measuring and
 * placing are inherited, so only identity and creation are defined here.
 */
#pragma once

#include "platform/components/layout/LinearLayout.h"

#include <memory>

namespace platform {

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
    static const Class& staticClass();   // "spark.layouts.HorizontalLayout"
    static std::shared_ptr<HorizontalLayout> make() { return std::make_shared<HorizontalLayout>(); }
    const Class& classRef() const override { return staticClass(); }
};

} // namespace platform
