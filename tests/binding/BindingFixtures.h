/*
 * Gives the binding tests a small model, and a view whose counters and log show which bindings ran
 * and what they wrote. Stato holds the current project and the project holds a climate record; a
 * replaced link or changed field is announced, and watchers hung along that chain re-run the
 * bindings that read through it. TestView declares bindings and watchers in its constructor,
 * before it has controls, so values arrive only once createControls stores a control and runs the
 * bindings aimed at its id. The current project and the set-up slots are static and outlive a
 * view, so a test resets what it needs fresh.
 */
#pragma once

// Small records, a static state class, a control and a view that binds them, shaped like
// the application's settings view: a static root, a record under it, a record under that,
// and a control whose text is two-way with a record field.

#include "platform/binding/BindingList.h"
#include "platform/binding/BindingManager.h"
#include "platform/binding/IWatcherSetupUtil2.h"
#include "platform/binding/Watcher.h"
#include "platform/core/Class.h"
#include "platform/events/Bindable.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cmath>
#include <limits>

namespace fixtures {

using namespace platform;

// The last record of the chain. A view's zone and degrees watchers listen here, and both have to
// leave when the project gets another record.
class Clima : public BindableObject {
public:
    static std::shared_ptr<Clima> make() { return std::make_shared<Clima>(); }
    QString className() const override { return QStringLiteral("fixtures.Clima"); }
    const PropertyTable& propertyTable() const override { return staticProperties(); }
    static const PropertyTable& staticProperties()
    {
        // Built on the first call and shared by every instance, so the table must not depend on
        // one object's state.
        static const PropertyTable t = [] {
            PropertyTable p;
            p.prop("zona", PropType::String, &Clima::zona, &Clima::setZona, true);
            p.prop("gradi", PropType::Number, &Clima::gradi, &Clima::setGradi, true);
            return p;
        }();
        return t;
    }
    QString zona() const { return m_zona; }
    // An equal value is not announced: "E" over "E" runs no binding, "F" over "E" runs the zone
    // binding once.
    void setZona(const QString& v) { assignProperty(QStringLiteral("zona"), m_zona, v); }
    double gradi() const { return m_gradi; }
    void setGradi(double v) { assignProperty(QStringLiteral("gradi"), m_gradi, v); }

private:
    QString m_zona = QStringLiteral("-");
    // NaN differs from itself, so setting NaN again is announced and the degrees binding runs, but
    // the label is not rewritten because its text is still "Gradi: NaN".
    double m_gradi = std::numeric_limits<double>::quiet_NaN();
};

class Progetto : public BindableObject {
public:
    // The chain below a new project is whole from the start; it breaks only when setClima is given
    // null.
    Progetto() : m_clima(Clima::make()) {}
    static std::shared_ptr<Progetto> make() { return std::make_shared<Progetto>(); }
    QString className() const override { return QStringLiteral("fixtures.Progetto"); }
    const PropertyTable& propertyTable() const override { return staticProperties(); }
    static const PropertyTable& staticProperties()
    {
        static const PropertyTable t = [] {
            PropertyTable p;
            p.prop("nome", PropType::String, &Progetto::nome, &Progetto::setNome, true);
            p.prop("clima", PropType::Object, &Progetto::clima, &Progetto::setClima, true);
            p.prop("note", PropType::String, &Progetto::note, &Progetto::setNote, true);
            return p;
        }();
        return t;
    }
    QString nome() const { return m_nome; }
    void setNome(const QString& v)
    {
        // Counted before the value is compared, so writing the same name counts too. A test can
        // thus tell that a two-way pair wrote nothing back: one setNome("Casa") leaves 1, and it
        // must stay 1 after the view has filled its controls.
        ++nomeWrites;
        assignProperty(QStringLiteral("nome"), m_nome, v);
    }
    std::shared_ptr<Clima> clima() const { return m_clima; }
    void setClima(const std::shared_ptr<Clima>& v) { assignProperty(QStringLiteral("clima"), m_clima, v); }
    QString note() const { return m_note; }
    void setNote(const QString& v) { assignProperty(QStringLiteral("note"), m_note, v); }

    int nomeWrites = 0;

private:
    QString m_nome = QStringLiteral("");
    std::shared_ptr<Clima> m_clima;
    QString m_note = QStringLiteral("");
};

// Static state: one bindable static announced on the class's static dispatcher.
class Stato {
public:
    // A reference, so that setProgetto can replace the pointer in place. Assigning through it
    // directly would tell no watcher.
    static std::shared_ptr<Progetto>& progettoRef()
    {
        static std::shared_ptr<Progetto> p;
        return p;
    }
    static void setProgetto(const std::shared_ptr<Progetto>& v)
    {
        std::shared_ptr<Progetto>& field = progettoRef();
        // Compares pointers, not contents: another record with the same name is still a change.
        if (field == v)
            return;
        // Taken before the field is overwritten, or the notice would carry the new record as both
        // old and new value.
        Value oldValue(field);
        // Stored before the dispatch, because the bindings that the notice sets off read the
        // property again and must find the new record.
        field = v;
        auto ev = PropertyChangeEvent::createUpdateEvent(Value(classe()), QStringLiteral("progetto"), oldValue,
                                                         Value(field));
        dispatcher()->dispatchEvent(*ev);
    }
    static EventDispatcher* dispatcher()
    {
        static EventDispatcher d;
        return &d;
    }
    static const Class* classe()
    {
        static Class* c = [] {
            auto* k = new Class(QStringLiteral("fixtures.Stato"));
            // The declared setter goes through setProgetto, so a write by path is compared and
            // announced just like a direct call.
            k->statics().add(declareProperty<Object>(
                QStringLiteral("progetto"), PropType::Object, [] { return progettoRef(); },
                [](Object&, const Value& v) { setProgetto(v.asSharedOf<Progetto>()); }, ChangeNotice::change()));
            // Must be the dispatcher setProgetto announces on: static watchers get theirs from the
            // class and would otherwise hear nothing.
            k->staticEventDispatcher = [] { return dispatcher(); };
            return k;
        }();
        return c;
    }
};

// A control backed by a Qt object: "textChanged" whenever its text changes, "change"
// when the user edits it.
class Control : public QObject, public EventDispatchingObject {
public:
    explicit Control(QObject* parent = nullptr) : QObject(parent) {}

    QObject* qobject() override { return this; }
    QString className() const override { return QStringLiteral("fixtures.Control"); }
    const PropertyTable& propertyTable() const override { return staticProperties(); }
    static const PropertyTable& staticProperties()
    {
        static const PropertyTable t = [] {
            PropertyTable p;
            // Announced as a text input announces its text: "change" and "textChanged".
            Property text;
            text.name = QStringLiteral("text");
            text.type = PropType::String;
            text.getter = [](const Object& o) { return Value(static_cast<const Control&>(o).text()); };
            text.setter = [](Object& o, const Value& v) { static_cast<Control&>(o).setText(v.toStringOrNull()); };
            text.bindable = true;
            // Watchers built from the declarations take their events from here, one listener for
            // each of the two types. The hand-written set-up names the same two itself, so a
            // change here has to be made there as well.
            text.changeEvent = Event::CHANGE;
            text.moreChangeEvents = {QStringLiteral("textChanged")};
            p.add(std::move(text));
            // Not declared bindable, and setEnabled sends no event.
            p.prop("enabled", PropType::Boolean, &Control::enabled, &Control::setEnabled);
            return p;
        }();
        return t;
    }

    QString text() const { return m_text; }
    void setText(const QString& v)
    {
        // Counted ahead of the comparison, so a binding that writes back the text already there
        // still shows up.
        ++textWrites;
        if (v == m_text)
            return;
        // The new text is in place before the event goes out, since the back binding reads it
        // while the event is being dispatched.
        m_text = v;
        Event ev(QStringLiteral("textChanged"));
        dispatchEvent(ev);
    }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; }

    // What a keystroke does: the text changes, then "change".
    void userTypes(const QString& v)
    {
        // Takes back the count that setText adds. If the text is the one already held, setText
        // sends nothing and listeners get "change" alone.
        int writes = textWrites;
        setText(v);
        textWrites = writes;
        Event ev(Event::CHANGE);
        dispatchEvent(ev);
    }
    // A control that announces the user's edit with "change" alone.
    void userEdits(const QString& v)
    {
        // Bypasses setText, so there is no "textChanged" and no counted write; a binding can learn
        // of this edit only from "change".
        m_text = v;
        Event ev(Event::CHANGE);
        dispatchEvent(ev);
    }

    int listenerCount() const { return events().listenerCount(); }
    EventDispatcher& dispatcher() { return events(); }

    int textWrites = 0;   // programmatic writes, the user's edits not counted

private:
    QString m_text = QStringLiteral("");
    bool m_enabled = true;
};

// A view with four bindings and seven watchers, made the way the application's views are:
// bindings declared, watchers set up by the set-up class found by name (written by hand,
// or built from the declarations), every binding run once; the controls are made later,
// each stored under its id and then given its values.
//
//  0  campoNome.text       <- Stato.progetto.nome            (primary of the pair 0/3)
//  1  etichettaZona.text   <- "Zona: " + Stato.progetto.clima.zona
//  2  etichettaGradi.text  <- "Gradi: " + Stato.progetto.clima.gradi
//  3  Stato.progetto.nome  <- campoNome.text
class TestView : public QObject, public EventDispatchingObject, public IBindingClient {
public:
    // Filled by init when the first view is made and used again by later ones. After a reset the
    // next view runs init once more, which setupInits makes visible.
    static inline std::unique_ptr<IWatcherSetupUtil2> watcherSetupUtil;
    static inline int setupInits = 0;

    TestView() : TestView(watcherSetupUtil, QStringLiteral("_fixtures_TestViewWatcherSetupUtil")) {}

    // The same four bindings, watched by the set-up found under
    // "_fixtures_DeclaredTestViewWatcherSetupUtil" (a DeclaredWatcherSetup).
    struct Declared {};
    // A slot of its own, so that views of both kinds can live side by side in one program.
    static inline std::unique_ptr<IWatcherSetupUtil2> declaredSetupUtil;

    explicit TestView(Declared) : TestView(declaredSetupUtil, QStringLiteral("_fixtures_DeclaredTestViewWatcherSetupUtil"))
    {
    }

    // The deferred content: each control with an id is stored, then takes its bound values.
    void createControls()
    {
        // The control is stored first because the destination "campoNome.text" is reached through
        // the view's property; run earlier, the binding would find no control and write nothing.
        auto* nome = new Control(this);
        setCampoNome(nome);
        BindingManager::executeBindings(this, QStringLiteral("campoNome"), Value(nome));
        // Plain assignment is enough for the labels: they are destinations only, no watcher
        // follows them, and executeBindings brings their values.
        etichettaZona = new Control(this);
        BindingManager::executeBindings(this, QStringLiteral("etichettaZona"),
                                        Value(etichettaZona.data()));
        etichettaGradi = new Control(this);
        BindingManager::executeBindings(this, QStringLiteral("etichettaGradi"),
                                        Value(etichettaGradi.data()));
    }

    QObject* qobject() override { return this; }
    QString className() const override { return QStringLiteral("fixtures.TestView"); }
    const PropertyTable& propertyTable() const override
    {
        static const PropertyTable t = [] {
            PropertyTable p;
            // Bindable, unlike the two labels, because binding 3 reads its source through this
            // property and has to follow a replaced control.
            p.prop("campoNome", PropType::Object, &TestView::campoNome, &TestView::setCampoNome, true);
            p.prop("etichettaZona", PropType::Object, &TestView::zonaLabel, &TestView::setZonaLabel);
            p.prop("etichettaGradi", PropType::Object, &TestView::gradiLabel, &TestView::setGradiLabel);
            return p;
        }();
        return t;
    }

    Control* campoNome() const { return m_campoNome; }
    void setCampoNome(Control* c)
    {
        // The pointer clears itself when the control is destroyed, so setting null after that
        // changes nothing and announces nothing.
        if (c == m_campoNome)
            return;
        Value oldValue(m_campoNome.data());
        m_campoNome = c;
        if (events().hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE)) {
            auto ev = PropertyChangeEvent::createUpdateEvent(Value(this),
                                                             QStringLiteral("campoNome"), oldValue,
                                                             Value(c));
            // Moves the text watcher from the old control to the new one; edits in the control
            // left behind then no longer reach the project.
            dispatchEvent(*ev);
        }
    }
    Control* zonaLabel() const { return etichettaZona; }
    void setZonaLabel(Control* c) { etichettaZona = c; }
    Control* gradiLabel() const { return etichettaGradi; }
    void setGradiLabel(Control* c) { etichettaGradi = c; }


    // Controls are owned by the view as Qt children and may go first.
    QPointer<Control> etichettaZona;
    QPointer<Control> etichettaGradi;
    int sourceRuns[4] = {0, 0, 0, 0};
    QStringList assigned;   // "index:value" for each destination written

private:
    // The slot comes by reference because init fills the static member itself, and the set-up
    // found by name has to be seen through it.
    TestView(std::unique_ptr<IWatcherSetupUtil2>& setupSlot, const QString& setupClassName)
    {
        const BindingPath progetto = staticPath(Stato::classe(), QStringLiteral("progetto"));
        BindingList l(this);
        // The order of these four declarations is a contract: the hand-written set-up picks
        // bindings by position, and the counters and log use the same indexes.
        const BindingPtr nome = l.bind(logged(0, "campoNome.text"), counted(0, progetto / QStringLiteral("nome")));
        l.bind(logged(1, "etichettaZona.text"), counted(1, progetto / QStringLiteral("clima.zona"), "Zona: "));
        l.bind(logged(2, "etichettaGradi.text"), counted(2, progetto / QStringLiteral("clima.gradi"), "Gradi: "));
        // Naming the primary makes the two a pair: while one side assigns, the other does not run,
        // which keeps a typed name from returning to the control.
        l.bindBack(logged(3, progetto / QStringLiteral("nome")), "campoNome.text", nome);

        setupWatchers(*this, this, setupSlot, setupClassName, l.bindings(), propertyGetterOf(this),
                      staticPropertyGetterOf(Stato::classe()));
        // With no control made yet, these runs write nothing and the log stays empty;
        // createControls runs the bindings again.
        for (const BindingPtr& b : _bindings)
            b->execute();
    }

    // The path's value after `caption`, each evaluation counted.
    BindingSource counted(int index, const BindingPath& path, const char* caption = "")
    {
        const QString before = QString::fromUtf8(caption);
        // Counting inside the map means a run is counted only when the path could be read; with a
        // link missing the function is not called.
        return from(path).map([this, index, before](const Value& v) {
            ++sourceRuns[index];
            // Without a caption the value passes on with its own type; with one it becomes text,
            // so 2404 gives "Gradi: 2404".
            return before.isEmpty() ? v : Value(before + v.toString());
        });
    }

    // A destination path whose writes are logged as "index:value".
    BindingTarget logged(int index, const BindingPath& path)
    {
        // The destination keeps the path's text because executeBindings finds bindings by it: the
        // id "campoNome" matches "campoNome.text".
        return to(path.text(), [this, index, path](const Value& v) {
            // False tells the binding that nothing was assigned, so it remembers no value and a
            // later run tries again.
            if (!path.write(this, v))
                return false;
            assigned << QString::number(index) + ":" + v.toString();
            return true;
        });
    }
    BindingTarget logged(int index, const char* ownChain) { return logged(index, ownPath(QString::fromUtf8(ownChain))); }

    QPointer<Control> m_campoNome;
};

// The view's watcher set-up, found by its name the first time a view is made.
class TestViewWatcherSetupUtil : public IWatcherSetupUtil2 {
public:
    static void init(const Value&)
    {
        ++TestView::setupInits;
        TestView::watcherSetupUtil = std::make_unique<TestViewWatcherSetupUtil>();
    }

    void setup(Object* target, const PropertyGetter& propertyGetter, const PropertyGetter&,
               const std::vector<BindingPtr>& bindings, std::vector<WatcherPtr>& watchers) override
    {
        // The flag says whether the type is listened to; a type listed with false gets no
        // listener.
        const WatcherEvents propertyChange{{QStringLiteral("propertyChange"), true}};
        // Sized first because the slots are filled out of order. Each position matters: the tests
        // compare this tree, index by index, with the one built from the declarations.
        watchers.resize(7);
        // A root on the view itself, hence the getter for the view's properties.
        watchers[5] = std::make_shared<PropertyWatcher>(QStringLiteral("campoNome"), propertyChange,
                                                        std::vector<BindingPtr>{bindings[3]}, propertyGetter);
        watchers[6] = std::make_shared<PropertyWatcher>(
            QStringLiteral("text"), WatcherEvents{{QStringLiteral("change"), true}, {QStringLiteral("textChanged"), true}},
            std::vector<BindingPtr>{bindings[3]});
        // All three bindings start at the project, so a new one re-runs them in this order, for
        // instance "0:Scuola", "1:Zona: D", "2:Gradi: 1800".
        watchers[0] = std::make_shared<StaticPropertyWatcher>(
            QStringLiteral("progetto"), propertyChange, std::vector<BindingPtr>{bindings[0], bindings[1], bindings[2]});
        watchers[1] = std::make_shared<PropertyWatcher>(QStringLiteral("nome"), propertyChange,
                                                        std::vector<BindingPtr>{bindings[0]});
        watchers[2] = std::make_shared<PropertyWatcher>(QStringLiteral("clima"), propertyChange,
                                                        std::vector<BindingPtr>{bindings[1], bindings[2]});
        watchers[3] = std::make_shared<PropertyWatcher>(QStringLiteral("zona"), propertyChange,
                                                        std::vector<BindingPtr>{bindings[1]});
        watchers[4] = std::make_shared<PropertyWatcher>(QStringLiteral("gradi"), propertyChange,
                                                        std::vector<BindingPtr>{bindings[2]});

        // Only the two roots are given a parent here; a child's parent is the current value of the
        // watcher above it.
        watchers[5]->updateParent(Value::tracked(target));
        watchers[5]->addChild(watchers[6]);
        watchers[0]->updateParent(Value(Stato::classe()));
        watchers[0]->addChild(watchers[1]);
        watchers[0]->addChild(watchers[2]);
        // Both hang under the climate watcher, so when that record is replaced the old one drops
        // to no listeners and the new one gets two.
        watchers[2]->addChild(watchers[3]);
        watchers[2]->addChild(watchers[4]);
    }
};

} // namespace fixtures
