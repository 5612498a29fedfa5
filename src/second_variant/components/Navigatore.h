#pragma once

#include "platform/components/navigation/ViewNavigator.h"

namespace platform {
class Button;
}

namespace second_variant::components {

// The second variant's navigator: the shared Login first and a plain "TOLV" button in the
// navigation area. It loads nothing when it is created.
class Navigatore : public platform::ViewNavigator {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Navigatore(QWidget* parent = nullptr);
    ~Navigatore() override;

    platform::Button* pulsanteTOLV() const { return m_button; }

private:
    platform::Button* Navigatore_Button1_c();

    platform::Button* m_button = nullptr;
};

} // namespace second_variant::components
