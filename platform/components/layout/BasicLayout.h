#pragma once

#include "platform/components/layout/LayoutBase.h"

#include <memory>

namespace platform {

// Absolute layout: each element at its constraints (left, right, top, bottom,
// horizontalCenter, verticalCenter), its percent size of the container, or its x and y.
class BasicLayout : public LayoutBase {
public:
    static const Class& staticClass();   // "spark.layouts.BasicLayout"
    static std::shared_ptr<BasicLayout> make() { return std::make_shared<BasicLayout>(); }
    const Class& classRef() const override { return staticClass(); }
    const PropertyTable& propertyTable() const override;
    LayoutResult run(GroupBase* target, bool place, double width, double height) override;
};

} // namespace platform
