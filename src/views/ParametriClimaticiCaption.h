#pragma once

#include "platform/components/grid/GridItemRenderer.h"

namespace platform {
class LinearGradient;
class GradientEntry;
class Rect;
}

namespace views {

class ParametriClimatici;

// A caption cell of the climate tables: a white-to-grey vertical gradient with the row's
// caption over it, left-aligned. The two tables' renderers differ only in the caption's top
// padding.
class ParametriClimaticiCaption : public platform::GridItemRenderer {
    Q_OBJECT
public:
    ~ParametriClimaticiCaption() override;

    // The climate view that made the renderer's factory; nothing here reads it.
    ParametriClimatici* outerDocument() const { return m_outerDocument; }
    void setOuterDocument(ParametriClimatici* v);

protected:
    explicit ParametriClimaticiCaption(QWidget* parent);
    // Called by the concrete renderer's constructor, once it is what it is.
    void makeContent(double paddingTop);
    // The base table plus the bindable `outerDocument`.
    static platform::PropertyTable captionProperties();

private:
    platform::Rect* Rect1_c();
    std::shared_ptr<platform::LinearGradient> LinearGradient1_c();
    std::shared_ptr<platform::GradientEntry> GradientEntry_c(quint32 color);
    platform::Label* Label1_i(double paddingTop);

    ParametriClimatici* m_outerDocument = nullptr;
};

} // namespace views
