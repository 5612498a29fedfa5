#pragma once

#include "views/AreaDiLavoroShell.h"

#include "platform/binding/IWatcherSetupUtil2.h"

namespace platform {
class Button;
}

namespace views {

// The work area of the current project: four tabs over an inner navigator. The settings tab
// comes first; the other three stay locked until the settings view reports the project
// complete ("DATIOK"), and lock again on "DATIKO". "Apri un altro progetto" goes back to the
// project menu.
class AreaDiLavoro : public AreaDiLavoroShell {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit AreaDiLavoro(QWidget* parent = nullptr);
    ~AreaDiLavoro() override;

    static std::unique_ptr<platform::IWatcherSetupUtil2> watcherSetupUtil;

    // The button of the action bar.
    platform::Button* pulsanteAltroProgetto() const { return m_altroProgetto; }

protected:
    void button1_clickHandler(platform::Event& event);
    void tabBar_creationCompleteHandler(platform::Event& event) override;
    void navigatoreAreaDiLavoro_creationCompleteHandler(platform::Event& event) override;
    void sblocca(platform::Event& event);
    void blocca(platform::Event& event);

private:
    friend class AreaDiLavoroTest;
    // The first inner view for the data the work area was entered with.
    static const platform::Class* vista(const platform::Value& oggettoIngresso);

    platform::Button* m_altroProgetto = nullptr;
};

} // namespace views
