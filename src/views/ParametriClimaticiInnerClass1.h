#pragma once

#include "platform/components/GridItemRenderer.h"

namespace platform {
class LinearGradient;
class GradientEntry;
class Rect;
}

namespace views {

class ParametriClimatici;

// A caption cell of the indoor table `parametriInterni`: a white-to-grey vertical gradient with the
// row's caption over it, left-aligned, 7 units from the top.
class ParametriClimaticiInnerClass1 : public platform::GridItemRenderer {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ParametriClimaticiInnerClass1(QWidget* parent = nullptr);
    ~ParametriClimaticiInnerClass1() override;

    // The climate view that made the renderer's factory; nothing here reads it.
    ParametriClimatici* outerDocument() const { return m_outerDocument; }
    void setOuterDocument(ParametriClimatici* v);

private:
    platform::Rect* ParametriClimaticiInnerClass1_Rect1_c();
    std::shared_ptr<platform::LinearGradient> ParametriClimaticiInnerClass1_LinearGradient1_c();
    std::shared_ptr<platform::GradientEntry> ParametriClimaticiInnerClass1_GradientEntry1_c();
    std::shared_ptr<platform::GradientEntry> ParametriClimaticiInnerClass1_GradientEntry2_c();
    platform::Label* ParametriClimaticiInnerClass1_Label1_i();

    ParametriClimatici* m_outerDocument = nullptr;
};

} // namespace views
