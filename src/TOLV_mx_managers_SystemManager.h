#pragma once

#include "platform/app/SystemManager.h"

// The start-up root of the full application: its start-up record names TOLV as the main
// class, and create() makes it in the application's own domain.
class TOLV_mx_managers_SystemManager : public platform::SystemManager {
public:
    TOLV_mx_managers_SystemManager();
    ~TOLV_mx_managers_SystemManager() override;

    QString className() const override { return QStringLiteral("_TOLV_mx_managers_SystemManager"); }

    platform::ObjectPtr info() override;
    platform::Value create(const platform::ValueList& params = {}) override;
    platform::Value callInContext(const platform::Value& fn, const platform::Value& thisArg,
                                  const platform::ValueList& argArray, bool returns = true) override;
    platform::WeakKeyDictionary& preloadedRSLs() override;
    void allowDomain(const QStringList& domains) override;
    void allowInsecureDomain(const QStringList& domains) override;

    // The full application's domain, with its classes, the generated mixins among them.
    static platform::ApplicationDomain* applicationDomain();

private:
    std::shared_ptr<platform::DynamicObject> _info;
};
