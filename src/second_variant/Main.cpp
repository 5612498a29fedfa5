/*
 * Builds the variant's root: the background picture with the navigator above it, styled by one
 * sheet of nine rules. rules() is the single source of that sheet: Main_StylesInit declares it
 * once, reached through the declareStyleSheet override, while styleSheetKeys reads the keys from a
 * fresh copy without touching a style manager. The constructor gives the base class the picture
 * class and a factory for the two children. The picture is a small class of its own, known to the
 * rest of the code through its static class object.
 */
#include "second_variant/Main.h"

#include "second_variant/components/Navigatore.h"
#include "skins/ActionbarSkin.h"
#include "skins/MenuProgettiTabSkin.h"

#include "platform/components/controls/Image.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleSheet.h"

using namespace platform;

namespace {

// Shared by the tab bar rule and the panel rule, so a change here recolours both.
constexpr int ROSSO = 0xE00023;

std::vector<StyleRule> rules()
{
    using namespace StyleSheet;
    std::vector<StyleRule> r;
    // 1
    r.push_back({CSSSelector(QStringLiteral("spark.components.ActionBar")), [](StyleObject& s) {
                     s.set(QStringLiteral("skinClass"), Value(&skins::ActionbarSkin::staticClass()));
                 }});
    // 2: no component of this variant bears the id.
    r.push_back({id(QStringLiteral("MenuProgettiTab")), [](StyleObject& s) {
                     s.set(QStringLiteral("skinClass"), Value(&skins::MenuProgettiTabSkin::staticClass()));
                 }});
    // 3
    r.push_back({insideId(QStringLiteral("MenuProgettiTab"), id(QStringLiteral("tabBar"))), [](StyleObject& s) {
                     s.set(QStringLiteral("chromeColor"), ROSSO);
                     s.set(QStringLiteral("width"), 300);
                 }});
    // 4
    r.push_back({id(QStringLiteral("sfondo")), [](StyleObject& s) {
                     setInsets(s, 40, 40, 40, 40);
                     // The plain insets of 40 are set first, then each density list that accepts
                     // the style object replaces them. If only the third list matches, the top
                     // becomes 88 and the other sides stay 40; if none matches, all four stay 40.
                     const int tops[] = {45, 45, 88};
                     for (int i = 0; i < 3; ++i) {
                         if (accepts(s, densityLists()[i]))
                             setInsets(s, tops[i], 40, 40, 40);
                     }
                 }});
    // 5
    r.push_back({CSSSelector(QStringLiteral("spark.components.TextInput")), [](StyleObject& s) {
                     setPlatformSkin(s, QStringLiteral("spark.skins.mobile.TextInputSkin"));
                 }});
    // 6: the platform's panel skin stays.
    r.push_back({CSSSelector(QStringLiteral("spark.components.Panel")),
                 [](StyleObject& s) { s.set(QStringLiteral("chromeColor"), ROSSO); }});
    // 7
    r.push_back({CSSSelector(QStringLiteral("spark.components.Button")), [](StyleObject& s) {
                     s.set(QStringLiteral("chromeColor"), 0xDDDDDD);
                     s.set(QStringLiteral("color"), 0x000000);
                 }});
    // 8: the same at every density.
    r.push_back({CSSSelector(QStringLiteral("components.Navigatore")),
                 [](StyleObject& s) { setInsets(s, 0, 40, 40, 40); }});
    // 9
    r.push_back({insideId(QStringLiteral("finestraLogin"), CSSSelector(QStringLiteral("spark.components.Label"))),
                 [](StyleObject& s) { s.set(QStringLiteral("color"), 0xFFFFFF); }});
    return r;
}

} // namespace

// ---- the picture class ----

Main_embed_mxml_assets_sfondo_png_959556919::Main_embed_mxml_assets_sfondo_png_959556919()
    : BitmapAsset(QStringLiteral(":/assets/sfondo.png"))
{
}

const Class& Main_embed_mxml_assets_sfondo_png_959556919::staticClass()
{
    // The registered name has two underscores after "Main" where the C++ identifier has one, since
    // C++ reserves names with a double underscore. A lookup by name needs the string, not the
    // identifier.
    static const Class c(QStringLiteral("Main__embed_mxml_assets_sfondo_png_959556919"), &BitmapAsset::staticClass(),
                         [] { return std::make_unique<Main_embed_mxml_assets_sfondo_png_959556919>(); });
    return c;
}

// ---- Main ----

const Class& Main::staticClass()
{
    static const Class c(QStringLiteral("Main"), &Application::staticClass(),
                         [] { return std::make_unique<Main>(); });
    return c;
}

const PropertyTable& Main::staticProperties()
{
    static const PropertyTable t = [] {
        // Starts from the application's table, so inherited properties stay reachable by name; the
        // lambda runs once, on the first call.
        PropertyTable p(&Application::staticProperties());
        p.prop(QStringLiteral("sfondo"), PropType::Object, &Main::sfondo, &Main::setSfondo, true);
        return p;
    }();
    return t;
}

Main::Main(QWidget* parent)
    : VariantApplication(&Main_embed_mxml_assets_sfondo_png_959556919::staticClass(), parent)
{
    setMxmlContentFactory([this] { return Main_Array1_c(); });
}

Main::~Main() = default;

QList<UIComponent*> Main::Main_Array1_c()
{
    // The picture comes first and the navigator second, which puts the navigator on top.
    return {makeSfondo(), Main_Navigatore1_c()};
}

// No id and no property: nothing else reaches the navigator.
UIComponent* Main::Main_Navigatore1_c()
{
    auto* temp = new second_variant::components::Navigatore;
    // A document that is already set is kept; Main becomes the document only where there is none.
    if (!temp->document())
        temp->setDocument(this);
    return temp;
}

QStringList Main::styleSheetKeys()
{
    return StyleSheet::keys(rules());
}

void Main::Main_StylesInit()
{
    if (Main_StylesInit_done)
        return;
    // Set before the declaration, so a call that comes back here while the rules are being
    // declared returns at once and no rule is declared twice.
    Main_StylesInit_done = true;
    StyleSheet::declare(styleManager(), rules());
}
