/*
 * Gives a style manager the theme's default values, one declaration for "global" and one for each
 * component class it styles. Installing only stores factories; colours, fonts and skins are
 * written when a factory is later run on a style object. Skin names come from one fixed table,
 * which the factories and the public look-up share. Nothing here rebuilds the manager's root
 * chains, so a caller that installs after styles have been resolved has to see to that itself.
 */
#include "platform/styles/Theme.h"

#include "platform/core/Class.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"

#include <QHash>

namespace platform::Theme {

namespace {

// Keyed by the same qualified names that install() passes to declare() and setSkin(). A component
// gets a theme skin only if it has an entry here and its factory calls setSkin().
const QHash<QString, QString>& skins()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("spark.components.ActionBar"), QStringLiteral("spark.skins.mobile.ActionBarSkin")},
        {QStringLiteral("spark.components.Button"), QStringLiteral("spark.skins.mobile.ButtonSkin")},
        {QStringLiteral("spark.components.TextInput"), QStringLiteral("spark.skins.mobile.TextInputSkin")},
        {QStringLiteral("spark.components.Panel"), QStringLiteral("spark.skins.spark.PanelSkin")},
        {QStringLiteral("spark.components.TitleWindow"), QStringLiteral("spark.skins.spark.TitleWindowSkin")},
    };
    return map;
}

// Sets skinClass only once the skin class exists: an unknown name sets nothing rather
// than a null class.
void setSkin(StyleObject& s, const QString& componentType)
{
    // A type without an entry gives an empty name, so the look-up below is skipped.
    const QString name = skins().value(componentType);
    if (name.isEmpty())
        return;
    if (const Class* c = ApplicationDomain::systemDomain()->getDefinition(name))
        s.set(QStringLiteral("skinClass"), Value(c));
}

// Unlike StyleSheet::declare, this fills the default factory and leaves the ordinary one alone.
void declare(StyleManager* manager, const QString& subject, StyleFactory values)
{
    CSSStyleDeclaration* d = manager->getStyleDeclaration(subject);
    if (!d)
        d = new CSSStyleDeclaration(CSSSelector(subject), manager);   // the manager owns it
    // Only the default slot is tested: a declaration the application has already given a factory
    // keeps it and still gains the theme's values.
    if (!d->defaultFactory())
        d->setDefaultFactory(std::move(values));
}

} // namespace

QString defaultSkinClassName(const QString& componentType)
{
    // Empty for a type the theme has no skin for.
    return skins().value(componentType);
}

void install(StyleManager* manager)
{
    if (!manager)
        return;

    declare(manager, QStringLiteral("global"), [](StyleObject& s) {
        // Colours are plain 0xRRGGBB integers: 0x70B2EE below is red 112, green 178, blue 238.
        s.set(QStringLiteral("color"), 0x000000);
        s.set(QStringLiteral("fontFamily"), QStringLiteral("Arial"));
        s.set(QStringLiteral("fontSize"), 12);
        s.set(QStringLiteral("fontStyle"), QStringLiteral("normal"));
        s.set(QStringLiteral("fontWeight"), QStringLiteral("normal"));
        s.set(QStringLiteral("textAlign"), QStringLiteral("start"));
        s.set(QStringLiteral("textDecoration"), QStringLiteral("none"));
        s.set(QStringLiteral("leading"), 2);
        s.set(QStringLiteral("letterSpacing"), 0);
        s.set(QStringLiteral("chromeColor"), 0xCCCCCC);
        s.set(QStringLiteral("focusColor"), 0x70B2EE);
        s.set(QStringLiteral("accentColor"), 0x0099FF);
        s.set(QStringLiteral("symbolColor"), 0x000000);
        s.set(QStringLiteral("contentBackgroundColor"), 0xFFFFFF);
        s.set(QStringLiteral("contentBackgroundAlpha"), 1);
        s.set(QStringLiteral("rollOverColor"), 0xCEDBEF);
        s.set(QStringLiteral("selectionColor"), 0xA8C6EE);
        s.set(QStringLiteral("backgroundColor"), 0xFFFFFF);
        s.set(QStringLiteral("backgroundAlpha"), 1);
        s.set(QStringLiteral("borderVisible"), true);
        s.set(QStringLiteral("borderColor"), 0x696969);
        s.set(QStringLiteral("borderAlpha"), 1);
        s.set(QStringLiteral("cornerRadius"), 2);
        s.set(QStringLiteral("dropShadowVisible"), false);
    });
    declare(manager, QStringLiteral("spark.components.supportClasses.SkinnableComponent"), [](StyleObject& s) {
        // The same figure as in "global"; a new focus colour has to be set in both places.
        s.set(QStringLiteral("focusColor"), 0x70B2EE);
    });
    declare(manager, QStringLiteral("spark.components.ActionBar"), [](StyleObject& s) {
        // The name is repeated because the factory isn't told which declaration it serves; a
        // misspelt one would set no skin, without any error.
        setSkin(s, QStringLiteral("spark.components.ActionBar"));
        s.set(QStringLiteral("chromeColor"), 0x484848);
        // White text goes with the dark chrome set above; the global black would hardly show on
        // 0x484848.
        s.set(QStringLiteral("color"), 0xFFFFFF);
        s.set(QStringLiteral("fontWeight"), QStringLiteral("bold"));
        s.set(QStringLiteral("textAlign"), QStringLiteral("center"));
    });
    declare(manager, QStringLiteral("spark.components.TextInput"), [](StyleObject& s) {
        setSkin(s, QStringLiteral("spark.components.TextInput"));
        s.set(QStringLiteral("contentBackgroundColor"), 0xFFFFFF);
    });
    declare(manager, QStringLiteral("spark.components.Panel"), [](StyleObject& s) {
        setSkin(s, QStringLiteral("spark.components.Panel"));
        s.set(QStringLiteral("backgroundColor"), 0xFFFFFF);
    });
    declare(manager, QStringLiteral("spark.components.TitleWindow"), [](StyleObject& s) {
        setSkin(s, QStringLiteral("spark.components.TitleWindow"));
    });
    declare(manager, QStringLiteral("spark.components.Button"), [](StyleObject& s) {
        setSkin(s, QStringLiteral("spark.components.Button"));
        // Overrides the global "start", so button labels are centred.
        s.set(QStringLiteral("textAlign"), QStringLiteral("center"));
    });
}

} // namespace platform::Theme
