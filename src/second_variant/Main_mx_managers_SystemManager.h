#pragma once

#include "platform/app/SystemManager.h"

// The start-up root of the second variant: its start-up record names Main as the main
// class, and create() makes it in the variant's own domain.
class Main_mx_managers_SystemManager : public platform::VariantSystemManager {
public:
    Main_mx_managers_SystemManager();
    ~Main_mx_managers_SystemManager() override;

    QString className() const override { return QStringLiteral("_Main_mx_managers_SystemManager"); }

    // The second variant's domain: its own navigator and menu under the full application's
    // names, the shared login and skins, and no project model.
    static platform::ApplicationDomain* applicationDomain();
};
