#pragma once

#include "platform/components/GridItemRenderer.h"

namespace platform {
class LinearGradient;
class GradientEntry;
class Rect;
}

namespace views {

class ParametriClimatici;

// A caption cell of the outdoor table `parametriEsterni`: a white-to-grey vertical gradient with the
// row's caption over it, left-aligned, 5 units from the top.
class ParametriClimaticiInnerClass0 : public platform::GridItemRenderer {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ParametriClimaticiInnerClass0(QWidget* parent = nullptr);
    ~ParametriClimaticiInnerClass0() override;

    // The climate view that made the renderer's factory; nothing here reads it.
    ParametriClimatici* outerDocument() const { return m_outerDocument; }
    void setOuterDocument(ParametriClimatici* v);

private:
    platform::Rect* ParametriClimaticiInnerClass0_Rect1_c();
    std::shared_ptr<platform::LinearGradient> ParametriClimaticiInnerClass0_LinearGradient1_c();
    std::shared_ptr<platform::GradientEntry> ParametriClimaticiInnerClass0_GradientEntry1_c();
    std::shared_ptr<platform::GradientEntry> ParametriClimaticiInnerClass0_GradientEntry2_c();
    platform::Label* ParametriClimaticiInnerClass0_Label1_i();

    ParametriClimatici* m_outerDocument = nullptr;
};

} // namespace views
