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

#include "platform/components/UIComponent.h"
#include "platform/components/ViewNavigator.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/Theme.h"

using namespace platform;

namespace {

// The generated framework initialiser: the platform's component classes become known by
// name before anything asks for a skin or a view by its class name.
const Class& flexInit()
{
    static const auto c = SystemManager::makeMixin(QStringLiteral("_TOLV_FlexInit"),
                                                   [](SystemManager*) {
                                                       UIComponent::registerClasses();
                                                       ViewNavigator::registerClasses();
                                                   });
    return *c;
}

// The generated default style sheet: the theme's defaults, beneath the application's own.
const Class& defaultStyles()
{
    static const auto c = SystemManager::makeMixin(QStringLiteral("_TOLV_Styles"), [](SystemManager*) {
        Theme::install(StyleManager::instance());
    });
    return *c;
}

} // namespace

ApplicationDomain* TOLV_mx_managers_SystemManager::applicationDomain()
{
    static ApplicationDomain* domain = [] {
        auto* d = new ApplicationDomain(ApplicationDomain::systemDomain());
        d->registerClass(&flexInit());
        d->registerClass(&defaultStyles());
        d->registerClass(&TOLV::staticClass());
        d->registerClass(&TOLV_embed_mxml_assets_sfondo_png_959556919::staticClass());
        d->registerClass(&components::Navigatore::staticClass());
        d->registerClass(&views::Login::staticClass());
        d->registerClass(&views::MenuFile::staticClass());
        d->registerClass(&views::AreaDiLavoro::staticClass());
        d->registerClass(&views::ElencoStratigrafie::staticClass());
        d->registerClass(&views::GestioneStratigrafie::staticClass());
        d->registerClass(&views::ElaboraStratigrafia::staticClass());
        d->registerClass(&finestre::FinestraInput::staticClass());
        d->registerClass(&RendererStratigrafiaInElenco::staticClass());
        d->registerClass(&skins::ActionbarSkin::staticClass());
        d->registerClass(&skins::MenuProgettiTabSkin::staticClass());
        d->registerClass(&skins::PanelSkin::staticClass());
        return d;
    }();
    return domain;
}

TOLV_mx_managers_SystemManager::TOLV_mx_managers_SystemManager()
{
    _info = nullptr;
    // The application's classes are those of the running variant from here on.
    ApplicationDomain::setCurrentDomain(applicationDomain());
    registerPlatformClasses();
}

TOLV_mx_managers_SystemManager::~TOLV_mx_managers_SystemManager() = default;

ObjectPtr TOLV_mx_managers_SystemManager::info()
{
    if (_info)
        return _info;
    auto texts = [](std::initializer_list<const char*> l) {
        ValueList v;
        for (const char* s : l)
            v.append(Value(s));
        return Value(Array::make(v));
    };
    _info = DynamicObject::make();
    _info->set(QStringLiteral("backgroundColor"), QStringLiteral("0xE00023"));
    _info->set(QStringLiteral("compiledLocales"), texts({"en_US"}));
    _info->set(QStringLiteral("compiledResourceBundleNames"),
               texts({"collections", "components", "core", "effects", "layout", "skins", "sparkEffects", "styles",
                      "textLayout"}));
    _info->set(QStringLiteral("currentDomain"), Value(ApplicationDomainObject::of(ApplicationDomain::currentDomain())));
    _info->set(QStringLiteral("mainClassName"), QStringLiteral("TOLV"));
    _info->set(QStringLiteral("mixins"), texts({"_TOLV_FlexInit", "_TOLV_Styles", "mx.styles.StyleManagerImpl",
                                                "mx.managers.systemClasses.ActiveWindowManager"}));
    _info->set(QStringLiteral("preloader"), Value(&SystemManager::splashScreenClass()));
    return _info;
}

Value TOLV_mx_managers_SystemManager::create(const ValueList& params)
{
    if (!params.isEmpty() && !params.first().isString())
        return SystemManager::create(params);
    const QString mainClassName = params.isEmpty() ? QStringLiteral("TOLV") : params.first().toString();
    const Class* mainClass = getDefinitionByName(mainClassName);
    if (!mainClass || !mainClass->canCreate())
        return Value::null();
    Object* instance = mainClass->create();
    if (auto* module = dynamic_cast<Application*>(instance))
        module->setModuleFactory(this);
    return Value(instance);
}

Value TOLV_mx_managers_SystemManager::callInContext(const Value& fn, const Value& thisArg, const ValueList& argArray,
                                                    bool returns)
{
    return SystemManager::callInContext(fn, thisArg, argArray, returns);
}

WeakKeyDictionary& TOLV_mx_managers_SystemManager::preloadedRSLs()
{
    return SystemManager::preloadedRSLs();
}

void TOLV_mx_managers_SystemManager::allowDomain(const QStringList& domains)
{
    allowDomainsIn(domains, false);
}

void TOLV_mx_managers_SystemManager::allowInsecureDomain(const QStringList& domains)
{
    allowDomainsIn(domains, true);
}
