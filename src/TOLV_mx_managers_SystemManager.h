#pragma once

#include "platform/app/SystemManager.h"

// The start-up root of the full application: its start-up record names TOLV as the main
// class, and create() makes it in the application's own domain.
class TOLV_mx_managers_SystemManager : public platform::VariantSystemManager {
public:
    TOLV_mx_managers_SystemManager();
    ~TOLV_mx_managers_SystemManager() override;

    QString className() const override { return QStringLiteral("_TOLV_mx_managers_SystemManager"); }

    // The full application's domain, with its classes, the generated mixins among them.
    static platform::ApplicationDomain* applicationDomain();
};
