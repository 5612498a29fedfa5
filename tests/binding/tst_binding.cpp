#include "BindingFixtures.h"

#include <QtTest>

using namespace platform;
using namespace fixtures;

static const WatcherSetupUtilClass testViewSetupClass(QStringLiteral("_fixtures_TestViewWatcherSetupUtil"),
                                                      &TestViewWatcherSetupUtil::init);
static const WatcherSetupUtilClass declaredTestViewSetupClass(
    QStringLiteral("_fixtures_DeclaredTestViewWatcherSetupUtil"),
    [](const Value&) { TestView::declaredSetupUtil = std::make_unique<DeclaredWatcherSetup>(); });

namespace {

int staticListeners()
{
    return Stato::dispatcher()->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE);
}

std::shared_ptr<Progetto> progetto(const QString& nome, const QString& zona = QStringLiteral("-"))
{
    auto p = Progetto::make();
    p->setNome(nome);
    p->clima()->setZona(zona);
    return p;
}

// A watcher tree as positions: each watcher's kind and property, its children and the
// bindings it re-runs, both by position.
QStringList shapeOf(const std::vector<WatcherPtr>& watchers, const std::vector<BindingPtr>& bindings)
{
    auto position = [](const auto& list, const auto& item) {
        return int(std::find(list.begin(), list.end(), item) - list.begin());
    };
    QStringList shape;
    for (const WatcherPtr& w : watchers) {
        QString line;
        if (auto* s = dynamic_cast<StaticPropertyWatcher*>(w.get()))
            line = "static " + s->propertyName();
        else if (auto* p = dynamic_cast<PropertyWatcher*>(w.get()))
            line = "property " + p->propertyName();
        line += " children";
        for (const WatcherPtr& c : w->children())
            line += " " + QString::number(position(watchers, c));
        line += " bindings";
        for (const BindingPtr& b : w->listeners())
            line += " " + QString::number(position(bindings, b));
        shape << line;
    }
    return shape;
}

// A document whose control is found by name, like a skin's part, with a text and a
// property whose class is known only from its value (as a row's `data`).
class Scheda : public QObject, public EventDispatchingObject, public IBindingClient {
public:
    QObject* qobject() override { return this; }
    QString className() const override { return QStringLiteral("fixtures.Scheda"); }
    const PropertyTable& propertyTable() const override
    {
        static const PropertyTable t = [] {
            PropertyTable p;
            p.prop("campo", PropType::Object, &Scheda::campo, &Scheda::setCampo);
            p.prop("testo", PropType::String, &Scheda::testo, &Scheda::setTesto);
            p.prop("dati", PropType::Any, &Scheda::dati, &Scheda::setDati);
            return p;
        }();
        return t;
    }
    Control* campo() const { return m_campo; }
    void setCampo(Control* c) { m_campo = c; }
    QString testo() const { return m_testo; }
    void setTesto(const QString& t) { m_testo = t; }
    Value dati() const { return m_dati; }
    void setDati(const Value& v) { m_dati = v; }

    BindingList bindings{this};

private:
    QPointer<Control> m_campo;
    QString m_testo = QStringLiteral("Progetti di TOLV");
    Value m_dati;
};

// A binding whose destination takes anything and keeps nothing.
BindingPtr ignored(BindingSource source)
{
    BindingList list(nullptr);
    return list.bind(to("x", [](const Value&) { return true; }), std::move(source));
}

} // namespace

class TestBinding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void viewTakesTheProjectOnceItsControlsExist();
    void replacedMiddleLinkMovesTheChildren();
    void replacedRootMovesTheWholeChain();
    void unchangedValueRunsNothing_data();
    void unchangedValueRunsNothing();
    void unchangedSourceWritesNothing();
    void typingWritesTheModelAndDoesNotLoop();
    void modelChangeReachesTheControlAndDoesNotLoop();
    void pairSideDoesNotRunWhileTheOtherAssigns();
    void missingLinkAssignsNothing_data();
    void missingLinkAssignsNothing();
    void staticWatcherListensOnTheClassDispatcher();
    void destroyedViewLeavesNoListener();
    void controlGoneBeforeItsWatcher();
    void bindingWatcherRunsBeforeDefaultHandler();
    void executeBindingsRunsTheBindingsAimedAtTheId_data();
    void executeBindingsRunsTheBindingsAimedAtTheId();
    void pathDestinationWritesThroughTheDocument();
    void watcherWithoutEventsUsesTheDeclaredNotice();
    void setupClassFoundByNameOnce();
    void noticesThatCount_data();
    void noticesThatCount();
    void watcherEndedByItsOwnBindingStops();
    void declaredTreeHasTheShapeOfTheHandMadeOne();
    void declaredViewBehavesAsTheHandMadeOne();
    void declaredSourceOverTwoPaths();
    void missingLinkIsAnOrdinaryResult();
    void misspeltPathIsReportedAtDeclaration_data();
    void misspeltPathIsReportedAtDeclaration();
    void pathThroughAValueIsCheckedWhenTheValueArrives();
    void misspeltPathFailsItsTest();
    void unexpectedReportFailsTheTest();
};

void TestBinding::init()
{
    Stato::setProgetto(nullptr);
}

void TestBinding::cleanup()
{
    Stato::setProgetto(nullptr);
    QCOMPARE(staticListeners(), 0);
}

void TestBinding::viewTakesTheProjectOnceItsControlsExist()
{
    auto p = progetto("Casa", "E");
    p->clima()->setGradi(2404);
    Stato::setProgetto(p);

    TestView view;
    // No control yet: every run at construction found its destination missing.
    QVERIFY(view.assigned.isEmpty());

    view.createControls();
    QCOMPARE(view.campoNome()->text(), QString("Casa"));
    QCOMPARE(view.etichettaZona->text(), QString("Zona: E"));
    QCOMPARE(view.etichettaGradi->text(), QString("Gradi: 2404"));
    // The empty new control never reached the project.
    QCOMPARE(p->nome(), QString("Casa"));
    QCOMPARE(p->nomeWrites, 1);
    QVERIFY(!view.assigned.contains("3:"));
}

void TestBinding::replacedMiddleLinkMovesTheChildren()
{
    auto p = progetto("Casa", "E");
    p->clima()->setGradi(2404);
    Stato::setProgetto(p);
    TestView view;
    view.createControls();
    auto vecchio = p->clima();
    view.assigned.clear();

    auto nuovo = Clima::make();
    p->setClima(nuovo);
    // The clima watcher re-ran its two bindings once each, in list order.
    QCOMPARE(view.assigned, QStringList({"1:Zona: -", "2:Gradi: NaN"}));
    QCOMPARE(vecchio->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);
    QCOMPARE(nuovo->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 2);

    // The record left behind reaches nothing; the new one reaches only its own bindings.
    view.assigned.clear();
    vecchio->setZona("F");
    QVERIFY(view.assigned.isEmpty());
    nuovo->setGradi(2100);
    QCOMPARE(view.assigned, QStringList({"2:Gradi: 2100"}));
    QCOMPARE(view.etichettaZona->text(), QString("Zona: -"));
}

void TestBinding::replacedRootMovesTheWholeChain()
{
    auto p1 = progetto("Casa", "E");
    Stato::setProgetto(p1);
    TestView view;
    view.createControls();
    view.assigned.clear();

    auto p2 = progetto("Scuola", "D");
    p2->clima()->setGradi(1800);
    Stato::setProgetto(p2);
    QCOMPARE(view.assigned, QStringList({"0:Scuola", "1:Zona: D", "2:Gradi: 1800"}));
    QCOMPARE(view.campoNome()->text(), QString("Scuola"));
    // The pair's other side did not write the new text back into the new project.
    QCOMPARE(p2->nomeWrites, 1);
    QCOMPARE(p1->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);
    QCOMPARE(p1->clima()->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);

    view.assigned.clear();
    p1->clima()->setZona("A");
    p1->setNome("Vecchio");
    QVERIFY(view.assigned.isEmpty());
    p2->clima()->setZona("C");
    QCOMPARE(view.assigned, QStringList({"1:Zona: C"}));
}

void TestBinding::unchangedValueRunsNothing_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("sourceRuns");    // sources evaluated among bindings 0..2
    QTest::addColumn<QStringList>("assigned");

    QTest::newRow("same name") << "nome=Casa" << 0 << QStringList();
    QTest::newRow("same zone") << "zona=E" << 0 << QStringList();
    QTest::newRow("same climate record") << "clima=same" << 0 << QStringList();
    QTest::newRow("same project") << "progetto=same" << 0 << QStringList();
    QTest::newRow("property nobody watches") << "note=Altro" << 0 << QStringList();
    // NaN over NaN is a change for the record, but the label's text stays the same.
    QTest::newRow("NaN over NaN") << "gradi=NaN" << 1 << QStringList();
    QTest::newRow("real change") << "zona=F" << 1 << QStringList({"1:Zona: F"});
}

void TestBinding::unchangedValueRunsNothing()
{
    QFETCH(QString, what);
    QFETCH(int, sourceRuns);
    QFETCH(QStringList, assigned);

    auto p = progetto("Casa", "E");
    Stato::setProgetto(p);
    TestView view;
    view.createControls();
    view.assigned.clear();
    int before = view.sourceRuns[0] + view.sourceRuns[1] + view.sourceRuns[2];

    if (what == "nome=Casa")
        p->setNome("Casa");
    else if (what == "zona=E")
        p->clima()->setZona("E");
    else if (what == "zona=F")
        p->clima()->setZona("F");
    else if (what == "clima=same")
        p->setClima(p->clima());
    else if (what == "progetto=same")
        Stato::setProgetto(p);
    else if (what == "note=Altro")
        p->setNote("Altro");
    else if (what == "gradi=NaN")
        p->clima()->setGradi(std::numeric_limits<double>::quiet_NaN());
    else
        QFAIL("unknown row");

    QCOMPARE(view.sourceRuns[0] + view.sourceRuns[1] + view.sourceRuns[2] - before, sourceRuns);
    QCOMPARE(view.assigned, assigned);
}

void TestBinding::unchangedSourceWritesNothing()
{
    int writes = 0;
    Value source = 1.5;
    BindingList l(nullptr);
    auto b = l.bind(to("x", [&](const Value&) { ++writes; return true; }), from().map([&] { return source; }));
    b->execute();
    b->watcherFired();
    QCOMPARE(writes, 1);
    source = Value(2);
    b->watcherFired();
    QCOMPARE(writes, 2);
    // A new destination is always written, even with the value it already had.
    b->execute(true);
    QCOMPARE(writes, 3);
    // NaN is not equal to itself: it is written again each time.
    source = Value(std::numeric_limits<double>::quiet_NaN());
    b->watcherFired();
    b->watcherFired();
    QCOMPARE(writes, 5);
}

void TestBinding::typingWritesTheModelAndDoesNotLoop()
{
    auto p = progetto("Casa");
    Stato::setProgetto(p);
    TestView view;
    view.createControls();
    Control* campo = view.campoNome();
    view.assigned.clear();
    int programmaticWrites = campo->textWrites;
    int nomeWrites = p->nomeWrites;

    campo->userTypes("Casa2");
    QCOMPARE(p->nome(), QString("Casa2"));
    // The project's notice did not bring the text back into the control.
    QCOMPARE(campo->textWrites, programmaticWrites);
    QVERIFY(!view.assigned.contains("0:Casa2"));
    // "textChanged" and "change" both ran the back side; the second found the value
    // already there and wrote nothing.
    QCOMPARE(p->nomeWrites, nomeWrites + 1);
    QCOMPARE(view.assigned, QStringList({"3:Casa2"}));
}

void TestBinding::modelChangeReachesTheControlAndDoesNotLoop()
{
    auto p = progetto("Casa");
    Stato::setProgetto(p);
    TestView view;
    view.createControls();
    view.assigned.clear();
    int nomeWrites = p->nomeWrites;

    p->setNome("Villa");
    QCOMPARE(view.campoNome()->text(), QString("Villa"));
    QCOMPARE(view.assigned, QStringList({"0:Villa"}));
    QCOMPARE(p->nomeWrites, nomeWrites + 1);

    // After an edit by the user, a new project with the text the primary side last
    // wrote still reaches the control: the control no longer holds that text.
    view.campoNome()->userTypes("Villa B");
    view.assigned.clear();
    Stato::setProgetto(progetto("Villa"));
    QCOMPARE(view.campoNome()->text(), QString("Villa"));
}

void TestBinding::pairSideDoesNotRunWhileTheOtherAssigns()
{
    // A model that keeps its own form of what it is given (as an int field keeps the
    // integer part) and announces the change at once, inside the assignment.
    Value model = 2;
    Value control = 2;
    BindingPtr toControl;
    QStringList log;
    auto setModel = [&](const Value& v) {
        Value stored = Value(v.toInt32());
        if (stored.strictEquals(model))
            return;
        model = stored;
        toControl->watcherFired();
    };
    BindingList l(nullptr);
    toControl = l.bind(to("control", [&](const Value& v) { log << "control=" + v.toString(); control = v; return true; }),
                       from().map([&] { return model; }));
    auto toModel = l.bindBack(to("model", [&](const Value& v) { log << "model=" + v.toString(); setModel(v); return true; }),
                              from().map([&] { return control; }), toControl);

    toControl->execute();
    QCOMPARE(log, QStringList({"control=2"}));

    // The user enters 3.7: the model keeps 3, and its notice does not push 3 back into
    // the control while the user's value is being assigned.
    log.clear();
    control = 3.7;
    toModel->watcherFired();
    QCOMPARE(log, QStringList({"model=3.7"}));
    QCOMPARE(model.toNumber(), 3.0);
    QCOMPARE(control.toNumber(), 3.7);

    // A later change of the model reaches the control again.
    log.clear();
    setModel(5);
    QCOMPARE(log, QStringList({"control=5"}));
}

void TestBinding::missingLinkAssignsNothing_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("no project") << "progetto";
    QTest::newRow("no climate record") << "clima";
    QTest::newRow("control gone") << "control";
}

void TestBinding::missingLinkAssignsNothing()
{
    QFETCH(QString, missing);
    auto p = progetto("Casa", "E");
    Stato::setProgetto(p);
    TestView view;
    view.createControls();
    view.assigned.clear();

    if (missing == "progetto") {
        Stato::setProgetto(nullptr);
        QVERIFY(view.assigned.isEmpty());
        QCOMPARE(view.campoNome()->text(), QString("Casa"));
        QCOMPARE(view.etichettaZona->text(), QString("Zona: E"));
        // Typing with no project writes nowhere and fails quietly.
        view.campoNome()->userTypes("Nuovo");
        QVERIFY(view.assigned.isEmpty());
        // The chain comes back: the destinations follow again.
        Stato::setProgetto(progetto("Torna", "B"));
        QCOMPARE(view.campoNome()->text(), QString("Torna"));
        QCOMPARE(view.etichettaZona->text(), QString("Zona: B"));
    } else if (missing == "clima") {
        p->setClima(nullptr);
        QVERIFY(view.assigned.isEmpty());
        QCOMPARE(view.etichettaZona->text(), QString("Zona: E"));
        auto c = Clima::make();
        c->setZona("D");
        p->setClima(c);
        QCOMPARE(view.etichettaZona->text(), QString("Zona: D"));
    } else {
        delete view.etichettaZona;   // a Qt-owned control may go at any time
        p->clima()->setZona("F");
        QVERIFY(view.assigned.isEmpty());
        // A new control under the id takes the value at once.
        view.etichettaZona = new Control(&view);
        BindingManager::executeBindings(&view, "etichettaZona", Value(view.etichettaZona.data()));
        QCOMPARE(view.etichettaZona->text(), QString("Zona: F"));
    }
}

void TestBinding::staticWatcherListensOnTheClassDispatcher()
{
    int runs = 0;
    auto b = ignored(from().map([&] { ++runs; return Stato::classe()->getStatic("progetto"); }));
    StaticPropertyWatcher w("progetto", {{"propertyChange", true}}, {b});
    w.updateParent(Value(Stato::classe()));
    QCOMPARE(staticListeners(), 1);
    QVERIFY(w.getValue().isNull());

    auto p = Progetto::make();
    Stato::setProgetto(p);
    QCOMPARE(runs, 1);
    QCOMPARE(w.getValue().asObject(), static_cast<Object*>(p.get()));

    // Another static's notice on the same dispatcher is not ours.
    auto other = PropertyChangeEvent::createUpdateEvent(Value(Stato::classe()), "altro", Value(), Value(1));
    Stato::dispatcher()->dispatchEvent(*other);
    QCOMPARE(runs, 1);

    w.updateParent(Value());
    QCOMPARE(staticListeners(), 0);
    Stato::setProgetto(nullptr);
    QCOMPARE(runs, 1);
}

void TestBinding::destroyedViewLeavesNoListener()
{
    auto p = progetto("Casa", "E");
    Stato::setProgetto(p);
    auto clima = p->clima();
    {
        TestView view;
        view.createControls();
        QCOMPARE(staticListeners(), 1);
        QCOMPARE(p->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 2);
        QCOMPARE(clima->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 2);
        QCOMPARE(view.campoNome()->listenerCount(), 2);
    }
    QCOMPARE(staticListeners(), 0);
    QCOMPARE(p->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);
    QCOMPARE(clima->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);
    QVERIFY(!p->hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE));

    // Notices after the view is gone reach nothing.
    p->setNome("Dopo");
    clima->setZona("F");
    Stato::setProgetto(progetto("Altro"));
}

void TestBinding::controlGoneBeforeItsWatcher()
{
    auto* control = new Control;
    int runs = 0;
    auto b = ignored(from().map([&] { ++runs; return Value(); }));
    auto w = std::make_shared<PropertyWatcher>("text", WatcherEvents{{"change", true}}, std::vector<BindingPtr>{b});
    control->setText("abc");
    w->updateParent(Value(control));
    QCOMPARE(w->getValue().toString(), QString("abc"));
    QCOMPARE(control->listenerCount(), 1);

    delete control;
    QVERIFY(w->parent().isNull());
    // Moving on, and dying, do not touch the control that is gone.
    w->updateParent(Value());
    QVERIFY(w->getValue().isUndefined());
    w.reset();
    QCOMPARE(runs, 0);
}

void TestBinding::bindingWatcherRunsBeforeDefaultHandler()
{
    auto p = progetto("");
    Stato::setProgetto(p);
    TestView view;
    view.createControls();
    Control* campo = view.campoNome();

    // The view's own handler, registered after the watcher at the default priority, and
    // one registered before the watcher moves there: both find the name already written.
    QStringList seen;
    Listener handler = campo->dispatcher().on(Event::CHANGE, [&](Event&) { seen << "handler:" + p->nome(); });
    auto* altro = new Control(&view);
    Listener early = altro->dispatcher().on(Event::CHANGE, [&](Event&) { seen << "early:" + p->nome(); });
    view.setCampoNome(altro);

    altro->userEdits("Scuola");
    QCOMPARE(seen, QStringList({"early:Scuola"}));
    // The control left behind no longer writes into the project.
    campo->userEdits("Vecchio");
    QCOMPARE(p->nome(), QString("Scuola"));
    QCOMPARE(seen, QStringList({"early:Scuola", "handler:Scuola"}));
}

namespace {

class Documento : public Object, public IBindingClient {
};

} // namespace

void TestBinding::executeBindingsRunsTheBindingsAimedAtTheId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("ran");

    QTest::newRow("id and its properties") << "sfondo" << QStringList({"sfondo.x", "sfondo", "sfondo.y", "sfondo.xy"});
    QTest::newRow("longer name with the same start") << "ProgettoNome" << QStringList({"ProgettoNome.text"});
    QTest::newRow("the longer name itself") << "ProgettoNomeX" << QStringList({"ProgettoNomeX.text"});
    QTest::newRow("indexed destination") << "lista" << QStringList({"lista[0].label"});
    QTest::newRow("prefix of an id") << "Progetto" << QStringList();
    QTest::newRow("full destination text") << "sfondo.x" << QStringList({"sfondo.x"});
    QTest::newRow("unknown id") << "nessuno" << QStringList();
    QTest::newRow("empty id") << "" << QStringList();
}

void TestBinding::executeBindingsRunsTheBindingsAimedAtTheId()
{
    QFETCH(QString, id);
    QFETCH(QStringList, ran);

    Documento doc;
    QStringList log;
    const QStringList destinations{"sfondo.x",           "ProgettoNome.text", "sfondo",   "sfondoBis.y",
                                   "ProgettoNomeX.text", "lista[0].label",    "sfondo.y", "sfondo.xy"};
    BindingList l(&doc);
    for (const QString& d : destinations)
        l.bind(to(d, [&log, d](const Value&) { log << d; return true; }), from().map([] { return Value(1); }));

    BindingManager::executeBindings(&doc, id, Value());
    QCOMPARE(log, ran);
    // Run again with an unchanged value: a new component is always written.
    log.clear();
    BindingManager::executeBindings(&doc, id, Value());
    QCOMPARE(log, ran);
}

void TestBinding::pathDestinationWritesThroughTheDocument()
{
    Scheda scheda;
    auto b = scheda.bindings.bind("campo.text", "testo");
    b->execute();
    QVERIFY(!b->hasHadValue());   // no control yet

    auto* campo = new Control(&scheda);
    scheda.setCampo(campo);
    BindingManager::executeBindings(&scheda, "campo", Value(campo));
    QCOMPARE(campo->text(), QString("Progetti di TOLV"));
    QVERIFY(b->hasHadValue());

    // A property the destination does not declare is reported, and writes nothing.
    QTest::ignoreMessage(QtWarningMsg, "fixtures.Scheda: the binding path \"campo.colore\" names \"colore\", which "
                                       "fixtures.Control does not declare");
    auto wrong = scheda.bindings.bind("campo.colore", "testo");
    wrong->execute();
    QVERIFY(!wrong->hasHadValue());
}

void TestBinding::watcherWithoutEventsUsesTheDeclaredNotice()
{
    auto p = progetto("Casa");
    int runs = 0;
    auto b = ignored(from().map([&] { ++runs; return Value(); }));
    PropertyWatcher w("nome", {}, {b});
    w.updateParent(Value(p));
    QCOMPARE(p->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 1);
    p->setNome("Villa");
    QCOMPARE(runs, 1);
    QCOMPARE(w.getValue().toString(), QString("Villa"));
    // An undeclared property has no notice to listen for.
    PropertyWatcher none("inesistente", {}, {b});
    none.updateParent(Value(p));
    QCOMPARE(p->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 1);
}

void TestBinding::setupClassFoundByNameOnce()
{
    QVERIFY(!initWatcherSetupUtil("_fixtures_NessunoWatcherSetupUtil"));
    QVERIFY(ApplicationDomain::currentDomain()->hasDefinition("_fixtures_TestViewWatcherSetupUtil"));

    TestView::watcherSetupUtil.reset();
    int inits = TestView::setupInits;
    TestView a;
    TestView b;
    QCOMPARE(TestView::setupInits, inits + 1);
    QCOMPARE(a._watchers.size(), size_t(7));
    QCOMPARE(b._bindings.size(), size_t(4));
    QCOMPARE(staticListeners(), 2);
}

void TestBinding::noticesThatCount_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("isPropertyChange");   // a PropertyChangeEvent, or a plain event
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("runs");

    QTest::newRow("own property") << "propertyChange" << true << "text" << true;
    QTest::newRow("another property") << "propertyChange" << true << "enabled" << false;
    QTest::newRow("plain propertyChange") << "propertyChange" << false << "" << true;
    QTest::newRow("change") << "change" << false << "" << true;
    QTest::newRow("valueCommit carrying another name") << "valueCommit" << true << "selectedIndex" << true;
    QTest::newRow("type not listened to") << "textChanged" << false << "" << false;
}

void TestBinding::noticesThatCount()
{
    QFETCH(QString, type);
    QFETCH(bool, isPropertyChange);
    QFETCH(QString, property);
    QFETCH(bool, runs);

    Control control;
    int count = 0;
    auto b = ignored(from().map([&] { ++count; return Value(); }));
    PropertyWatcher w("text",
                      {{"propertyChange", true}, {"change", true}, {"valueCommit", true}, {"textChanged", false}},
                      {b});
    w.updateParent(Value(&control));
    QCOMPARE(control.listenerCount(), 3);

    if (isPropertyChange) {
        PropertyChangeEvent ev(type, false, false, "update", property);
        control.dispatchEvent(ev);
    } else {
        Event ev(type);
        control.dispatchEvent(ev);
    }
    QCOMPARE(count, runs ? 1 : 0);
}

void TestBinding::watcherEndedByItsOwnBindingStops()
{
    // The first binding drops the watcher (its view is being closed); the second must
    // not run, and the notice must finish without touching the watcher.
    auto p = progetto("Casa");
    WatcherPtr holder;
    QStringList ran;
    BindingList l(nullptr);
    auto closes = l.bind(to("a", [&](const Value&) { ran << "closes"; holder.reset(); return true; }),
                         from().map([] { return Value(); }));
    auto after = l.bind(to("b", [&](const Value&) { ran << "after"; return true; }), from().map([] { return Value(); }));
    holder = std::make_shared<PropertyWatcher>("nome", WatcherEvents{{"propertyChange", true}},
                                               std::vector<BindingPtr>{closes, after});
    holder->updateParent(Value(p));

    p->setNome("Villa");
    QCOMPARE(ran, QStringList({"closes"}));
    QVERIFY(!holder);
    QCOMPARE(p->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 0);
}

void TestBinding::declaredTreeHasTheShapeOfTheHandMadeOne()
{
    auto p = progetto("Casa", "E");
    Stato::setProgetto(p);
    TestView hand;
    TestView declared{TestView::Declared{}};
    QCOMPARE(declared._watchers.size(), size_t(7));
    QCOMPARE(shapeOf(declared._watchers, declared._bindings), shapeOf(hand._watchers, hand._bindings));
    QCOMPARE(shapeOf(declared._watchers, declared._bindings),
             QStringList({"static progetto children 1 2 bindings 0 1 2", "property nome children bindings 0",
                          "property clima children 3 4 bindings 1 2", "property zona children bindings 1",
                          "property gradi children bindings 2", "property campoNome children 6 bindings 3",
                          "property text children bindings 3"}));
    // The two-way pair keeps its primary side.
    QVERIFY(declared._bindings[0]->isTwoWayPrimary());
    QCOMPARE(declared._bindings[0]->twoWayCounterpart(), declared._bindings[3]);
    QVERIFY(!declared._bindings[3]->isTwoWayPrimary());
    QCOMPARE(declared._bindings[3]->twoWayCounterpart(), declared._bindings[0]);

    // The same notices are listened for, on the same objects: the events come from the
    // properties' declarations.
    hand.createControls();
    declared.createControls();
    QCOMPARE(declared.campoNome()->listenerCount(), hand.campoNome()->listenerCount());
    QCOMPARE(declared.campoNome()->dispatcher().listenerCount(Event::CHANGE), 1);
    QCOMPARE(declared.campoNome()->dispatcher().listenerCount(QStringLiteral("textChanged")), 1);
    QCOMPARE(p->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 4);
    QCOMPARE(p->clima()->listenerCount(PropertyChangeEvent::PROPERTY_CHANGE), 4);
    QCOMPARE(staticListeners(), 2);
}

void TestBinding::declaredViewBehavesAsTheHandMadeOne()
{
    auto p = progetto("Casa", "E");
    p->clima()->setGradi(2404);
    Stato::setProgetto(p);
    TestView view{TestView::Declared{}};
    QVERIFY(view.assigned.isEmpty());
    view.createControls();
    QCOMPARE(view.campoNome()->text(), QString("Casa"));
    QCOMPARE(view.etichettaZona->text(), QString("Zona: E"));
    QCOMPARE(view.etichettaGradi->text(), QString("Gradi: 2404"));
    // The empty control never overwrote the project.
    QCOMPARE(p->nomeWrites, 1);
    QVERIFY(!view.assigned.contains("3:"));

    // Typing writes the project once and does not come back into the control.
    view.assigned.clear();
    const int writes = view.campoNome()->textWrites;
    view.campoNome()->userTypes("Casa2");
    QCOMPARE(p->nome(), QString("Casa2"));
    QCOMPARE(view.campoNome()->textWrites, writes);
    QCOMPARE(view.assigned, QStringList({"3:Casa2"}));

    // A replaced middle link moves its children and re-runs what hangs below it.
    view.assigned.clear();
    auto nuovo = Clima::make();
    p->setClima(nuovo);
    QCOMPARE(view.assigned, QStringList({"1:Zona: -", "2:Gradi: NaN"}));
    view.assigned.clear();
    nuovo->setGradi(2100);
    QCOMPARE(view.assigned, QStringList({"2:Gradi: 2100"}));

    // A missing link assigns nothing; the chain coming back is followed again.
    view.assigned.clear();
    Stato::setProgetto(nullptr);
    QVERIFY(view.assigned.isEmpty());
    view.campoNome()->userTypes("Nuovo");
    QVERIFY(view.assigned.isEmpty());
    Stato::setProgetto(progetto("Torna", "B"));
    QCOMPARE(view.campoNome()->text(), QString("Torna"));
    QCOMPARE(view.etichettaZona->text(), QString("Zona: B"));
}

void TestBinding::declaredSourceOverTwoPaths()
{
    auto p = progetto("Casa", "E");
    Stato::setProgetto(p);
    QStringList shown;
    const BindingPath progetto = staticPath(Stato::classe(), "progetto");
    BindingList l(nullptr);
    l.bind(to("x", [&](const Value& v) { shown << v.toString(); return true; }),
           from(progetto / "nome", progetto / "clima.zona").map([](const Value& n, const Value& z) {
               return n.toString() + "/" + z.toString();
           }));
    std::vector<WatcherPtr> watchers;
    buildDeclaredWatchers(nullptr, {}, l.bindings(), watchers);
    // One watcher per link, the shared root once.
    QCOMPARE(shapeOf(watchers, l.bindings()),
             QStringList({"static progetto children 1 2 bindings 0", "property nome children bindings 0",
                          "property clima children 3 bindings 0", "property zona children bindings 0"}));
    l.bindings()[0]->execute();
    QCOMPARE(shown, QStringList({"Casa/E"}));
    p->setNome("Villa");
    p->clima()->setZona("D");
    QCOMPARE(shown, QStringList({"Casa/E", "Villa/E", "Villa/D"}));
    // Either chain broken: the expression does not run.
    p->setClima(nullptr);
    QCOMPARE(shown.size(), 3);
    // An unwatched path is read but gets no watcher.
    BindingList once(nullptr);
    once.bind(to("y", [](const Value&) { return true; }), (progetto / "note").unwatched());
    std::vector<WatcherPtr> none;
    buildDeclaredWatchers(nullptr, {}, once.bindings(), none);
    QVERIFY(none.empty());
}

void TestBinding::missingLinkIsAnOrdinaryResult()
{
    QVERIFY(!tryReadChain(Value(Stato::classe()), {"progetto", "nome"}));
    QVERIFY(!tryWriteChain(Value(Stato::classe()), {"progetto", "nome"}, Value("x")));
    QVERIFY(!staticPath(Stato::classe(), "progetto.clima.zona").read(nullptr));
    auto p = progetto("Casa", "E");
    Stato::setProgetto(p);
    QCOMPARE(staticPath(Stato::classe(), "progetto.clima.zona").read(nullptr)->toString(), QString("E"));
    QVERIFY(staticPath(Stato::classe(), "progetto.nome").write(nullptr, Value("Villa")));
    QCOMPARE(p->nome(), QString("Villa"));
    // The last link may hold null: that is a value.
    p->setClima(nullptr);
    QVERIFY(staticPath(Stato::classe(), "progetto.clima").read(nullptr)->isNull());
    QVERIFY(!staticPath(Stato::classe(), "progetto.clima.zona").read(nullptr));

    // A destination not there yet: nothing assigned, no value remembered.
    int writes = 0;
    bool there = false;
    BindingList l(nullptr);
    auto b = l.bind(to("d", [&](const Value&) { if (!there) return false; ++writes; return true; }),
                    from().map([] { return Value("v"); }));
    b->execute();
    QCOMPARE(writes, 0);
    QVERIFY(!b->hasHadValue());
    there = true;
    b->execute();
    QCOMPARE(writes, 1);
    QVERIFY(b->hasHadValue());
}

void TestBinding::misspeltPathIsReportedAtDeclaration_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("isStatic");   // the source starts at Stato
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("path");    // as reported, with the name and the class
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");

    QTest::newRow("own property") << "campoo.text" << false << "dati" << "campoo.text" << "campoo"
                                  << "fixtures.Scheda";
    QTest::newRow("property of a control") << "campo.testo" << false << "dati" << "campo.testo" << "testo"
                                           << "fixtures.Control";
    QTest::newRow("static of a class") << "campo.text" << true << "progeto.nome" << "fixtures.Stato.progeto.nome"
                                       << "progeto" << "fixtures.Stato";
    QTest::newRow("record under a record") << "campo.text" << true << "progetto.clima.zonaa"
                                           << "fixtures.Stato.progetto.clima.zonaa" << "zonaa" << "fixtures.Clima";
}

void TestBinding::misspeltPathIsReportedAtDeclaration()
{
    QFETCH(QString, destination);
    QFETCH(bool, isStatic);
    QFETCH(QString, source);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, className);

    // Reported as the list is built, with nothing there to read: no project, no control.
    Scheda view;
    const QString message = QStringLiteral("fixtures.Scheda: the binding path \"%1\" names \"%2\", which %3 does not "
                                           "declare").arg(path, name, className);
    QTest::ignoreMessage(QtWarningMsg, message.toUtf8().constData());
    view.bindings.bind(destination, isStatic ? staticPath(Stato::classe(), source) : ownPath(source));
}

void TestBinding::pathThroughAValueIsCheckedWhenTheValueArrives()
{
    Scheda view;
    view.setCampo(new Control(&view));
    // `dati` may hold anything: nothing to say before a value is there.
    auto b = view.bindings.bind("campo.text", "dati.nomee");
    auto good = view.bindings.bind("campo.enabled", "dati.nome");
    b->execute();

    view.setDati(Value(progetto("Casa")));
    QTest::ignoreMessage(QtWarningMsg, "fixtures.Scheda: the binding path \"dati.nomee\" names \"nomee\", which "
                                       "fixtures.Progetto does not declare");
    b->execute();
    good->execute();

    // Once per class and path: another record of that class, another view, say nothing.
    view.setDati(Value(progetto("Villa")));
    b->execute();
    Scheda other;
    auto again = other.bindings.bind("campo.text", "dati.nomee");
    other.setDati(Value(progetto("Scuola")));
    again->execute();

    // A value of another class is checked again; a dynamic object holds what it holds.
    view.setDati(Value(Clima::make()));
    QTest::ignoreMessage(QtWarningMsg, "fixtures.Scheda: the binding path \"dati.nomee\" names \"nomee\", which "
                                       "fixtures.Clima does not declare");
    b->execute();
    view.setDati(Value(DynamicObject::make({{"nomee", Value("x")}})));
    b->execute();
    QCOMPARE(view.campo()->text(), QString("x"));
}

void TestBinding::misspeltPathFailsItsTest()
{
    if (!qEnvironmentVariableIsSet("TOLV_BINDING_CHILD"))
        QSKIP("run by unexpectedReportFailsTheTest in a process of its own");
    Scheda view;
    view.bindings.bind("campo.text", "datii");
}

void TestBinding::unexpectedReportFailsTheTest()
{
    // Every test program fails a test function on a report it does not expect.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOLV_BINDING_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"misspeltPathFailsItsTest"});
    QVERIFY(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1, qPrintable(out));
    QVERIFY2(out.contains("FAIL!  : TestBinding::misspeltPathFailsItsTest() Received a warning that resulted in a "
                          "failure:\nfixtures.Scheda: the binding path \"datii\" names \"datii\", which "
                          "fixtures.Scheda does not declare"),
             qPrintable(out));
}

QTEST_MAIN(TestBinding)
#include "tst_binding.moc"
