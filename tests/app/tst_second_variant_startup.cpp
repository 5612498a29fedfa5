// The second variant's start-up root and application class: the start-up record, creation
// by full class name in the variant's own domain, the once-only style sheet with its density
// values, the two children and the navigator. Its own program, so that the style manager
// holds this variant's sheet only.
#include "AppFixture.h"

#include "second_variant/views/MenuFile.h"
#include "views/Login.h"

#include "platform/components/controls/Image.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/navigation/ActionBar.h"
#include "platform/events/Event.h"
#include "platform/styles/CSSStyleDeclaration.h"

#include <QtTest>

using namespace platform;
using namespace apptest;

namespace {
// Turns a value that holds an Array into the text of its items, in order. A value of another kind
// yields an empty list, so a comparison with an expected list then fails instead of crashing.
QStringList texts(const Value& v)
{
    QStringList out;
    if (auto* a = v.as<Array>()) {
        for (const Value& e : a->items)
            out.append(e.toString());
    }
    return out;
}
} // namespace

// Qt Test runs these slots in the order of declaration, with initTestCase before the first and
// cleanup after each function and each data row. The tests share m_root and the process-wide
// StyleManager, so what one test does to the styles can be seen by the next.
class TestSecondVariantStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void infoIsBuiltOnceWithSevenEntriesInOrder();
    void create_data();
    void create();
    void createWithANonTextAsksTheBase();
    void domainHoldsNoProjectModel();
    void startInitialisesTheMixinsThenMakesMain();
    void styleSheetKeysInOrder();
    void secondStylesInitChangesNothing();
    void childrenInOrder();
    void sameSfondoSendsNoNotice();
    void insets_data();
    void insets();
    void navigatorShowsLoginAndAPlainButton();

private:
    // Many tests make their applications from this root, and a Main made by it hands back a plain
    // pointer to it as its module factory. The root lives as long as the test object, and so
    // outlives the applications local to each test.
    std::unique_ptr<Main_mx_managers_SystemManager> m_root;
    std::unique_ptr<Service> m_service;
};

void TestSecondVariantStartup::initTestCase()
{
    ViewTransitionBase::setAnimationsEnabled(false);
    m_service = std::make_unique<Service>();
    m_root = std::make_unique<Main_mx_managers_SystemManager>();
}

void TestSecondVariantStartup::cleanup()
{
    // The density lives in the style manager singleton, so a value set by one insets row would
    // still apply to the next test. Setting it to 0 after each row and test undoes that.
    StyleManager::instance()->setApplicationDPI(0);
}

void TestSecondVariantStartup::infoIsBuiltOnceWithSevenEntriesInOrder()
{
    ObjectPtr first = m_root->info();
    QVERIFY(first);
    QCOMPARE(m_root->info().get(), first.get());
    QCOMPARE(first->keys(), QStringList({"backgroundColor", "compiledLocales", "compiledResourceBundleNames",
                                         "currentDomain", "mainClassName", "mixins", "preloader"}));
    QCOMPARE(first->get("backgroundColor"), Value("0xE00023"));
    QCOMPARE(texts(first->get("compiledLocales")), QStringList({"en_US"}));
    QCOMPARE(texts(first->get("compiledResourceBundleNames")),
             QStringList({"collections", "components", "core", "effects", "layout", "skins", "sparkEffects",
                          "styles", "textLayout"}));
    auto* domain = first->get("currentDomain").as<ApplicationDomainObject>();
    QVERIFY(domain);
    QCOMPARE(domain->domain(), Main_mx_managers_SystemManager::applicationDomain());
    QCOMPARE(first->get("mainClassName"), Value("Main"));
    QCOMPARE(texts(first->get("mixins")),
             QStringList({"_Main_FlexInit", "_Main_Styles", "mx.styles.StyleManagerImpl",
                          "mx.managers.systemClasses.ActiveWindowManager"}));
    QCOMPARE(first->get("preloader").asClass(), &SystemManager::splashScreenClass());
}

// Each row gives the arguments of create and the class name expected back. The last five rows
// expect null: an unknown name, two names of the full application, a name without its package and
// an empty text do not resolve in this variant's domain.
void TestSecondVariantStartup::create_data()
{
    QTest::addColumn<ValueList>("params");
    QTest::addColumn<QString>("className");   // empty: null
    QTest::newRow("no argument") << ValueList{} << "Main";
    QTest::newRow("Main by name") << ValueList{Value("Main")} << "Main";
    QTest::newRow("its own menu") << ValueList{Value("views.MenuFile")} << "views.MenuFile";
    QTest::newRow("the shared login") << ValueList{Value("views.Login")} << "views.Login";
    QTest::newRow("not a class") << ValueList{Value("views.Nessuna")} << "";
    QTest::newRow("the full application") << ValueList{Value("TOLV")} << "";
    QTest::newRow("a full application's view") << ValueList{Value("views.AreaDiLavoro")} << "";
    QTest::newRow("a short name") << ValueList{Value("Navigatore")} << "";
    QTest::newRow("empty name") << ValueList{Value("")} << "";
}

void TestSecondVariantStartup::create()
{
    QFETCH(ValueList, params);
    QFETCH(QString, className);
    std::unique_ptr<Object> owned = m_root->create(params);
    if (className.isEmpty()) {
        QVERIFY(!owned);
        return;
    }
    QVERIFY(owned);
    QCOMPARE(owned->className(), className);
    if (className == QLatin1String("Main")) {
        auto* app = dynamic_cast<Main*>(owned.get());
        QVERIFY(app);
        QCOMPARE(app->moduleFactory(), m_root.get());
    }
    // The class name carries no mark of the variant, so the cast is what proves that
    // views.MenuFile resolved to this variant's own menu.
    if (className == QLatin1String("views.MenuFile"))
        QVERIFY(dynamic_cast<second_variant::views::MenuFile*>(owned.get()));
}

void TestSecondVariantStartup::createWithANonTextAsksTheBase()
{
    // The first argument alone decides. In the second row "Main" stands behind a boolean and is
    // not used as a name, so the call goes to the base just as it does for the number and the
    // null.
    const ValueList args[] = {{Value(42)}, {Value(true), Value("Main")}, {Value::null()}};
    for (const ValueList& params : args) {
        std::unique_ptr<Object> mine = m_root->create(params);
        // The qualified call bypasses the override, which gives the base's answer for the same
        // arguments to compare with.
        std::unique_ptr<Object> base = m_root->SystemManager::create(params);
        QVERIFY(mine && base);
        QCOMPARE(mine->className(), base->className());
        // The base hands out no module factory.
        QCOMPARE(dynamic_cast<Main*>(mine.get())->moduleFactory(), nullptr);
    }
}

void TestSecondVariantStartup::domainHoldsNoProjectModel()
{
    ApplicationDomain* d = Main_mx_managers_SystemManager::applicationDomain();
    QCOMPARE(d->getDefinition("views.MenuFile"), &second_variant::views::MenuFile::staticClass());
    QCOMPARE(d->getDefinition("components.Navigatore"), &second_variant::components::Navigatore::staticClass());
    QCOMPARE(d->getDefinition("views.Login"), &views::Login::staticClass());
    // Looking up a class needs its full name: "MenuFile" finds nothing although "views.MenuFile"
    // was found above. The other names stand for classes outside this variant, and finding one
    // here would mean that it had reached this domain.
    for (const char* absent : {"TOLV", "views.AreaDiLavoro", "skins.PanelSkin", "dati.Dati", "MenuFile"})
        QVERIFY2(!d->getDefinition(absent), absent);
}

void TestSecondVariantStartup::startInitialisesTheMixinsThenMakesMain()
{
    // A root of its own keeps the list of initialised mixins to this one start. It is declared
    // before the application, so it outlives the Main that points to it.
    Main_mx_managers_SystemManager root;
    std::unique_ptr<Main> app = root.startAs<Main>();
    QVERIFY(app);
    QCOMPARE(root.initializedMixins(), texts(root.info()->get("mixins")));
    QCOMPARE(root.preloaderClass(), &SystemManager::splashScreenClass());
    QCOMPARE(app->moduleFactory(), &root);
    // The style sheet is there before the children are.
    QVERIFY(app->Main_StylesInit_done);
    // The picture is still null because the children come later: childrenInOrder finds it after
    // the application is put on a stage and validated.
    QVERIFY(!app->sfondo());
    QCOMPARE(app->getStyle("backgroundColor").toNumber(), double(0xE00023));
}

void TestSecondVariantStartup::styleSheetKeysInOrder()
{
    QCOMPARE(Main::styleSheetKeys(),
             QStringList({"spark.components.ActionBar", "#MenuProgettiTab", "*#MenuProgettiTab #tabBar", "#sfondo",
                          "spark.components.TextInput", "spark.components.Panel", "spark.components.Button",
                          "components.Navigatore", "*#finestraLogin spark.components.Label"}));
    std::unique_ptr<Main> app = platform::ownedAs<Main>(m_root->create());
    for (const QString& key : Main::styleSheetKeys()) {
        CSSStyleDeclaration* d = app->styleManager()->getStyleDeclaration(key);
        QVERIFY2(d && d->factory(), qPrintable(key));
    }
}

void TestSecondVariantStartup::secondStylesInitChangesNothing()
{
    std::unique_ptr<Main> app = platform::ownedAs<Main>(m_root->create());
    StyleManager* manager = app->styleManager();
    const QStringList keys = manager->selectors();
    // Keeps the address of each declaration, so the test can tell a declaration left in place from
    // one replaced by an equal one.
    QHash<QString, CSSStyleDeclaration*> before;
    for (const QString& k : Main::styleSheetKeys())
        before.insert(k, manager->getStyleDeclaration(k));
    const quint64 generation = manager->generation();
    const CSSStyleDeclaration* own = app->styleDeclaration();

    // A second run by hand, then a change of module factory: neither may touch the style sheet
    // again, while the change of factory itself must still take effect.
    app->Main_StylesInit();
    Main_mx_managers_SystemManager other;
    app->setModuleFactory(&other);
    QCOMPARE(app->moduleFactory(), &other);   // the base still takes it
    QCOMPARE(app->styleDeclaration(), own);
    QCOMPARE(manager->selectors(), keys);
    QCOMPARE(manager->generation(), generation);
    // A new application finds every declaration with its factory and leaves it.
    std::unique_ptr<Main> second = platform::ownedAs<Main>(m_root->create());
    QCOMPARE(manager->selectors(), keys);
    for (const QString& k : Main::styleSheetKeys())
        QCOMPARE(manager->getStyleDeclaration(k), before.value(k));
}

void TestSecondVariantStartup::childrenInOrder()
{
    std::unique_ptr<Main> app = platform::ownedAs<Main>(m_root->create());
    Application::showOnStage(app.get(), QSize(1024, 768));
    LayoutManager::instance()->validateNow();
    QCOMPARE(app->numElements(), 2);
    Image* sfondo = app->sfondo();
    QVERIFY(sfondo);
    QCOMPARE(app->getElementAt(0), sfondo);
    QCOMPARE(sfondo->id(), QStringLiteral("sfondo"));
    QCOMPARE(sfondo->scaleMode(), QStringLiteral("zoom"));
    QCOMPARE(sfondo->document(), app.get());
    QCOMPARE(app->get("sfondo").asObject(), sfondo);
    // The picture class shows the full application's picture.
    const Class* picture = sfondo->source().asClass();
    QVERIFY(picture);
    QCOMPARE(picture, &Main_embed_mxml_assets_sfondo_png_959556919::staticClass());
    std::unique_ptr<BitmapAsset> mine(picture->createAs<BitmapAsset>());
    TOLV_embed_mxml_assets_sfondo_png_959556919 theirs;
    // Two null images compare equal, so this check has to come first; without it the comparison
    // below would pass when neither picture loaded.
    QVERIFY(mine && !mine->image().isNull());
    QCOMPARE(mine->image(), theirs.image());

    auto* nav = qobject_cast<second_variant::components::Navigatore*>(app->getElementAt(1));
    QVERIFY(nav);
    QVERIFY(nav->id().isEmpty());
    QCOMPARE(nav->document(), app.get());
    QVERIFY(!app->has("navigatoreGenerale"));
}

void TestSecondVariantStartup::sameSfondoSendsNoNotice()
{
    std::unique_ptr<Main> app = platform::ownedAs<Main>(m_root->create());
    Application::showOnStage(app.get());
    LayoutManager::instance()->validateNow();
    QList<std::pair<Value, Value>> notices;
    // A failed QCOMPARE inside the lambda leaves the lambda alone, not the test function; it marks
    // the test as failed and the notice is not recorded.
    Listener l = app->on(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& e) {
        auto& pc = static_cast<PropertyChangeEvent&>(e);
        QCOMPARE(pc.property(), QStringLiteral("sfondo"));
        notices.append({pc.oldValue(), pc.newValue()});
    });
    Image* sfondo = app->sfondo();
    app->setSfondo(sfondo);
    QVERIFY(notices.isEmpty());
    // Two real changes follow: sfondo to null, then null back to sfondo. With the silent write
    // above, that makes exactly two notices.
    app->setSfondo(nullptr);
    app->setSfondo(sfondo);
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices[0].first.asObject(), sfondo);
    QVERIFY(notices[0].second.isNull() || !notices[0].second.asObject());
    QCOMPARE(notices[1].second.asObject(), sfondo);
}

// The top inset does not grow steadily with density: 45 at 160 and 240, 88 at 320, but 40 at both
// 120 and 480. The other three insets do not depend on it and are checked as constants.
void TestSecondVariantStartup::insets_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("sfondoTop");
    QTest::newRow("120") << 120 << 40.0;
    QTest::newRow("160") << 160 << 45.0;
    QTest::newRow("240") << 240 << 45.0;
    QTest::newRow("320") << 320 << 88.0;
    QTest::newRow("480") << 480 << 40.0;
}

void TestSecondVariantStartup::insets()
{
    QFETCH(int, dpi);
    QFETCH(double, sfondoTop);
    StyleManager::instance()->setApplicationDPI(dpi);
    MainApp a(QSize(1000, 700));
    Image* sfondo = a.app->sfondo();
    QCOMPARE(sfondo->getStyleNumber("top"), sfondoTop);
    QCOMPARE(sfondo->getStyleNumber("bottom"), 40.0);
    QCOMPARE(sfondo->getStyleNumber("left"), 40.0);
    QCOMPARE(sfondo->getStyleNumber("right"), 40.0);
    // The picture fills the stage inside its insets. At 320 that is x 40, y 88, width 1000 - 80 =
    // 920 and height 700 - 40 - 88 = 572; at 160 the height is 615.
    QCOMPARE(sfondo->geometry(), QRect(40, int(sfondoTop), 1000 - 80, 700 - 40 - int(sfondoTop)));
    UIComponent* nav = a.nav();
    QVERIFY(nav);
    QCOMPARE(nav->getStyleNumber("top"), 0.0);
    QCOMPARE(nav->getStyleNumber("bottom"), 40.0);
    QCOMPARE(nav->getStyleNumber("left"), 40.0);
    QCOMPARE(nav->getStyleNumber("right"), 40.0);
    // The navigator reaches the top edge, so its box is 920 by 660 at each density and overlaps
    // the picture.
    QCOMPARE(nav->geometry(), QRect(40, 0, 1000 - 80, 700 - 40));
}

void TestSecondVariantStartup::navigatorShowsLoginAndAPlainButton()
{
    second_variant::components::Navigatore nav;
    QCOMPARE(nav.title(), QStringLiteral("TOLV"));
    QCOMPARE(nav.firstView(), &views::Login::staticClass());
    QCOMPARE(nav.navigationContent(), QList<UIComponent*>{nav.pulsanteTOLV()});
    QCOMPARE(nav.pulsanteTOLV()->label(), QStringLiteral("TOLV"));
    QVERIFY(nav.pulsanteTOLV()->id().isEmpty());
    QCOMPARE(nav.pulsanteTOLV()->document(), &nav);
    // Nothing is loaded when it is created.
    QVERIFY(!nav.hasEventListener(FlexEvent::CREATION_COMPLETE));
}

QTEST_MAIN(TestSecondVariantStartup)
#include "tst_second_variant_startup.moc"
