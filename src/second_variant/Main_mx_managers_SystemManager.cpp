/*
 * Gathers the variant's classes into one application domain and starts the system manager in it
 * with "Main" as the main class. The domain is made on the first call and shared by every manager
 * created afterwards.
 */
#include "second_variant/Main_mx_managers_SystemManager.h"

#include "second_variant/Main.h"
#include "second_variant/components/Navigatore.h"
#include "second_variant/views/MenuFile.h"
#include "skins/ActionbarSkin.h"
#include "skins/MenuProgettiTabSkin.h"
#include "views/Login.h"

using namespace platform;

ApplicationDomain* Main_mx_managers_SystemManager::applicationDomain()
{
    // The navigator and the menu are this variant's own classes, the login and the skins the
    // shared ones; a static local keeps repeated calls from making a second domain.
    static ApplicationDomain* domain = makeDomain(
        QStringLiteral("Main"),
        {&Main::staticClass(), &Main_embed_mxml_assets_sfondo_png_959556919::staticClass(),
         &second_variant::components::Navigatore::staticClass(), &views::Login::staticClass(),
         &second_variant::views::MenuFile::staticClass(), &skins::ActionbarSkin::staticClass(),
         &skins::MenuProgettiTabSkin::staticClass()});
    return domain;
}

Main_mx_managers_SystemManager::Main_mx_managers_SystemManager()
    : VariantSystemManager(applicationDomain(), QStringLiteral("Main"))
{
}

Main_mx_managers_SystemManager::~Main_mx_managers_SystemManager() = default;
