#pragma once

#include "views/AreaDiLavoroShell.h"

#include "platform/binding/IWatcherSetupUtil2.h"

namespace platform {
class Button;
}

namespace views {

// The work area of the current build-up: four tabs, all open, over an inner navigator that
// starts on the build-up's definition. "Torna all'elenco stratigrafie" opens a project work
// area on its list of build-ups.
class GestioneStratigrafie : public AreaDiLavoroShell {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit GestioneStratigrafie(QWidget* parent = nullptr);
    ~GestioneStratigrafie() override;

    static std::unique_ptr<platform::IWatcherSetupUtil2> watcherSetupUtil;

    platform::Button* pulsanteTornaAllElenco() const { return m_torna; }

protected:
    void button1_clickHandler(platform::Event& event);
    void navigatoreAreaDiLavoro_creationCompleteHandler(platform::Event& event) override;

private:
    platform::Button* m_torna = nullptr;
};

} // namespace views
