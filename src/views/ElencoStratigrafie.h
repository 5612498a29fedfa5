#pragma once

#include "platform/components/navigation/View.h"

namespace views {

// The list of the project's build-ups, the third tab of the work areas.
class ElencoStratigrafie : public platform::View {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit ElencoStratigrafie(QWidget* parent = nullptr);
    ~ElencoStratigrafie() override;
};

} // namespace views
