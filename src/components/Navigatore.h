#pragma once

#include "platform/components/navigation/ViewNavigator.h"

namespace platform {
class CalloutButton;
class FlexEvent;
}

namespace components {

// The outer navigator of the full application: Login first, the "TOL-V" call-out with the
// version text on every screen, and the province list requested once it is created.
class Navigatore : public platform::ViewNavigator {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit Navigatore(QWidget* parent = nullptr);
    ~Navigatore() override;

    platform::CalloutButton* calloutButton() const { return m_callout; }

protected:
    void viewnavigator1_creationCompleteHandler(platform::Event& event);

private:
    void Navigatore_ViewNavigator1_creationComplete(platform::Event& event);

    platform::CalloutButton* m_callout = nullptr;
    platform::Listener m_creationComplete;
};

} // namespace components
