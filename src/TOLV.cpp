/*
 * Builds the application's root object: a style sheet, a background picture and a navigator laid
 * over it. The constructor passes the picture class to its base and registers a content factory;
 * when that runs, it returns the picture and the navigator, storing the navigator in a property on
 * the way. The sheet is a vector of selectors paired with functions that fill a style object. Each
 * call to rules() rebuilds it, so the declared sheet and the key list come from one source.
 */
#include "TOLV.h"

#include "components/Navigatore.h"
#include "skins/ActionbarSkin.h"
#include "skins/MenuProgettiTabSkin.h"
#include "skins/PanelSkin.h"

#include "platform/binding/BindingManager.h"
#include "platform/components/controls/Image.h"
#include "platform/styles/CSSCondition.h"
#include "platform/styles/CSSSelector.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleSheet.h"

using namespace platform;

namespace {

// Red 224, green 0, blue 35. Rules 1 and 13 share it, so the focus colour and the panel chrome
// change together.
constexpr int ROSSO = 0xE00023;

// Position in the vector is the order that styleSheetKeys() reports, so moving a rule changes that
// list. Values that depend on density are worked out when a rule's lambda runs, not when the
// vector is built.
std::vector<StyleRule> rules()
{
    std::vector<StyleRule> r;
    // 1
    r.push_back({CSSSelector(QStringLiteral("spark.components.supportClasses.SkinnableComponent")),
                 [](StyleObject& s) { s.set(QStringLiteral("focusColor"), ROSSO); }});
    // 2
    r.push_back({CSSSelector(QStringLiteral("spark.components.ActionBar")), [](StyleObject& s) {
                     s.set(QStringLiteral("skinClass"), Value(&skins::ActionbarSkin::staticClass()));
                 }});
    // 3
    r.push_back({CSSSelector(QStringLiteral("spark.components.TextInput")), [](StyleObject& s) {
                     StyleSheet::setPlatformSkin(s, QStringLiteral("spark.skins.mobile.TextInputSkin"));
                 }});
    // 4
    r.push_back({StyleSheet::insideId(QStringLiteral("parametriEsterni"), CSSSelector(QStringLiteral("spark.components.GridColumnHeaderGroup"))),
                 [](StyleObject& s) {
                     s.set(QStringLiteral("fontSize"), 10);
                     s.set(QStringLiteral("textAlign"), QStringLiteral("center"));
                 }});
    // 5
    r.push_back({StyleSheet::styleName(QStringLiteral("grigio")),
                 [](StyleObject& s) { s.set(QStringLiteral("backgroundColor"), 0xEEEEEE); }});
    // 6
    r.push_back({StyleSheet::id(QStringLiteral("areaDiLavoro")), [](StyleObject& s) {
                     s.set(QStringLiteral("skinClass"), Value(&skins::MenuProgettiTabSkin::staticClass()));
                     StyleSheet::setInsets(s, 0, 0, 0, 0);
                 }});
    // 7
    r.push_back({StyleSheet::insideId(QStringLiteral("areaDiLavoro"), StyleSheet::id(QStringLiteral("tabBar"))), [](StyleObject& s) {
                     s.set(QStringLiteral("chromeColor"), 0xFFFFFF);
                     s.set(QStringLiteral("color"), 0x0F0F0F);
                 }});
    // 8
    r.push_back({StyleSheet::styleName(QStringLiteral("titoloFondoRosso")), [](StyleObject& s) {
                     s.set(QStringLiteral("color"), 0xFFFFFF);
                     StyleSheet::setInsets(s, 10, 10, 10, 10);
                 }});
    // 9
    r.push_back({CSSSelector(QString(), {CSSCondition(QStringLiteral("id"), QStringLiteral("titleDisplay"))},
                             CSSSelector(QStringLiteral("spark.components.Panel"))),
                 [](StyleObject& s) { s.set(QStringLiteral("color"), 0xFFFFFF); }});
    // 10
    r.push_back({StyleSheet::id(QStringLiteral("sfondo")), [](StyleObject& s) {
                     StyleSheet::setInsets(s, 35, 35, 35, 35);
                     const int tops[] = {45, 45, 88};
                     // tops pairs up with densityLists() by position, so that list needs at least
                     // three entries in matching order. Each accepted entry overwrites all four
                     // insets, so the last accepted one wins: if only the third is accepted the
                     // result is 88, 40, 40, 40; if none is, the four 35s above stay.
                     for (int i = 0; i < 3; ++i) {
                         if (StyleSheet::accepts(s, StyleSheet::densityLists()[i]))
                             StyleSheet::setInsets(s, tops[i], 40, 40, 40);
                     }
                 }});
    // 11
    r.push_back({StyleSheet::styleName(QStringLiteral("intestazioneStrati")), [](StyleObject& s) {
                     s.set(QStringLiteral("backgroundColor"), 0xAAAAAA);
                     s.set(QStringLiteral("color"), 0xFFFFFF);
                     s.set(QStringLiteral("fontSize"), 12);
                     s.set(QStringLiteral("paddingTop"), 6);
                     s.set(QStringLiteral("paddingBottom"), 5);
                     s.set(QStringLiteral("textAlign"), QStringLiteral("center"));
                 }});
    // 12
    r.push_back({StyleSheet::styleName(QStringLiteral("intestazioneLiminari")), [](StyleObject& s) {
                     s.set(QStringLiteral("backgroundColor"), 0xDDDDDD);
                     s.set(QStringLiteral("fontSize"), 12);
                     s.set(QStringLiteral("paddingTop"), 6);
                     s.set(QStringLiteral("paddingBottom"), 5);
                     s.set(QStringLiteral("textAlign"), QStringLiteral("center"));
                 }});
    // 13
    r.push_back({CSSSelector(QStringLiteral("spark.components.Panel")), [](StyleObject& s) {
                     s.set(QStringLiteral("chromeColor"), ROSSO);
                     s.set(QStringLiteral("skinClass"), Value(&skins::PanelSkin::staticClass()));
                     s.set(QStringLiteral("accentColor"), 0x000000);
                     s.set(QStringLiteral("minHeight"), 35);
                     // Whichever list is accepted sets the same 40, so their order does not matter
                     // here; with none accepted, 35 stays.
                     for (const QString& list : StyleSheet::densityLists()) {
                         if (StyleSheet::accepts(s, list))
                             s.set(QStringLiteral("minHeight"), 40);
                     }
                 }});
    // 14
    r.push_back({CSSSelector(QStringLiteral("spark.components.Button")), [](StyleObject& s) {
                     s.set(QStringLiteral("chromeColor"), 0xDDDDDD);
                     s.set(QStringLiteral("color"), 0x0F0F0F);
                 }});
    // 15
    r.push_back({CSSSelector(QStringLiteral("components.Navigatore")), [](StyleObject& s) {
                     StyleSheet::setInsets(s, 0, 35, 35, 35);
                     // The first inset is 0 either way; an accepted list raises only the other
                     // three, from 35 to 40.
                     for (const QString& list : StyleSheet::densityLists()) {
                         if (StyleSheet::accepts(s, list))
                             StyleSheet::setInsets(s, 0, 40, 40, 40);
                     }
                 }});
    // 16
    r.push_back({StyleSheet::insideId(QStringLiteral("finestraLogin"), CSSSelector(QStringLiteral("spark.components.Label"))),
                 [](StyleObject& s) { s.set(QStringLiteral("color"), 0xFFFFFF); }});
    return r;
}

} // namespace

// ---- the picture class ----

// The pixels come from the picture embedded in the program.
TOLV_embed_mxml_assets_sfondo_png_959556919::TOLV_embed_mxml_assets_sfondo_png_959556919()
    : BitmapAsset(QStringLiteral(":/assets/sfondo.png"))
{
}

// The registered name has a double underscore, which C++ reserves in identifiers, so it differs
// from the type's own name. className() in the header returns the same text and has to be kept
// equal to it.
const Class& TOLV_embed_mxml_assets_sfondo_png_959556919::staticClass()
{
    static const Class c(QStringLiteral("TOLV__embed_mxml_assets_sfondo_png_959556919"), &BitmapAsset::staticClass(),
                         [] { return std::make_unique<TOLV_embed_mxml_assets_sfondo_png_959556919>(); });
    return c;
}

// ---- TOLV ----

const Class& TOLV::staticClass()
{
    static const Class c(QStringLiteral("TOLV"), &Application::staticClass(),
                         [] { return std::make_unique<TOLV>(); });
    return c;
}

// The table chains to Application's, and sfondo is listed here although its accessors are
// inherited. The lambda fills the static once, on first use.
const PropertyTable& TOLV::staticProperties()
{
    static const PropertyTable t = [] {
        PropertyTable p(&Application::staticProperties());
        p.prop(QStringLiteral("navigatoreGenerale"), PropType::Object, &TOLV::navigatoreGenerale,
               &TOLV::setNavigatoreGenerale, true);
        p.prop(QStringLiteral("sfondo"), PropType::Object, &TOLV::sfondo, &TOLV::setSfondo, true);
        return p;
    }();
    return t;
}

TOLV::TOLV(QWidget* parent)
    : VariantApplication(&TOLV_embed_mxml_assets_sfondo_png_959556919::staticClass(), parent)
{
    // The children are made when the factory is called, not at this line. The lambda captures
    // this, so it must not be called after the application is gone.
    setMxmlContentFactory([this] { return TOLV_Array1_c(); });
}

TOLV::~TOLV() = default;

void TOLV::setNavigatoreGenerale(components::Navigatore* v)
{
    assignProperty(QStringLiteral("navigatoreGenerale"), _navigatoreGenerale, v);
}

QList<UIComponent*> TOLV::TOLV_Array1_c()
{
    // The picture comes first so that the navigator lies over it. Each call makes a new navigator,
    // so a second run would leave navigatoreGenerale() pointing at the newer one.
    return {makeSfondo(), TOLV_Navigatore1_i()};
}

components::Navigatore* TOLV::TOLV_Navigatore1_i()
{
    auto* temp = new components::Navigatore;
    temp->setId(QStringLiteral("navigatoreGenerale"));
    if (!temp->document())
        temp->setDocument(this);
    // The property is filled before the bindings for this name run, so a binding that reads
    // navigatoreGenerale() finds the new object.
    setNavigatoreGenerale(temp);
    BindingManager::executeBindings(this, QStringLiteral("navigatoreGenerale"), Value(temp));
    return temp;
}

QStringList TOLV::styleSheetKeys()
{
    // The rules are built afresh and no style manager is passed, so the keys can be had without an
    // application object.
    return StyleSheet::keys(rules());
}

void TOLV::TOLV_StylesInit()
{
    if (TOLV_StylesInit_done)
        return;
    // Set before declaring, so a call that comes back here while the sheet is being declared
    // returns at once. The flag is per instance: another TOLV object would do its own declaration.
    TOLV_StylesInit_done = true;
    StyleSheet::declare(styleManager(), rules());
}
