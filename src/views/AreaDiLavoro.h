#pragma once

#include "platform/components/View.h"

namespace views {

// The work area of the current project.
class AreaDiLavoro : public platform::View {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit AreaDiLavoro(QWidget* parent = nullptr);
    ~AreaDiLavoro() override;
};

} // namespace views
