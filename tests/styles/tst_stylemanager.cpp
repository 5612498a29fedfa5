/*
 * Checks how a StyleManager turns style rules into the value a component sees. Tree builds a fixed
 * hierarchy of fake components, parseSelector and declare turn selector text into declarations,
 * and Sheet loads a whole set of rules; the tests then compare what getStyle resolves for a named
 * node. Apart from the last test, which looks at the shared instance, rules go into managers local
 * to a test, so they do not leak into the next one. Where both are used, Theme::install runs
 * before Sheet::init, because the sheet fills in the declarations the theme has already made.
 */
#include "platform/core/Class.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/IStyleClient.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/Theme.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>

using namespace platform;

namespace {

// The classes of a small component library, as selectors see them.
struct Classes {
    // Members are built in declaration order and each one takes the address of its base, so a base
    // has to stand above the classes derived from it. These pointers lead to sibling members,
    // which is why the struct is used in place and not copied.
    Class uiComponent{"mx.core.UIComponent"};
    Class group{"spark.components.Group", &uiComponent};
    Class skinnable{"spark.components.supportClasses.SkinnableComponent", &uiComponent};
    Class container{"spark.components.SkinnableContainer", &skinnable};
    Class application{"spark.components.Application", &container};
    Class panel{"spark.components.Panel", &container};
    Class titleWindow{"spark.components.TitleWindow", &panel};
    Class buttonBase{"spark.components.supportClasses.ButtonBase", &skinnable};
    Class button{"spark.components.Button", &buttonBase};
    Class label{"spark.components.Label", &uiComponent};
    Class image{"spark.components.Image", &skinnable};
    Class viewNavigator{"spark.components.ViewNavigator", &container};
    Class navigatore{"components.Navigatore", &viewNavigator};
    Class view{"spark.components.View", &container};
    Class tabBar{"spark.components.TabBar", &skinnable};
    Class dataGrid{"spark.components.DataGrid", &skinnable};
    Class headerGroup{"spark.components.GridColumnHeaderGroup", &group};
};

// Hands out one shared instance, built at the first call. The addresses therefore stay the same
// for the whole run, which matters because the tests compare Class pointers and nodes keep them.
const Classes& classes()
{
    static const Classes c;
    return c;
}

// A component as the style manager sees it.
class Node : public IStyleClient {
public:
    // The type and the parent are borrowed pointers: the type comes from classes() and the parent
    // from the same Tree, and both must outlive the node. A null parent makes the node a root,
    // where the walk through the ancestors ends.
    Node(const Class* type, QString id = {}, Node* parent = nullptr, QString styleName = {})
        : m_type(type), m_id(std::move(id)), m_parent(parent), m_styleName(std::move(styleName)) {}

    QString styleId() const override { return m_id; }
    // Splits at blanks and drops empty parts, so "grigio titoloFondoRosso" gives two names and an
    // empty style name gives an empty list, which no class condition can match.
    QStringList styleNameList() const override { return m_styleName.split(QLatin1Char(' '), Qt::SkipEmptyParts); }
    const Class* styleType() const override { return m_type; }
    IStyleClient* styleParent() const override { return m_parent; }
    // A property that was not set comes back as a default-constructed Value, the same thing
    // undefinedLeavesStyleBeneath uses for undefined, so the manager goes on to look at the rules.
    Value ownStyle(const QString& prop) const override { return m_own.value(prop); }
    const CSSStyleDeclaration* styleDeclaration() const override { return m_declaration; }
    // A node is in one state at a time: setState replaces the former one, and a ":down" condition
    // holds just while the stored text is "down".
    bool matchesCSSState(const QString& state) const override { return state == m_state; }

    void setStyle(const QString& prop, const Value& v) { m_own.insert(prop, v); }
    // Only the pointer is kept. Whoever sets a declaration must keep it alive while the node is
    // queried, or set null again before it goes.
    void setDeclaration(const CSSStyleDeclaration* d) { m_declaration = d; }
    void setState(const QString& s) { m_state = s; }

private:
    const Class* m_type;
    QString m_id;
    Node* m_parent;
    QString m_styleName;
    QHash<QString, Value> m_own;
    const CSSStyleDeclaration* m_declaration = nullptr;
    QString m_state;
};

// application
//   sfondo (Image)                      navigatoreGenerale (Navigatore)
//                                         view (View)
//     finestraProgetti (Panel)  areaDiLavoro (Group)  parametriEsterni (DataGrid)  titoli (Label "grigio titoloFondoRosso")
//       titleDisplay (Label)      tabBar (TabBar)       griglia (Group)             strayTabBar (TabBar #tabBar)
//       pulsante (Button)                                 header (GridColumnHeaderGroup)
//       testo (Label)                                                                 strayHeader (GridColumnHeaderGroup)
//     finestra (TitleWindow)  strayTitle (Label #titleDisplay)
//       titleDisplayTW (Label #titleDisplay)
struct Tree {
    // Owns the nodes. Because they are held through unique_ptr, their addresses do not move when
    // the map grows, so the parent pointers between nodes stay valid for the life of the Tree.
    std::map<QString, std::unique_ptr<Node>> nodes;

    // `name` is the key the tests look nodes up by, while `id` is what "#id" selectors see;
    // "titleDisplayTW" and "strayTitle" both have the id "titleDisplay". The parent must have been
    // added already, since an unknown parent name yields null and would silently make the node a
    // root. Names must be distinct, as a second node under the same name would destroy the first
    // one.
    Node* add(const QString& name, const Class* type, const QString& id, const QString& parent,
              const QString& styleName = {})
    {
        auto n = std::make_unique<Node>(type, id, parent.isEmpty() ? nullptr : at(parent), styleName);
        Node* raw = n.get();
        nodes[name] = std::move(n);
        return raw;
    }
    // Gives null for an unknown name. Most tests use the result directly, so a target written in a
    // data row has to be one of the names added in the constructor.
    Node* at(const QString& name) const
    {
        auto it = nodes.find(name);
        return it == nodes.end() ? nullptr : it->second.get();
    }

    // Parents are added before their children. The "stray" nodes repeat an id or a type found
    // elsewhere but hang directly under "view", so a selector with an ancestor condition can be
    // shown to reach one node and miss its twin.
    Tree()
    {
        const Classes& c = classes();
        add("app", &c.application, {}, {});
        add("sfondo", &c.image, "sfondo", "app");
        add("nav", &c.navigatore, "navigatoreGenerale", "app");
        add("view", &c.view, {}, "nav");
        add("panel", &c.panel, "finestraProgetti", "view");
        add("titleDisplay", &c.label, "titleDisplay", "panel");
        add("button", &c.button, {}, "panel");
        add("testo", &c.label, {}, "panel");
        add("finestra", &c.titleWindow, {}, "view");
        add("titleDisplayTW", &c.label, "titleDisplay", "finestra");
        add("strayTitle", &c.label, "titleDisplay", "view");
        add("area", &c.group, "areaDiLavoro", "view");
        add("tabBar", &c.tabBar, "tabBar", "area");
        add("strayTabBar", &c.tabBar, "tabBar", "view");
        add("grid", &c.dataGrid, "parametriEsterni", "view");
        add("griglia", &c.group, {}, "grid");
        add("header", &c.headerGroup, {}, "griglia");
        add("strayHeader", &c.headerGroup, {}, "view");
        add("titoli", &c.label, "titoli", "view", "grigio titoloFondoRosso");
    }
};

// Reads a selector written out: simple selectors separated by blanks, each an optional
// type (or "*") followed by "#id", ".class" and ":state" conditions.
CSSSelector parseSelector(const QString& text)
{
    // The first group is the type, the second the run of conditions. The type group accepts dots,
    // so "spark.components.Panel" is read whole as one type; a ".class" condition must therefore
    // not follow directly on a type, but it can stand alone or after an "#id".
    static const QRegularExpression simple(QStringLiteral("^([A-Za-z_*][\\w.]*)?((?:[#.:][\\w]+)*)$"));
    static const QRegularExpression condition(QStringLiteral("([#.:])(\\w+)"));
    // Holds the selector read so far. It is empty until the first part has been handled, so the
    // text must have at least one part for the final dereference to be valid.
    std::optional<CSSSelector> result;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A part that does not fit the pattern ends the test program at once. Otherwise a mistyped
        // selector in a data row could pass as a rule that simply does not match.
        const QRegularExpressionMatch m = simple.match(part);
        if (!m.hasMatch())
            qFatal("bad selector part %s", qPrintable(part));
        QList<CSSCondition> conditions;
        // Walks through the conditions in the order written, so ".grigio.titoloFondoRosso" gives
        // two class conditions. A part with no conditions has an empty second group and leaves the
        // list empty.
        for (auto it = condition.globalMatch(m.captured(2)); it.hasNext();) {
            const auto c = it.next();
            const QChar k = c.captured(1).at(0);
            // The pattern lets through just three marks, so whatever is neither "#" nor "." here
            // is ":" and becomes a pseudo condition.
            conditions.append(CSSCondition(k == '#' ? "id" : k == '.' ? "class" : "pseudo", c.captured(2)));
        }
        // Each new part takes what came before it as its ancestor, so the last part is the
        // subject. For "*#areaDiLavoro #tabBar" the first round makes "*" with the id
        // areaDiLavoro; the second makes an empty type with the id tabBar, with that first
        // selector above it.
        result = result ? CSSSelector(m.captured(1), conditions, *result) : CSSSelector(m.captured(1), conditions);
    }
    return *result;
}

// Constructing the declaration with a manager already registers it under its selector's text, as
// declarationKeys verifies, so there is no separate step to add it. The order of calls matters:
// between rules of equal weight the one declared later wins.
CSSStyleDeclaration* declare(StyleManager& sm, const QString& key, StyleFactory factory)
{
    auto* d = new CSSStyleDeclaration(parseSelector(key), &sm);
    d->setFactory(std::move(factory));
    return d;
}

// The property and the value are captured by copy, because the factory runs later, when a style is
// looked up, and possibly more than once, long after the arguments are gone.
StyleFactory sets(const QString& prop, const Value& v)
{
    return [prop, v](StyleObject& s) { s.set(prop, v); };
}

// The full application's sheet as its initialiser declares it (the rules the tests rely on).
struct Sheet {
    // Set once init() has run. initTwiceChangesNothing clears it by hand to show that a second
    // full pass does no harm either.
    bool done = false;
    StyleManager* sm;
    explicit Sheet(StyleManager* m) : sm(m) {}

    // Works on the declaration that is already registered under the selector's text and makes one
    // only if there is none. After Theme::install the Panel rule thus lands in the theme's own
    // declaration: its default factory stays and the sheet's factory is laid over it.
    void rule(const CSSSelector& selector, const StyleFactory& values)
    {
        CSSStyleDeclaration* d = sm->getStyleDeclaration(selector.toString());
        if (!d)
            d = new CSSStyleDeclaration(selector, sm);
        // A factory that is already there is left alone. This is what lets a rule declared before
        // the sheet keep its value, and what makes repeating the whole procedure harmless.
        if (!d->factory())
            d->setFactory(values);
    }

    void init()
    {
        if (done)
            return;
        done = true;
        // The lambdas below copy this pointer rather than capture the Sheet, so they can run after
        // the Sheet is gone, but not after the manager is.
        const StyleManager* m = sm;
        rule(CSSSelector("spark.components.supportClasses.SkinnableComponent"),
             [](StyleObject& s) { s.set("focusColor", 0xE00023); });
        rule(CSSSelector("", {CSSCondition("class", "grigio")}),
             [](StyleObject& s) { s.set("backgroundColor", 0xEEEEEE); });
        // Applies to the tab bar inside areaDiLavoro. The ancestor is passed as the last argument,
        // although in the key, "*#areaDiLavoro #tabBar", it comes first.
        rule(CSSSelector("", {CSSCondition("id", "tabBar")}, CSSSelector("*", {CSSCondition("id", "areaDiLavoro")})),
             [](StyleObject& s) { s.set("chromeColor", 0xFFFFFF); s.set("color", 0x0F0F0F); });
        rule(CSSSelector("", {CSSCondition("class", "titoloFondoRosso")}), [](StyleObject& s) {
            s.set("color", 0xFFFFFF);
            s.set("top", 10); s.set("bottom", 10); s.set("left", 10); s.set("right", 10);
        });
        rule(CSSSelector("", {CSSCondition("id", "titleDisplay")}, CSSSelector("spark.components.Panel")),
             [](StyleObject& s) { s.set("color", 0xFFFFFF); });
        // The plain values are set first and a matching density block then overwrites them, so the
        // order inside the factory decides the result. At 320 the top goes from 35 to 88 and the
        // other sides to 40; at 120 no block matches and all four sides stay 35. The density is
        // asked for when the factory runs, not when the rule is declared, so a later change of
        // density takes effect.
        rule(CSSSelector("", {CSSCondition("id", "sfondo")}), [m](StyleObject& s) {
            s.set("top", 35); s.set("bottom", 35); s.set("left", 35); s.set("right", 35);
            if (m->acceptMediaList("(application-dpi:160)")) {
                s.set("bottom", 40); s.set("left", 40); s.set("right", 40); s.set("top", 45);
            }
            if (m->acceptMediaList("(application-dpi:240)")) {
                s.set("bottom", 40); s.set("left", 40); s.set("right", 40); s.set("top", 45);
            }
            if (m->acceptMediaList("(application-dpi:320)")) {
                s.set("bottom", 40); s.set("left", 40); s.set("right", 40); s.set("top", 88);
            }
        });
        // Leaves backgroundColor and the border styles unset, so those still come from the theme's
        // defaults in the same declaration. A title window gets these values as well, being a
        // subclass of Panel.
        rule(CSSSelector("spark.components.Panel"), [m](StyleObject& s) {
            s.set("chromeColor", 0xE00023);
            s.set("accentColor", 0x000000);
            s.set("minHeight", 35);
            if (m->acceptMediaList("(application-dpi:160)"))
                s.set("minHeight", 40);
            if (m->acceptMediaList("(application-dpi:240)"))
                s.set("minHeight", 40);
            if (m->acceptMediaList("(application-dpi:320)"))
                s.set("minHeight", 40);
        });
        rule(CSSSelector("spark.components.Button"),
             [](StyleObject& s) { s.set("chromeColor", 0xDDDDDD); s.set("color", 0x0F0F0F); });
        // The loop writes the same numbers for three densities, and at most one of them can match.
        // The top is 0 either way; the other three sides go from 35 to 40.
        rule(CSSSelector("components.Navigatore"), [m](StyleObject& s) {
            s.set("top", 0); s.set("bottom", 35); s.set("left", 35); s.set("right", 35);
            for (const char* media : {"(application-dpi:160)", "(application-dpi:240)", "(application-dpi:320)"}) {
                if (m->acceptMediaList(media)) {
                    s.set("bottom", 40); s.set("left", 40); s.set("right", 40); s.set("top", 0);
                }
            }
        });
        // Comes after the last rule, so that whoever listens to stylesChanged is told once the
        // whole sheet is in place. changeNotification checks that this call emits the signal and
        // raises the generation.
        sm->initProtoChainRoots();
    }
};

// Numbers are written in hexadecimal without leading zeros, whatever they mean: 10 reads "0xa" and
// 0x0F0F0F reads "0xf0f0f". Other values appear as their text, such as "true" or "undefined". The
// expected strings in the data tables have to follow this form.
QString show(const Value& v)
{
    return v.isNumber() ? QStringLiteral("0x%1").arg(quint32(v.toUint32()), 0, 16) : v.toString();
}

} // namespace

// Qt Test calls each slot whose name ends in _data first, to fill a table, and then runs the slot
// of the same name once per row. The column names and types in the table must agree with the
// QFETCH lines of the test.
class TestStyleManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectorMatches_data();
    void selectorMatches();
    void declarationKeys_data();
    void declarationKeys();
    void rankAmongDeclarations_data();
    void rankAmongDeclarations();
    void precedence_data();
    void precedence();
    void factoryOverDefaultFactory();
    void undefinedLeavesStyleBeneath();
    void ownDeclarationBelowOwnStyle();
    void initTwiceChangesNothing();
    void existingFactoryIsKept();
    void densityOverrides_data();
    void densityOverrides();
    void densityChangeReevaluates();
    void mediaLists_data();
    void mediaLists();
    void densityClasses_data();
    void densityClasses();
    void densityFromScreen();
    void inheritance_data();
    void inheritance();
    void themeDefaults_data();
    void themeDefaults();
    void themeSkinsFromSystemDomain();
    void changeNotification();
    void declarationLifetime();
    void instanceHasTheTheme();
};

// The target column holds the names of Tree nodes, not their style ids. Cases mostly come in
// pairs, one that matches and a close one that must not.
void TestStyleManager::selectorMatches_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("matches");

    QTest::newRow("type, same class") << "spark.components.Panel" << "panel" << true;
    QTest::newRow("type, subclass") << "spark.components.Panel" << "finestra" << true;
    QTest::newRow("type, base class is no subclass") << "spark.components.TitleWindow" << "panel" << false;
    QTest::newRow("type, distant base") << "spark.components.supportClasses.SkinnableComponent" << "button" << true;
    QTest::newRow("type, unrelated") << "spark.components.Button" << "testo" << false;
    QTest::newRow("type, app package") << "components.Navigatore" << "nav" << true;
    QTest::newRow("id only") << "#sfondo" << "sfondo" << true;
    QTest::newRow("id only, other id") << "#sfondo" << "nav" << false;
    QTest::newRow("universal with id") << "*#sfondo" << "sfondo" << true;
    QTest::newRow("universal with id, no id") << "*#sfondo" << "view" << false;
    QTest::newRow("type with id") << "spark.components.Image#sfondo" << "sfondo" << true;
    QTest::newRow("type with id, wrong type") << "spark.components.Label#sfondo" << "sfondo" << false;
    QTest::newRow("universal") << "*" << "griglia" << true;
    // The style name of "titoli" is "grigio titoloFondoRosso". Both words have to be found, in
    // either place, and compared whole: ".grigi" is the beginning of the first and still must not
    // match.
    QTest::newRow("class, first of several") << ".grigio" << "titoli" << true;
    QTest::newRow("class, second of several") << ".titoloFondoRosso" << "titoli" << true;
    QTest::newRow("class, not among them") << ".intestazioneStrati" << "titoli" << false;
    QTest::newRow("class, no style name") << ".grigio" << "panel" << false;
    QTest::newRow("class is not a prefix match") << ".grigi" << "titoli" << false;
    QTest::newRow("two classes") << ".grigio.titoloFondoRosso" << "titoli" << true;
    QTest::newRow("two classes, one missing") << ".grigio.intestazioneStrati" << "titoli" << false;
    QTest::newRow("ancestor id two levels up")
        << "*#parametriEsterni spark.components.GridColumnHeaderGroup" << "header" << true;
    QTest::newRow("ancestor id, not an ancestor")
        << "*#parametriEsterni spark.components.GridColumnHeaderGroup" << "strayHeader" << false;
    QTest::newRow("ancestor id, direct parent") << "*#areaDiLavoro #tabBar" << "tabBar" << true;
    QTest::newRow("ancestor id, same id elsewhere") << "*#areaDiLavoro #tabBar" << "strayTabBar" << false;
    QTest::newRow("ancestor type") << "spark.components.Panel #titleDisplay" << "titleDisplay" << true;
    QTest::newRow("ancestor type, subclass") << "spark.components.Panel #titleDisplay" << "titleDisplayTW" << true;
    QTest::newRow("ancestor type, outside") << "spark.components.Panel #titleDisplay" << "strayTitle" << false;
    QTest::newRow("ancestor is not the subject itself")
        << "spark.components.Panel spark.components.Panel" << "panel" << false;
    // Here finestraProgetti sits below the Navigatore, so the ancestors are met in the order
    // written. The next two rows fail because "sfondo" is beside the navigator and not above the
    // title, and because no Navigatore lies beneath finestraProgetti.
    QTest::newRow("three levels, in order")
        << "components.Navigatore *#finestraProgetti #titleDisplay" << "titleDisplay" << true;
    QTest::newRow("three levels, outer not above")
        << "spark.components.Image *#finestraProgetti #titleDisplay" << "titleDisplay" << false;
    QTest::newRow("three levels, order reversed")
        << "*#finestraProgetti components.Navigatore #titleDisplay" << "titleDisplay" << false;
    QTest::newRow("state holds") << "spark.components.Button:down" << "button" << true;
    QTest::newRow("state does not hold") << "spark.components.Button:up" << "button" << false;
    QTest::newRow("global matches no component") << "global" << "app" << false;
}

void TestStyleManager::selectorMatches()
{
    QFETCH(QString, selector);
    QFETCH(QString, target);
    QFETCH(bool, matches);

    Tree tree;
    // The ":down" and ":up" rows depend on this state. The other nodes have none.
    tree.at("button")->setState("down");
    Node* node = tree.at(target);
    QVERIFY(node);
    const CSSSelector s = parseSelector(selector);
    QCOMPARE(s.matchesStyleClient(node), matches);

    // The same through the manager: a declaration of that selector reaches the node or not.
    // ("global" is the root beneath every component instead; the theme's tests cover it.)
    if (s.isGlobal())
        return;
    // With no theme installed, the only rule in this manager is the one under test, so an
    // undefined result means that the rule did not reach the node.
    StyleManager sm;
    declare(sm, selector, sets("paddingTop", 7));
    QCOMPARE(sm.getStyle(node, "paddingTop").isUndefined(), !matches);
}

void TestStyleManager::declarationKeys_data()
{
    QTest::addColumn<QString>("key");
    // Built the way the application's initialiser builds them.
    for (const char* k : {"spark.components.Panel", "*#parametriEsterni spark.components.GridColumnHeaderGroup",
                          ".grigio", "#sfondo", "*#areaDiLavoro #tabBar", "spark.components.Panel #titleDisplay",
                          "*#finestraLogin spark.components.Label", "components.Navigatore"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

void TestStyleManager::declarationKeys()
{
    QFETCH(QString, key);
    StyleManager sm;
    const CSSSelector s = parseSelector(key);
    // The text must come back unchanged, because it is the key under which the manager files the
    // declaration; any difference in spelling would make Sheet::rule miss an existing declaration
    // and create a second one.
    QCOMPARE(s.toString(), key);
    auto* d = new CSSStyleDeclaration(s, &sm);
    QCOMPARE(sm.getStyleDeclaration(key), d);
    QCOMPARE(d->selectorString(), key);
    QVERIFY(sm.selectors().contains(key));
}

void TestStyleManager::rankAmongDeclarations_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("winner");

    // Most rows let both selectors match the target, so the result shows their rank. Where weights
    // differ, swapped rows show that the order of declaration has no say.
    QTest::newRow("class over type") << "spark.components.Label" << ".grigio" << "titoli" << ".grigio";
    QTest::newRow("class over type, declared first") << ".grigio" << "spark.components.Label" << "titoli" << ".grigio";
    QTest::newRow("id over class") << "#titoli" << ".grigio" << "titoli" << "#titoli";
    // One id outweighs two classes, and does so although it is declared second here and first in
    // the row above.
    QTest::newRow("id over two classes") << ".grigio.titoloFondoRosso" << "*#titoli" << "titoli" << "*#titoli";
    QTest::newRow("two classes over one") << ".grigio.titoloFondoRosso" << ".grigio" << "titoli" << ".grigio.titoloFondoRosso";
    // Conditions on ancestors count towards the weight of the whole selector: a type above
    // ".grigio" is enough to beat a bare ".grigio" declared later. In the next row an id on an
    // ancestor even beats a class on the subject itself.
    QTest::newRow("ancestor adds") << "spark.components.View .grigio" << ".grigio" << "titoli" << "spark.components.View .grigio";
    QTest::newRow("ancestor id over subject class")
        << ".grigio" << "*#navigatoreGenerale spark.components.Label" << "titoli" << "*#navigatoreGenerale spark.components.Label";
    QTest::newRow("tie, later declared wins") << ".grigio" << ".titoloFondoRosso" << "titoli" << ".titoloFondoRosso";
    QTest::newRow("tie, later declared wins, swapped") << ".titoloFondoRosso" << ".grigio" << "titoli" << ".grigio";
    // Both selectors consist of a single type and both match "finestra", yet the type nearer to
    // the node's own class wins, in either order of declaration.
    QTest::newRow("subclass type over base type")
        << "spark.components.TitleWindow" << "spark.components.Panel" << "finestra" << "spark.components.TitleWindow";
    QTest::newRow("subclass type over base type, swapped")
        << "spark.components.Panel" << "spark.components.TitleWindow" << "finestra" << "spark.components.TitleWindow";
    QTest::newRow("type over universal") << "spark.components.Label" << "*" << "testo" << "spark.components.Label";
    QTest::newRow("unmatched selector never wins") << ".grigio" << "#sfondo" << "titoli" << ".grigio";
}

void TestStyleManager::rankAmongDeclarations()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, target);
    QFETCH(QString, winner);

    Tree tree;
    StyleManager sm;
    // The first rule sets 1 and the second 2, so the number read back tells which rule won. The
    // winner column must repeat one of the two selectors literally.
    declare(sm, first, sets("paddingLeft", 1));
    declare(sm, second, sets("paddingLeft", 2));
    QCOMPARE(sm.getStyle(tree.at(target), "paddingLeft").toInt32(), winner == first ? 1 : 2);
}

void TestStyleManager::precedence_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("declaration");
    QTest::addColumn<bool>("inherited");
    QTest::addColumn<int>("expected");

    // Each row takes away the strongest source left in the row before, so the value has to fall to
    // the next level: own style, matching rule, value inherited from the panel, and at last the
    // theme's 0xCCCCCC.
    QTest::newRow("own over all") << true << true << true << 0x000001;
    QTest::newRow("declaration over inherited") << false << true << true << 0x000002;
    QTest::newRow("inherited over theme") << false << false << true << 0x000003;
    QTest::newRow("theme last") << false << false << false << 0xCCCCCC;
}

void TestStyleManager::precedence()
{
    QFETCH(bool, own);
    QFETCH(bool, declaration);
    QFETCH(bool, inherited);
    QFETCH(int, expected);

    Tree tree;
    StyleManager sm;
    Theme::install(&sm);
    // This label sits in the panel, so a rule for Label reaches it directly while a rule for Panel
    // reaches it only by inheritance through chromeColor.
    Node* testo = tree.at("testo");
    if (own)
        testo->setStyle("chromeColor", 0x000001);
    if (declaration)
        declare(sm, "spark.components.Label", sets("chromeColor", 0x000002));
    if (inherited)
        declare(sm, "spark.components.Panel", sets("chromeColor", 0x000003));
    QCOMPARE(show(sm.getStyle(testo, "chromeColor")), show(expected));
}

void TestStyleManager::factoryOverDefaultFactory()
{
    Tree tree;
    StyleManager sm;
    auto* d = new CSSStyleDeclaration(CSSSelector("spark.components.Button"), &sm);
    // The default factory sets two properties and the factory overrides one of them, so
    // chromeColor must read 0x222222 while textAlign still comes from beneath.
    d->setDefaultFactory([](StyleObject& s) {
        s.set("chromeColor", 0x111111);
        s.set("textAlign", "center");
    });
    d->setFactory(sets("chromeColor", 0x222222));
    Node* button = tree.at("button");
    QCOMPARE(show(sm.getStyle(button, "chromeColor")), show(0x222222));
    QCOMPARE(sm.getStyle(button, "textAlign").toString(), QStringLiteral("center"));   // only the default sets it

    d->setStyle("chromeColor", 0x333333);   // set directly: over both functions
    QCOMPARE(show(d->getStyle("chromeColor")), show(0x333333));
    QCOMPARE(show(sm.getStyle(button, "chromeColor")), show(0x333333));
    // Takes away only the directly set value; the factory's 0x222222 shows again instead of the
    // property becoming undefined.
    d->clearStyle("chromeColor");
    QCOMPARE(show(sm.getStyle(button, "chromeColor")), show(0x222222));

    // A more specific declaration's default values still beat a less specific one's factory.
    auto* tw = new CSSStyleDeclaration(CSSSelector("spark.components.TitleWindow"), &sm);
    // The two classes serve just as distinguishable values. "finestra" matches both declarations,
    // and the weight of the selectors is settled before the difference between factory and default
    // counts.
    tw->setDefaultFactory(sets("skinClass", Value(&classes().label)));
    declare(sm, "spark.components.Panel", sets("skinClass", Value(&classes().image)));
    QCOMPARE(sm.getStyle(tree.at("finestra"), "skinClass").asClass(), &classes().label);
    QCOMPARE(sm.getStyle(tree.at("panel"), "skinClass").asClass(), &classes().image);
}

void TestStyleManager::undefinedLeavesStyleBeneath()
{
    Tree tree;
    StyleManager sm;
    auto* button = new CSSStyleDeclaration(CSSSelector("spark.components.Button"), &sm);
    button->setDefaultFactory(sets("paddingLeft", 4));
    // Setting an undefined value does not hide what lies beneath, so the default's 4 remains.
    button->setFactory(sets("paddingLeft", Value()));
    QCOMPARE(button->getStyle("paddingLeft").toInt32(), 4);
    declare(sm, "spark.components.supportClasses.SkinnableComponent", sets("paddingTop", 5));
    // The same rule between declarations: this selector is the heavier of the two, but its
    // undefined value is passed over and the lookup goes on to the base class's 5.
    declare(sm, "*#finestraProgetti spark.components.Button", sets("paddingTop", Value()));
    QCOMPARE(sm.getStyle(tree.at("button"), "paddingTop").toInt32(), 5);
}

void TestStyleManager::ownDeclarationBelowOwnStyle()
{
    Tree tree;
    StyleManager sm;
    Theme::install(&sm);
    declare(sm, "spark.components.Application", sets("backgroundColor", 0x00FF00));
    Node* app = tree.at("app");
    QCOMPARE(show(sm.getStyle(app, "backgroundColor")), show(0x00FF00));

    // The application's own declaration, with no selector: its default beats every sheet rule.
    CSSStyleDeclaration own(std::nullopt, &sm);
    // A declaration without a selector belongs to the node it is given to. It must not turn up
    // among the manager's keys, not even under an empty one.
    QVERIFY(!own.selector());
    QVERIFY(!sm.selectors().contains(QString()));
    own.setDefaultFactory(sets("backgroundColor", 0xE00023));
    app->setDeclaration(&own);
    QCOMPARE(show(sm.getStyle(app, "backgroundColor")), show(0xE00023));
    // Not inherited: the background picture keeps the theme's.
    QCOMPARE(show(sm.getStyle(tree.at("sfondo"), "backgroundColor")), show(0xFFFFFF));

    app->setStyle("backgroundColor", 0x0000FF);
    QCOMPARE(show(sm.getStyle(app, "backgroundColor")), show(0x0000FF));
    // Lets go of the local declaration before it is destroyed at the end of the test, so the node
    // is not left holding its address.
    app->setDeclaration(nullptr);
}

void TestStyleManager::initTwiceChangesNothing()
{
    Tree tree;
    StyleManager sm;
    Theme::install(&sm);
    // A density with its own blocks in the sheet, so that the comparison covers overridden values
    // too.
    sm.setApplicationDPI(320);
    Sheet sheet(&sm);
    sheet.init();

    // The pairs cover rules on ids, classes and types, a density override, values from the theme
    // and inherited ones, so a change in any of these layers would show in the snapshot.
    const QList<std::pair<QString, QString>> probes = {
        {"sfondo", "top"}, {"sfondo", "left"}, {"nav", "bottom"}, {"panel", "minHeight"},
        {"panel", "chromeColor"}, {"panel", "backgroundColor"}, {"button", "chromeColor"},
        {"button", "focusColor"}, {"titleDisplay", "color"}, {"titoli", "backgroundColor"},
        {"tabBar", "color"}, {"testo", "accentColor"},
    };
    auto snapshot = [&] {
        QStringList out;
        for (const auto& [node, prop] : probes)
            out << node + "." + prop + "=" + show(sm.getStyle(tree.at(node), prop));
        return out;
    };
    const QStringList before = snapshot();
    const QStringList keys = sm.selectors();
    QVERIFY(before.contains("panel.backgroundColor=0xffffff"));   // the theme's value beneath the sheet's
    QVERIFY(before.contains("button.focusColor=0xe00023"));

    // Returns at the flag without touching a rule. The pass further down runs through all the
    // rules again and finds a declaration with a factory for each.
    sheet.init();
    QCOMPARE(snapshot(), before);
    // Even run afresh (its flag cleared) the procedure only finds what is there.
    sheet.done = false;
    sheet.init();
    QCOMPARE(snapshot(), before);
    QCOMPARE(sm.selectors(), keys);
}

void TestStyleManager::existingFactoryIsKept()
{
    Tree tree;
    StyleManager sm;
    Theme::install(&sm);
    declare(sm, ".grigio", sets("backgroundColor", 0x123456));
    // The theme has given this declaration only a default factory. That empty factory slot is what
    // the sheet's rule fills, and it explains why the pointer must still be the same afterwards.
    CSSStyleDeclaration* panel = sm.getStyleDeclaration("spark.components.Panel");
    QVERIFY(panel);
    QVERIFY(panel->defaultFactory());
    QVERIFY(!panel->factory());

    Sheet sheet(&sm);
    sheet.init();
    QCOMPARE(show(sm.getStyle(tree.at("titoli"), "backgroundColor")), show(0x123456));
    // The theme's declaration got the sheet's factory and kept its defaults.
    QCOMPARE(sm.getStyleDeclaration("spark.components.Panel"), panel);
    QVERIFY(panel->factory());
    QCOMPARE(show(panel->getStyle("chromeColor")), show(0xE00023));
    QCOMPARE(show(panel->getStyle("backgroundColor")), show(0xFFFFFF));
}

void TestStyleManager::densityOverrides_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QList<int>>("sfondo");   // top, bottom, left, right
    QTest::addColumn<QList<int>>("nav");
    QTest::addColumn<int>("minHeight");

    // The sheet names 160, 240 and 320 as exact values, not as ranges. Both lower and higher
    // densities therefore fall back to the plain numbers, which is why 120, 480 and 640 expect the
    // same.
    QTest::newRow("120") << 120 << QList<int>{35, 35, 35, 35} << QList<int>{0, 35, 35, 35} << 35;
    QTest::newRow("160") << 160 << QList<int>{45, 40, 40, 40} << QList<int>{0, 40, 40, 40} << 40;
    QTest::newRow("240") << 240 << QList<int>{45, 40, 40, 40} << QList<int>{0, 40, 40, 40} << 40;
    QTest::newRow("320") << 320 << QList<int>{88, 40, 40, 40} << QList<int>{0, 40, 40, 40} << 40;
    QTest::newRow("480") << 480 << QList<int>{35, 35, 35, 35} << QList<int>{0, 35, 35, 35} << 35;
    QTest::newRow("640") << 640 << QList<int>{35, 35, 35, 35} << QList<int>{0, 35, 35, 35} << 35;
}

void TestStyleManager::densityOverrides()
{
    QFETCH(int, dpi);
    QFETCH(QList<int>, sfondo);
    QFETCH(QList<int>, nav);
    QFETCH(int, minHeight);

    Tree tree;
    StyleManager sm;
    Theme::install(&sm);
    sm.setApplicationDPI(dpi);
    Sheet sheet(&sm);
    sheet.init();

    // Reads the sides in the order top, bottom, left, right, the same order as the lists in the
    // data rows.
    auto insets = [&](const QString& node) {
        QList<int> out;
        for (const char* side : {"top", "bottom", "left", "right"})
            out << sm.getStyle(tree.at(node), side).toInt32();
        return out;
    };
    QCOMPARE(insets("sfondo"), sfondo);
    QCOMPARE(insets("nav"), nav);
    QCOMPARE(sm.getStyle(tree.at("panel"), "minHeight").toInt32(), minHeight);
    QCOMPARE(sm.getStyle(tree.at("finestra"), "minHeight").toInt32(), minHeight);   // a panel too
    // A label styled "titoloFondoRosso" is white and inset 10 at every density.
    QCOMPARE(sm.getStyle(tree.at("titoli"), "top").toInt32(), 10);
    QCOMPARE(show(sm.getStyle(tree.at("titoli"), "color")), show(0xFFFFFF));
    // Buttons keep their grey inside the red panel.
    QCOMPARE(show(sm.getStyle(tree.at("button"), "chromeColor")), show(0xDDDDDD));
    QCOMPARE(show(sm.getStyle(tree.at("button"), "color")), show(0x0F0F0F));
}

void TestStyleManager::densityChangeReevaluates()
{
    Tree tree;
    StyleManager sm;
    sm.setApplicationDPI(320);
    Sheet sheet(&sm);
    sheet.init();
    Node* sfondo = tree.at("sfondo");
    QCOMPARE(sm.getStyle(sfondo, "top").toInt32(), 88);
    // The sheet is not run again. The new value, 35 in place of 88, can only come from the factory
    // being evaluated anew at the changed density.
    sm.setApplicationDPI(120);
    QCOMPARE(sm.getStyle(sfondo, "top").toInt32(), 35);
    sm.setApplicationDPI(240);
    QCOMPARE(sm.getStyle(sfondo, "top").toInt32(), 45);
}

void TestStyleManager::mediaLists_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("equal") << 160 << "(application-dpi:160)" << true;
    QTest::newRow("other density") << 240 << "(application-dpi:160)" << false;
    QTest::newRow("blanks") << 160 << "( application-dpi : 160 )" << true;
    QTest::newRow("upper case") << 160 << "(APPLICATION-DPI:160)" << true;
    QTest::newRow("screen and") << 160 << "screen and (application-dpi: 160)" << true;
    QTest::newRow("all and") << 320 << "all and (application-dpi:320)" << true;
    QTest::newRow("only screen") << 320 << "only screen and (application-dpi:320)" << true;
    QTest::newRow("print") << 160 << "print and (application-dpi:160)" << false;
    QTest::newRow("screen alone") << 480 << "screen" << true;
    // "not" turns round the result of the whole query, type and feature together. It is false at
    // the density named and true at another.
    QTest::newRow("not, holding") << 160 << "not screen and (application-dpi:160)" << false;
    QTest::newRow("not, failing") << 240 << "not screen and (application-dpi:160)" << true;
    QTest::newRow("min, above") << 320 << "(min-application-dpi:240)" << true;
    QTest::newRow("min, below") << 160 << "(min-application-dpi:240)" << false;
    QTest::newRow("max, equal") << 240 << "(max-application-dpi:240)" << true;
    QTest::newRow("two features") << 240 << "(min-application-dpi:160) and (max-application-dpi:240)" << true;
    QTest::newRow("two features, one fails") << 320 << "(min-application-dpi:160) and (max-application-dpi:240)" << false;
    // A comma means that one matching query is enough, whereas "and" needs each of its parts to
    // hold.
    QTest::newRow("either of a list") << 320 << "(application-dpi:160), (application-dpi:320)" << true;
    QTest::newRow("none of a list") << 240 << "(application-dpi:160), (application-dpi:320)" << false;
    QTest::newRow("unknown feature") << 160 << "(os-platform: 'IOS')" << false;
    QTest::newRow("not a number") << 160 << "(application-dpi:abc)" << false;
    QTest::newRow("dangling and") << 160 << "screen and" << false;
    QTest::newRow("unclosed") << 160 << "(application-dpi:160" << false;
    // The density is 240, so simply negating the feature would give true. Expecting false shows
    // that the query is refused as malformed, like the two rows before it.
    QTest::newRow("not without a type") << 240 << "not (application-dpi:160)" << false;
    QTest::newRow("empty list") << 160 << "" << true;
}

void TestStyleManager::mediaLists()
{
    QFETCH(int, dpi);
    QFETCH(QString, list);
    QFETCH(bool, accepted);
    StyleManager sm;
    sm.setApplicationDPI(dpi);
    QCOMPARE(sm.acceptMediaList(list), accepted);
    // Moves to a density that is sure to differ from the row's own, 240 for a row at 160 and 160
    // for the others, and back. Setting the same density twice would change nothing and leave the
    // case untested.
    sm.setApplicationDPI(dpi == 160 ? 240 : 160);
    sm.setApplicationDPI(dpi);   // what was remembered for another density is not reused
    QCOMPARE(sm.acceptMediaList(list), accepted);
}

void TestStyleManager::densityClasses_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("density");
    // The rows stand on either side of each limit, and a value on the limit belongs to the upper
    // class: 139.9 gives 120 while 140 gives 160. Values below the first limit go to 120 and those
    // from 560 up to 640.
    QTest::newRow("desktop") << 96.0 << 120;
    QTest::newRow("just under 140") << 139.9 << 120;
    QTest::newRow("140") << 140.0 << 160;
    QTest::newRow("199") << 199.0 << 160;
    QTest::newRow("200") << 200.0 << 240;
    QTest::newRow("279") << 279.0 << 240;
    QTest::newRow("280") << 280.0 << 320;
    QTest::newRow("399") << 399.0 << 320;
    QTest::newRow("400") << 400.0 << 480;
    QTest::newRow("559") << 559.0 << 480;
    QTest::newRow("560") << 560.0 << 640;
    QTest::newRow("very dense") << 1000.0 << 640;
}

void TestStyleManager::densityClasses()
{
    QFETCH(double, dpi);
    QFETCH(int, density);
    QCOMPARE(StyleManager::densityClassForDPI(dpi), density);
}

void TestStyleManager::densityFromScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    StyleManager sm;
    QCOMPARE(sm.applicationDPI(), StyleManager::densityClassForDPI(screen->physicalDotsPerInch()));
    sm.setApplicationDPI(320);
    QCOMPARE(sm.applicationDPI(), 320);
    // Zero is not a density but takes away the one that was set, so the manager reads the screen
    // again.
    sm.setApplicationDPI(0);   // back to the screen's
    QCOMPARE(sm.applicationDPI(), StyleManager::densityClassForDPI(screen->physicalDotsPerInch()));
}

void TestStyleManager::inheritance_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QString>("expected");

    // The colour is set on the panel itself, and the label has no rule of its own for it. In the
    // next row the title does match a rule, and a matching rule beats an inherited value even
    // though that value was set directly on the parent.
    QTest::newRow("panel's text colour reaches a label") << "testo" << "color" << "0x123456";
    QTest::newRow("title rule beats the panel's colour") << "titleDisplay" << "color" << "0xffffff";
    QTest::newRow("title of a title window too") << "titleDisplayTW" << "color" << "0xffffff";
    QTest::newRow("chrome inherited by a label") << "testo" << "chromeColor" << "0xe00023";
    QTest::newRow("button's own chrome beats the panel's") << "button" << "chromeColor" << "0xdddddd";
    QTest::newRow("accent colour inherited") << "testo" << "accentColor" << "0x0";
    QTest::newRow("outside the panel, the theme") << "strayTitle" << "color" << "0x0";
    // The panel has a minHeight from the sheet, yet its title sees none, and the theme offers no
    // default for it either. backgroundColor is not inherited either, but the theme does have a
    // value for it, so "testo" reads white.
    QTest::newRow("minHeight is not inherited") << "titleDisplay" << "minHeight" << "undefined";
    QTest::newRow("backgroundColor is not inherited") << "titoli" << "backgroundColor" << "0xeeeeee";
    QTest::newRow("backgroundColor of a child, the theme") << "testo" << "backgroundColor" << "0xffffff";
    // The size is declared on the data grid, and the header lies two levels below it with a plain
    // group between them.
    QTest::newRow("through several levels") << "header" << "fontSize" << "0xa";
    QTest::newRow("tab bar colours") << "tabBar" << "color" << "0xf0f0f";
}

void TestStyleManager::inheritance()
{
    QFETCH(QString, target);
    QFETCH(QString, prop);
    QFETCH(QString, expected);

    Tree tree;
    StyleManager sm;
    Theme::install(&sm);
    Sheet sheet(&sm);
    sheet.init();
    // Declared after the sheet has been initialised; rules added late count like the others.
    declare(sm, "*#parametriEsterni", sets("fontSize", 10));
    tree.at("panel")->setStyle("color", 0x123456);
    tree.at("panel")->setStyle("backgroundColor", 0xABCDEF);
    QCOMPARE(show(sm.getStyle(tree.at(target), prop)), expected);
}

void TestStyleManager::themeDefaults_data()
{
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QString>("expected");
    // What the panel skin reads and the sheet leaves to the theme.
    QTest::newRow("borderVisible") << "borderVisible" << "true";
    QTest::newRow("borderColor") << "borderColor" << "0x696969";
    QTest::newRow("borderAlpha") << "borderAlpha" << "0x1";
    QTest::newRow("backgroundAlpha") << "backgroundAlpha" << "0x1";
    QTest::newRow("cornerRadius") << "cornerRadius" << "0x2";
    QTest::newRow("dropShadowVisible") << "dropShadowVisible" << "false";
    QTest::newRow("backgroundColor") << "backgroundColor" << "0xffffff";
    // The theme's declaration for Panel also takes part here, so these two rows show that the
    // sheet's values lie over it. focusColor comes from the rule for SkinnableComponent, a base
    // class of Panel.
    QTest::newRow("chromeColor from the sheet") << "chromeColor" << "0xe00023";
    QTest::newRow("focusColor from the sheet") << "focusColor" << "0xe00023";
}

void TestStyleManager::themeDefaults()
{
    QFETCH(QString, prop);
    QFETCH(QString, expected);
    Tree tree;
    StyleManager sm;
    Theme::install(&sm);
    Theme::install(&sm);   // twice: nothing changes
    Sheet sheet(&sm);
    sheet.init();
    QCOMPARE(show(sm.getStyle(tree.at("panel"), prop)), expected);
}

void TestStyleManager::themeSkinsFromSystemDomain()
{
    Tree tree;
    StyleManager sm;
    Theme::install(&sm);
    // A title window keeps the theme's title-window skin although the sheet gives panels
    // their own: the subclass's own type rule is the more specific one.
    const Class appPanelSkin("skins.PanelSkin");
    declare(sm, "spark.components.Panel", sets("skinClass", Value(&appPanelSkin)));
    // The theme knows its skins by name. As long as no class of that name is registered in the
    // system domain there is nothing to refer to, and the style stays undefined.
    QVERIFY(sm.getStyle(tree.at("button"), "skinClass").isUndefined());

    const QString twName = Theme::defaultSkinClassName("spark.components.TitleWindow");
    const QString buttonName = Theme::defaultSkinClassName("spark.components.Button");
    QVERIFY(!twName.isEmpty());
    QVERIFY(!buttonName.isEmpty());
    // Static because the system domain is shared by the whole program and goes on referring to the
    // classes after the test has ended.
    static const Class twSkin(twName);
    static const Class buttonSkin(buttonName);
    ApplicationDomain::systemDomain()->registerClass(&twSkin);
    ApplicationDomain::systemDomain()->registerClass(&buttonSkin);
    // Makes the manager work the styles out again, so that the skin names that had no class before
    // are now resolved to the ones just registered.
    sm.initProtoChainRoots();

    QCOMPARE(sm.getStyle(tree.at("button"), "skinClass").asClass(), &buttonSkin);
    QCOMPARE(sm.getStyle(tree.at("finestra"), "skinClass").asClass(), &twSkin);
    QCOMPARE(sm.getStyle(tree.at("panel"), "skinClass").asClass(), &appPanelSkin);
}

void TestStyleManager::changeNotification()
{
    StyleManager sm;
    QSignalSpy spy(&sm, &StyleManager::stylesChanged);
    quint64 gen = sm.generation();

    sm.initProtoChainRoots();
    QCOMPARE(spy.count(), 1);
    QVERIFY(sm.generation() > gen);
    gen = sm.generation();

    auto* d = declare(sm, ".grigio", sets("color", 1));
    // Declaring a rule both registers it and sets its factory, so the test asks for at least one
    // more signal and does not fix their number. The single changes further down are counted one
    // by one.
    QVERIFY(spy.count() > 1);
    QVERIFY(sm.generation() > gen);

    const int before = spy.count();
    d->setStyle("color", 2);
    QCOMPARE(spy.count(), before + 1);
    d->setStyle("color", 2);   // the same value: nothing to tell
    QCOMPARE(spy.count(), before + 1);

    sm.setApplicationDPI(240);
    QCOMPARE(spy.count(), before + 2);
    // Setting the density that already holds is silent, like setting an equal style value;
    // listeners are not made to refresh for nothing.
    sm.setApplicationDPI(240);
    QCOMPARE(spy.count(), before + 2);
}

void TestStyleManager::declarationLifetime()
{
    Tree tree;
    StyleManager sm;
    auto* first = declare(sm, ".grigio", sets("color", 1));
    // A replaced declaration stays usable by whoever holds it, but no longer applies.
    auto* second = new CSSStyleDeclaration(CSSSelector("", {CSSCondition("class", "grigio")}), &sm, false);
    // The false passed above keeps this declaration out of the manager. It is a complete rule, but
    // it has no effect until setStyleDeclaration puts it in place.
    second->setFactory(sets("color", 2));
    QCOMPARE(sm.getStyleDeclaration(".grigio"), first);   // made without registering
    sm.setStyleDeclaration(".grigio", second);
    QCOMPARE(sm.getStyleDeclaration(".grigio"), second);
    QCOMPARE(first->getStyle("color").toInt32(), 1);
    QCOMPARE(sm.getStyle(tree.at("titoli"), "color").toInt32(), 2);
    // Replacing a declaration reuses its key, so the selector is listed once and not twice.
    QCOMPARE(sm.selectors(), QStringList{".grigio"});

    // Deleting a registered declaration takes it out of the manager.
    delete second;
    // Deleting the second declaration does not bring the first one back: the key is gone and the
    // label has no colour at all.
    QVERIFY(!sm.getStyleDeclaration(".grigio"));
    QVERIFY(sm.getStyle(tree.at("titoli"), "color").isUndefined());
    delete first;   // the replaced one may go too
}

void TestStyleManager::instanceHasTheTheme()
{
    StyleManager* sm = StyleManager::instance();
    QCOMPARE(StyleManager::instance(), sm);
    CSSStyleDeclaration* global = sm->getStyleDeclaration("global");
    QVERIFY(global);
    QCOMPARE(show(global->getStyle("borderColor")), show(0x696969));
    for (const char* key : {"spark.components.supportClasses.SkinnableComponent", "spark.components.ActionBar",
                            "spark.components.TextInput", "spark.components.Panel", "spark.components.Button"}) {
        CSSStyleDeclaration* d = sm->getStyleDeclaration(key);
        // The theme fills in only the default factory and leaves the factory free for an
        // application's sheet. The check holds because the other tests put their rules into
        // managers of their own; a rule declared on the shared instance for one of these keys
        // would break it.
        QVERIFY2(d && d->defaultFactory() && !d->factory(), key);
    }
}

// Creates the application object before the slots run, which densityFromScreen needs in order to
// have a primary screen. The moc file included below it is required because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(TestStyleManager)
#include "tst_stylemanager.moc"
