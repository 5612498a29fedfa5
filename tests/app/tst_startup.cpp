// The start-up root and the application class: the start-up record, creation by class
// name, the once-only style sheet and the two children.
#include "TOLV.h"
#include "TOLV_mx_managers_SystemManager.h"
#include "components/Navigatore.h"
#include "views/Login.h"

#include "dati/IO.h"

#include "platform/components/controls/Image.h"
#include "platform/components/core/FlexGlobals.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/navigation/ViewTransitionBase.h"
#include "platform/events/Event.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleManager.h"

#include <QTcpServer>
#include <QtTest>

using namespace platform;

namespace {
// A value that holds no Array gives an empty list, so a record field of the wrong kind fails the
// caller's comparison and is not dereferenced here.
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

// Qt Test runs the private slots in the order they are declared and calls a _data slot before the
// test of the same name. Tests that need an untouched root, such as the ones for start, the domain
// and allowDomain, build their own on the stack; the others share m_root.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { dati::IO::interrompiNuoviTentativi(); }
    void infoIsBuiltOnceWithSevenKeys();
    void infoKeepsTheDomainOfItsFirstCall();
    void create_data();
    void create();
    void createWithANonTextAsksTheBase();
    void callInContext_data();
    void callInContext();
    void startInitialisesTheMixinsInOrderThenMakesTOLV();
    void secondModuleFactoryChangesNoStyle();
    void childrenInOrder();
    void sameNavigatorSendsNoNotice();
    void allowDomainRemembersAndTellsPreloadedLibraries();

private:
    // Made in initTestCase and kept for the whole run, so the record that info() builds for one
    // test is still there in the next.
    TOLV_mx_managers_SystemManager* m_root = nullptr;
};

// Runs once before the first test, so the service host and the animation switch are set before any
// application exists.
void TestStartup::initTestCase()
{
    // The navigator asks for the province list: at a port of our own where nothing listens.
    QTcpServer closed;
    // Port 0 lets the system pick a free port. The number has to be read while the server still
    // listens, because serverPort() gives 0 after close().
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    dati::IO::setServiceHost(QStringLiteral("127.0.0.1:%1").arg(closed.serverPort()));
    closed.close();
    ViewTransitionBase::setAnimationsEnabled(false);
    m_root = new TOLV_mx_managers_SystemManager;
}

void TestStartup::infoIsBuiltOnceWithSevenKeys()
{
    ObjectPtr first = m_root->info();
    QVERIFY(first);
    // Pointers are compared, not contents: a second call that built an equal record would fail.
    QCOMPARE(m_root->info().get(), first.get());
    // The list comparison covers order as well as names, so an eighth key or a different order
    // fails too.
    QCOMPARE(first->keys(), QStringList({"backgroundColor", "compiledLocales", "compiledResourceBundleNames",
                                         "currentDomain", "mainClassName", "mixins", "preloader"}));
    // The record holds the colour as text, while the style read from the started application is
    // the number 0xE00023.
    QCOMPARE(first->get("backgroundColor"), Value("0xE00023"));
    QCOMPARE(texts(first->get("compiledLocales")), QStringList({"en_US"}));
    QCOMPARE(texts(first->get("compiledResourceBundleNames")),
             QStringList({"collections", "components", "core", "effects", "layout", "skins", "sparkEffects",
                          "styles", "textLayout"}));
    QCOMPARE(first->get("mainClassName"), Value("TOLV"));
    QCOMPARE(texts(first->get("mixins")),
             QStringList({"_TOLV_FlexInit", "_TOLV_Styles", "mx.styles.StyleManagerImpl",
                          "mx.managers.systemClasses.ActiveWindowManager"}));
    // A class reference, not its name.
    const Value preloader = first->get("preloader");
    QVERIFY(preloader.isClass());
    QCOMPARE(preloader.asClass()->name(), QStringLiteral("spark.preloaders.SplashScreen"));
}

// Builds the record under one current domain, switches to another and asks again. It needs a new
// root, since m_root may already have built its record in an earlier test.
void TestStartup::infoKeepsTheDomainOfItsFirstCall()
{
    TOLV_mx_managers_SystemManager root;
    ApplicationDomain* own = ApplicationDomain::currentDomain();
    ApplicationDomain other(ApplicationDomain::systemDomain());
    ObjectPtr record = root.info();
    ApplicationDomain::setCurrentDomain(&other);
    ObjectPtr again = root.info();
    // The old domain goes back before the first check. A failing QCOMPARE leaves the function at
    // once, and the current domain would then point at the destroyed local `other`.
    ApplicationDomain::setCurrentDomain(own);
    QCOMPARE(again.get(), record.get());
    auto* domain = again->get("currentDomain").as<ApplicationDomainObject>();
    QVERIFY(domain);
    QCOMPARE(domain->domain(), own);
    QCOMPARE(domain->domain(), TOLV_mx_managers_SystemManager::applicationDomain());
}

// With no argument the main class is expected. An empty class name in a row means that create()
// must give null, not an object without a name.
void TestStartup::create_data()
{
    QTest::addColumn<ValueList>("params");
    QTest::addColumn<QString>("className");   // empty: null
    QTest::newRow("no argument") << ValueList{} << "TOLV";
    QTest::newRow("TOLV by name") << ValueList{Value("TOLV")} << "TOLV";
    QTest::newRow("a view by name") << ValueList{Value("views.Login")} << "views.Login";
    // The class is known as components.Navigatore, so the last part of the name alone must not
    // find it.
    QTest::newRow("short name") << ValueList{Value("Navigatore")} << "";
    QTest::newRow("unknown name") << ValueList{Value("views.Nessuna")} << "";
    QTest::newRow("empty name") << ValueList{Value("")} << "";
}

// The unique_ptr takes over what create() returns, so the object of each row is destroyed even
// when a check fails and returns early.
void TestStartup::create()
{
    QFETCH(ValueList, params);
    QFETCH(QString, className);
    std::unique_ptr<Object> owned = m_root->create(params);
    // Rows that expect null end here, before the pointer is used.
    if (className.isEmpty()) {
        QVERIFY(!owned);
        return;
    }
    QVERIFY(owned);
    QCOMPARE(owned->className(), className);
    // Only a TOLV is asked for its module factory. For views.Login the cast gives null and the
    // check is skipped.
    if (auto* app = dynamic_cast<TOLV*>(owned.get()))
        QCOMPARE(app->moduleFactory(), m_root);
}

// 42 is not text, so the result must match that of the base class. The null module factory tells
// this path from creation by name, where the factory is m_root.
void TestStartup::createWithANonTextAsksTheBase()
{
    // The base makes the record's main class, and hands it no module factory.
    std::unique_ptr<Object> owned = m_root->create({Value(42)});
    QVERIFY(owned);
    QCOMPARE(owned->className(), QStringLiteral("TOLV"));
    // The qualified name bypasses virtual dispatch and runs the base version directly, which gives
    // the result to compare with.
    std::unique_ptr<Object> ownedBase = m_root->SystemManager::create({Value(42)});
    QCOMPARE(ownedBase->className(), owned->className());
    // The static_cast relies on the class name check above, which returns first if the object is
    // something else.
    QCOMPARE(static_cast<TOLV*>(owned.get())->moduleFactory(), nullptr);
}

void TestStartup::callInContext_data()
{
    QTest::addColumn<bool>("returns");
    QTest::addColumn<bool>("undefinedResult");
    QTest::newRow("returns") << true << false;
    QTest::newRow("drops the result") << false << true;
}

// The function reads `base` from its receiver and adds the product of its two arguments: 10 + 3 *
// 4 = 22. A wrong receiver or lost arguments would change that number.
void TestStartup::callInContext()
{
    QFETCH(bool, returns);
    QFETCH(bool, undefinedResult);
    auto receiver = DynamicObject::make({{"base", 10}});
    Value seenThis;
    int calls = 0;
    Value fn = Value::function([&](const Value& self, const ValueList& args) {
        ++calls;
        seenThis = self;
        return Value(self.get("base").toNumber() + args.value(0).toNumber() * args.value(1).toNumber());
    });
    Value r = m_root->callInContext(fn, Value(receiver), {Value(3), Value(4)}, returns);
    // Checked in both rows: dropping the result must not drop the call.
    QCOMPARE(calls, 1);
    QCOMPARE(seenThis.asObject(), receiver.get());
    if (undefinedResult)
        QVERIFY(r.isUndefined());
    else
        QCOMPARE(r.toNumber(), 22.0);
}

// Uses its own root, so the list of initialised mixins comes from this start alone. It is compared
// in order with the names in the record.
void TestStartup::startInitialisesTheMixinsInOrderThenMakesTOLV()
{
    TOLV_mx_managers_SystemManager root;
    // Declared after root and so destroyed before it, which keeps the module factory alive for as
    // long as the application.
    std::unique_ptr<TOLV> app = root.startAs<TOLV>();
    QVERIFY(app);
    QCOMPARE(root.initializedMixins(), texts(root.info()->get("mixins")));
    QCOMPARE(root.preloaderClass(), &SystemManager::splashScreenClass());
    QCOMPARE(app->moduleFactory(), &root);
    // The style sheet is there before the children are.
    QVERIFY(app->TOLV_StylesInit_done);
    // start makes the application without its children; they appear once it is shown on a stage,
    // as childrenInOrder checks.
    QVERIFY(!app->sfondo());
    QVERIFY(!app->navigatoreGenerale());
    QCOMPARE(app->getStyle("backgroundColor").toNumber(), double(0xE00023));
}

// Takes a snapshot of the selectors, the declarations and the generation, then tries to trigger
// the style set-up twice: through a second factory and by calling TOLV_StylesInit directly.
void TestStartup::secondModuleFactoryChangesNoStyle()
{
    std::unique_ptr<TOLV> app = platform::ownedAs<TOLV>(m_root->create());
    StyleManager* manager = app->styleManager();
    const QStringList keys = manager->selectors();
    // Holds pointers, so a declaration replaced by an equal new one would still be noticed.
    QHash<QString, CSSStyleDeclaration*> before;
    for (const QString& k : TOLV::styleSheetKeys())
        before.insert(k, manager->getStyleDeclaration(k));
    const quint64 generation = manager->generation();
    const CSSStyleDeclaration* own = app->styleDeclaration();

    TOLV_mx_managers_SystemManager other;
    app->setModuleFactory(&other);
    QCOMPARE(app->moduleFactory(), &other);   // the base still takes it
    QCOMPARE(app->styleDeclaration(), own);
    QCOMPARE(manager->selectors(), keys);
    QCOMPARE(manager->generation(), generation);
    app->TOLV_StylesInit();
    QCOMPARE(manager->generation(), generation);
    for (const QString& k : TOLV::styleSheetKeys())
        QCOMPARE(manager->getStyleDeclaration(k), before.value(k));
}

void TestStartup::childrenInOrder()
{
    std::unique_ptr<TOLV> app = platform::ownedAs<TOLV>(m_root->create());
    Application::showOnStage(app.get(), QSize(1024, 768));
    // Runs the pending validation at once, so the checks below need no event loop.
    LayoutManager::instance()->validateNow();
    QCOMPARE(FlexGlobals::topLevelApplication(), app.get());
    QVERIFY(app->sfondo());
    QVERIFY(app->navigatoreGenerale());
    // The count comes first, so the two index reads below stay in range.
    QCOMPARE(app->numElements(), 2);
    QCOMPARE(app->getElementAt(0), app->sfondo());
    QCOMPARE(app->getElementAt(1), app->navigatoreGenerale());
    QCOMPARE(app->sfondo()->id(), QStringLiteral("sfondo"));
    QCOMPARE(app->sfondo()->scaleMode(), QStringLiteral("zoom"));
    QCOMPARE(app->sfondo()->document(), app.get());
    QCOMPARE(app->navigatoreGenerale()->id(), QStringLiteral("navigatoreGenerale"));
    QCOMPARE(app->navigatoreGenerale()->document(), app.get());
    // Other views find the navigator by this name.
    QCOMPARE(app->get("navigatoreGenerale").asObject(), app->navigatoreGenerale());
}

// Setting the value a property already has must be silent, while a real change sends one notice
// with the property's name.
void TestStartup::sameNavigatorSendsNoNotice()
{
    std::unique_ptr<TOLV> app = platform::ownedAs<TOLV>(m_root->create());
    Application::showOnStage(app.get());
    LayoutManager::instance()->validateNow();
    QStringList notices;
    // Attached after the children are made, so the assignments made during creation are not
    // recorded.
    Listener l = app->on(PropertyChangeEvent::PROPERTY_CHANGE, [&](Event& e) {
        notices.append(static_cast<PropertyChangeEvent&>(e).property());
    });
    app->setNavigatoreGenerale(app->navigatoreGenerale());
    app->setSfondo(app->sfondo());
    QVERIFY(notices.isEmpty());
    // Kept aside because the getter gives null after the next line. Going from nav to null and
    // back to nav makes two changes, hence two notices with the same name.
    components::Navigatore* nav = app->navigatoreGenerale();
    app->setNavigatoreGenerale(nullptr);
    app->setNavigatoreGenerale(nav);
    QCOMPARE(notices, QStringList({"navigatoreGenerale", "navigatoreGenerale"}));
}

void TestStartup::allowDomainRemembersAndTellsPreloadedLibraries()
{
    TOLV_mx_managers_SystemManager root;
    // No list exists until the first allowDomain call.
    QVERIFY(!root.allowDomainParameters());
    QStringList seen;
    // This library offers only allowDomainInRSL, so the later allowInsecureDomain call has to pass
    // over it without an entry in `seen`.
    auto content = DynamicObject::make();
    content->set("allowDomainInRSL", Value::function([&](const Value&, const ValueList& args) {
                     // The domains arrive together as one list argument, whose text joins them
                     // with a comma.
                     seen.append("secure:" + args.value(0).toString());
                     return Value();
                 }));
    auto loaderInfo = DynamicObject::make({{"content", Value(content)}});
    auto empty = DynamicObject::make();   // no content: skipped
    root.preloadedRSLs().set(loaderInfo, true);
    root.preloadedRSLs().set(empty, true);

    root.allowDomain({"a.example", "b.example"});
    root.allowInsecureDomain({"c.example"});
    QCOMPARE(seen, QStringList({"secure:a.example,b.example"}));
    // One call is remembered as one entry: two domains passed together give a size of 1, not 2.
    QCOMPARE(root.allowDomainParameters()->size(), 1);
    QCOMPARE(root.allowInsecureDomainParameters()->size(), 1);
    // Both methods were called by now, yet they share a single listener. A second one would tell a
    // later library everything twice.
    QCOMPARE(root.listenerCount(RSLEvent::RSL_ADD_PRELOADED), 1);

    // A library loaded later is told every list remembered so far.
    seen.clear();
    auto later = DynamicObject::make();
    later->set("allowDomainInRSL", Value::function([&](const Value&, const ValueList& args) {
                   seen.append("secure:" + args.value(0).toString());
                   return Value();
               }));
    later->set("allowInsecureDomainInRSL", Value::function([&](const Value&, const ValueList& args) {
                   seen.append("insecure:" + args.value(0).toString());
                   return Value();
               }));
    RSLEvent e(RSLEvent::RSL_ADD_PRELOADED, DynamicObject::make({{"content", Value(later)}}));
    root.dispatchEvent(e);
    // The remembered secure lists are passed on before the insecure ones.
    QCOMPARE(seen, QStringList({"secure:a.example,b.example", "insecure:c.example"}));

    // The table does not keep its keys alive.
    loaderInfo.reset();
    empty.reset();
    // Both test pointers were reset just above, so a key still listed here would mean that the
    // table owns it.
    QVERIFY(root.preloadedRSLs().keys().isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so the moc output is included after it,
// where the full definition is visible.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
