/*
 * Gathers the application's class objects into one named domain and gives it, with the name of the
 * main class, to the base constructor.
 */
#include "TOLV_mx_managers_SystemManager.h"

#include "RendererStratigrafiaInElenco.h"
#include "TOLV.h"
#include "components/Navigatore.h"
#include "finestre/FinestraInput.h"
#include "skins/ActionbarSkin.h"
#include "skins/MenuProgettiTabSkin.h"
#include "skins/PanelSkin.h"
#include "views/AreaDiLavoro.h"
#include "views/ElaboraStratigrafia.h"
#include "views/ElencoStratigrafie.h"
#include "views/GestioneStratigrafie.h"
#include "views/Login.h"
#include "views/MenuFile.h"

using namespace platform;

// Static, so the constructor can call it while its base is not yet built. The first call makes the
// domain and later calls return the same pointer; nothing here deletes it. The "TOLV" passed
// beside it in the constructor is the name TOLV::staticClass() registers, so the two must stay
// equal.
ApplicationDomain* TOLV_mx_managers_SystemManager::applicationDomain()
{
    static ApplicationDomain* domain = makeDomain(
        QStringLiteral("TOLV"),
        {&TOLV::staticClass(), &TOLV_embed_mxml_assets_sfondo_png_959556919::staticClass(),
         &components::Navigatore::staticClass(), &views::Login::staticClass(), &views::MenuFile::staticClass(),
         &views::AreaDiLavoro::staticClass(), &views::ElencoStratigrafie::staticClass(),
         &views::GestioneStratigrafie::staticClass(), &views::ElaboraStratigrafia::staticClass(),
         &finestre::FinestraInput::staticClass(), &RendererStratigrafiaInElenco::staticClass(),
         &skins::ActionbarSkin::staticClass(),
         &skins::MenuProgettiTabSkin::staticClass(), &skins::PanelSkin::staticClass()});
    return domain;
}

TOLV_mx_managers_SystemManager::TOLV_mx_managers_SystemManager()
    : VariantSystemManager(applicationDomain(), QStringLiteral("TOLV"))
{
}

TOLV_mx_managers_SystemManager::~TOLV_mx_managers_SystemManager() = default;
