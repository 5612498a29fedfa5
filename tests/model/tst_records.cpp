/*
 * Checks that the records and the shared state in Dati announce property changes by one rule: a
 * write that changes the stored value sends one notice, and a write of the same value sends none.
 * Most tests attach a Recorder to a record or to the static dispatcher, write through setters or
 * by property name, then compare the notices it kept. The others check the starting values, the
 * property tables and the class description. The state in Dati outlives each test, and Qt Test
 * runs the slots in the order they are declared, so the check of the starting state must stay
 * ahead of the tests that write to it.
 */
#include "dati/Dati.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"
#include "tipi/Type_Stratigrafia.h"

#include "platform/collections/CollectionEvent.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace platform;
using dati::Dati;
using tipi::Type_CLIMA;
using tipi::Type_PROGETTO;
using tipi::Type_Stratigrafia;

namespace {
// NaN is unequal to itself, so a setter that compares with == or != sees NaN over NaN as a change.
// The table below expects a notice for it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A copy of what one event carried, so that a test can check it once dispatch is over. The target
// is a bare pointer and keeps nothing alive: compare it only while the sender still exists.
struct Notice {
    QString property;
    Value oldValue;
    Value newValue;
    Value source;
    Object* target;
    QString kind;
    Value readInHandler;
};

// Listens for "propertyChange" and keeps what arrived, with the value read back from the
// source while the notice is handled.
struct Recorder {
    QList<Notice> notices;
    // The lambda holds the address of this Recorder, so a Recorder must stay where it was made and
    // must not be copied. A QVERIFY that fails in here leaves only the lambda: the notice is not
    // kept, and the test itself runs on, already marked as failed.
    Listener listener = makeListener([this](Event& e) {
        auto* pc = dynamic_cast<PropertyChangeEvent*>(&e);
        QVERIFY(pc);
        QVERIFY(!pc->bubbles() && !pc->cancelable());
        // A static property has a class as its source and is read with getStatic; a record is read
        // with get. Reading now, inside the handler, shows whether the new value was stored before
        // the notice went out.
        Value now = pc->source().isClass() ? pc->source().asClass()->getStatic(pc->property())
                                           : pc->source().get(pc->property());
        notices << Notice{pc->property(), pc->oldValue(), pc->newValue(), pc->source(), e.target(), pc->kind(), now};
    });
};

// Turns the "record" column of the table into an object. Any name other than the first two gives a
// Type_Stratigrafia; the table uses "strato" for it.
std::shared_ptr<BindableObject> makeRecord(const QString& kind)
{
    if (kind == "clima")
        return Type_CLIMA::make();
    if (kind == "progetto")
        return Type_PROGETTO::make();
    return Type_Stratigrafia::make();
}
} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The setter rule, written through the property table, for every kind of property.
    void setterRule_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("property");
        // "first" is written before anyone listens and "second" after, so only the second write
        // can be counted.
        QTest::addColumn<Value>("first");
        QTest::addColumn<Value>("second");
        QTest::addColumn<bool>("notice");
        QTest::newRow("clima NaN over NaN") << "clima" << "gradi" << Value(NaN) << Value(NaN) << true;
        // -0.0 and 0.0 compare equal as doubles, so this is no change although the sign bit
        // differs.
        QTest::newRow("clima 0 over -0") << "clima" << "latitudine" << Value(-0.0) << Value(0.0) << false;
        QTest::newRow("clima same number") << "clima" << "gradiente" << Value(147) << Value(147) << false;
        QTest::newRow("clima other number") << "clima" << "altitudinecomune" << Value(1) << Value(2) << true;
        QTest::newRow("clima same text") << "clima" << "zona" << Value("D") << Value(QString("D")) << false;
        // QString's == treats a null string and an empty one as equal. The rule here is finer:
        // going from "" to null, or back, is a change and must be announced.
        QTest::newRow("clima null over empty") << "clima" << "zona" << Value("") << Value::null() << true;
        QTest::newRow("clima empty over null") << "clima" << "zona" << Value::null() << Value("") << true;
        QTest::newRow("progetto same text") << "progetto" << "nomeProgetto" << Value("Casa") << Value("Casa") << false;
        QTest::newRow("progetto other text") << "progetto" << "nomeProgettista" << Value("A") << Value("B") << true;
        QTest::newRow("progetto null over empty") << "progetto" << "descrizioneProgetto" << Value("") << Value::null()
                                                  << true;
        // Both values hold this one object, so nothing changes. The next row has two separate
        // objects with equal content and does expect a notice: objects are compared by identity,
        // not by what they contain.
        auto item = DynamicObject::make({{"targa", "RM"}});
        QTest::newRow("progetto same item") << "progetto" << "provincia" << Value(item) << Value(item) << false;
        QTest::newRow("progetto equal item") << "progetto" << "comune" << Value(DynamicObject::make({{"comune", "X"}}))
                                             << Value(DynamicObject::make({{"comune", "X"}})) << true;
        auto clima = Type_CLIMA::make();
        QTest::newRow("progetto same record") << "progetto" << "datiGeoClimatici" << Value(clima) << Value(clima) << false;
        QTest::newRow("strato NaN over NaN") << "strato" << "spessore" << Value(NaN) << Value(NaN) << true;
        QTest::newRow("strato 0 over -0") << "strato" << "FattDecremento" << Value(-0.0) << Value(0.0) << false;
        QTest::newRow("strato same int") << "strato" << "tipoDiParete" << Value(2) << Value(2) << false;
        // The property holds an int, so 1.7 is cut to 1 before the comparison. The stored 1 meets
        // 1 and no notice is sent; comparing the raw 1 with 1.7 would wrongly announce a change.
        QTest::newRow("strato int from fraction") << "strato" << "ambienteCircostante" << Value(1) << Value(1.7) << false;
        QTest::newRow("strato other int") << "strato" << "ambienteCircostante" << Value(1) << Value(2) << true;
        QTest::newRow("strato null name over empty") << "strato" << "nomeStratigrafia" << Value("") << Value::null() << true;
        auto list = ArrayList::make();
        QTest::newRow("strato same list") << "strato" << "elencoStrati" << Value(list) << Value(list) << false;
    }
    // Writes the first value, starts listening, writes the second and then inspects the one
    // notice, if the row expects it. Both writes go by property name, so the table's conversion is
    // tested together with the setter.
    void setterRule()
    {
        QFETCH(QString, record);
        QFETCH(QString, property);
        QFETCH(Value, first);
        QFETCH(Value, second);
        QFETCH(bool, notice);
        auto r = makeRecord(record);
        // set must accept the name; a misspelt property would otherwise look like a silent write.
        QVERIFY(r->set(property, first));
        Recorder rec;
        r->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        QVERIFY(r->set(property, second));
        QCOMPARE(rec.notices.size(), notice ? 1 : 0);
        // With no notice expected, the list is empty and notices[0] below would be out of range.
        if (!notice)
            return;
        const Notice& n = rec.notices[0];
        QCOMPARE(n.property, property);
        QCOMPARE(n.kind, QString("update"));
        // Source and target are compared by address: the notice must come from this very record.
        QCOMPARE(n.source.asObject(), r.get());
        QCOMPARE(n.target, r.get());
        // NaN compares unequal to itself: compare text forms and kinds instead.
        QCOMPARE(n.oldValue.toString(), first.toString());
        QCOMPARE(n.oldValue.type(), first.type());
        QCOMPARE(n.newValue.type(), second.type());
        // Compared with what the record now holds rather than with "second", since the property
        // may have converted the value on its way in.
        QCOMPARE(n.newValue.toString(), r->get(property).toString());
        QCOMPARE(n.readInHandler.toString(), r->get(property).toString());
    }

    // Adding to the list is the list's own news: its listeners get one COLLECTION_CHANGE, while
    // the record that holds the list says nothing, because its property still points to the same
    // list.
    void listDoesNotAnnounceInnerChanges()
    {
        auto p = Type_PROGETTO::make();
        Recorder rec;
        p->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        int changes = 0;
        Listener onList = makeListener([&](Event&) { ++changes; });
        p->stratigrafie()->addEventListener(CollectionEvent::COLLECTION_CHANGE, onList);
        auto s = Type_Stratigrafia::make();
        p->stratigrafie()->addItem(Value(s));
        QVERIFY(rec.notices.isEmpty());
        QCOMPARE(changes, 1);
        // Same list again, though its content changed: nothing.
        p->setStratigrafie(p->stratigrafie());
        QVERIFY(rec.notices.isEmpty());
    }

    // Follows one listener from before it is added until after it is removed. Only the write of
    // "F" changes a value once the listener has been added, and by then it has been taken off
    // again.
    void writesWithoutListenerAreSilent()
    {
        auto c = Type_CLIMA::make();
        c->setGradi(1582);
        c->setZona("E");
        QCOMPARE(c->gradi(), 1582.0);
        Recorder rec;
        c->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        // Earlier writes are not saved up and delivered to a listener that comes later.
        QVERIFY(rec.notices.isEmpty());
        c->setZona("E");
        QVERIFY(rec.notices.isEmpty());
        c->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        c->setZona("F");
        QVERIFY(rec.notices.isEmpty());
        QCOMPARE(c->zona(), QString("F"));
    }

    // These fields can be written by name, and set returns true for them, but they are outside the
    // notice rule: changing them tells listeners nothing.
    void plainFieldsSendNothing()
    {
        auto c = Type_CLIMA::make();
        Recorder rec;
        c->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        QVERIFY(c->set("id", 3));
        QVERIFY(c->set("vent", "x"));
        QVERIFY(c->set("tempmedia", "1"));
        QVERIFY(c->set("TemperatureMedie", Value(Array::make())));
        QVERIFY(rec.notices.isEmpty());
    }

    // A record is a general event source and not tied to property changes: an event of any type
    // name can be listened for and sent, and it arrives with the record itself as its target.
    void anyEventReachesTheRecord()
    {
        auto s = Type_Stratigrafia::make();
        Object* target = nullptr;
        Listener l = makeListener([&](Event& e) { target = e.target(); });
        s->addEventListener("qualsiasi", l);
        QVERIFY(s->hasEventListener("qualsiasi"));
        QVERIFY(s->willTrigger("qualsiasi"));
        Event e("qualsiasi");
        QVERIFY(s->dispatchEvent(e));
        QCOMPARE(target, s.get());
        s->removeEventListener("qualsiasi", l);
        QVERIFY(!s->hasEventListener("qualsiasi"));
    }

    void newProject()
    {
        Type_PROGETTO p;
        QCOMPARE(p.nomeProgetto(), QString(""));
        // The comparison with "" above would pass for a null string too, so this line is what
        // tells them apart. A new project starts with empty texts, while comune and provincia
        // start as null.
        QVERIFY(!p.nomeProgetto().isNull());
        QVERIFY(!p.nomeProgettista().isNull() && !p.descrizioneProgetto().isNull());
        QVERIFY(p.comune().isNull() && p.provincia().isNull());
        QVERIFY(p.stratigrafie() && p.stratigrafie()->length() == 0);
        QVERIFY(p.datiGeoClimatici());
        QCOMPARE(p.datiGeoClimatici()->zona(), QString("-"));
        QVERIFY(!p.datiGeoClimatici()->TemperatureMedie);
        QCOMPARE(p.className(), QString("tipi.Type_PROGETTO"));
        // The order of the names counts here as well as their presence.
        QCOMPARE(p.propertyTable().names(),
                 (QStringList{"datiGeoClimatici", "nomeProgetto", "nomeProgettista", "descrizioneProgetto", "comune",
                              "provincia", "stratigrafie"}));
        // Each project must make a list of its own. With a shared one, a build-up added to one
        // project would appear in the other.
        Type_PROGETTO second;
        QVERIFY(second.stratigrafie() != p.stratigrafie());
    }

    void replacingClimateRecord()
    {
        auto p = Type_PROGETTO::make();
        // Holding the old record keeps it alive after it is replaced, so its address can still be
        // compared with oldValue.
        auto first = p->datiGeoClimatici();
        Recorder rec;
        p->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        auto next = Type_CLIMA::make();
        next->setZona("D");
        p->setDatiGeoClimatici(next);
        QCOMPARE(rec.notices.size(), 1);
        QCOMPARE(rec.notices[0].oldValue.asObject(), first.get());
        QCOMPARE(rec.notices[0].readInHandler.get("zona").toString(), QString("D"));
    }

    void newBuildUp()
    {
        Type_Stratigrafia s;
        // Unlike the texts of a new project, this name starts as null and not as "".
        QVERIFY(s.nomeStratigrafia().isNull());
        QCOMPARE(s.tipoDiParete(), 0);
        QCOMPARE(s.ambienteCircostante(), 0);
        QCOMPARE(s.liminareEsterno(), 0.04);
        QCOMPARE(s.liminareInterno(), 0.13);
        QVERIFY(s.elencoStrati() && s.elencoStrati()->length() == 0);
        QVERIFY(s.Report() && s.Report()->length() == 0);
        const QStringList results{"trasmittanzaTermica", "spessore", "spessoreEq", "resistenzaTermica",
                                  "massaSuperficiale", "AmmettenzaTerm_Esterna", "AmmettenzaTerm_Interna",
                                  "VarTemp_Esterna", "VarTemp_Interna", "SfasamentoTemporale", "CapAreica_Esterna",
                                  "CapAreica_Interna", "FattDecremento", "TrasmittanzaTermicaPeriodica"};
        for (const QString& name : results) {
            Value v = s.get(name);
            // isNumber comes first so that a value which merely converts to 0 does not pass for a
            // number.
            QVERIFY2(v.isNumber() && v.toNumber() == 0, qPrintable(name));
        }
        // The 14 results above and seven more: the name, the two int choices, the two liminare
        // values and the two lists.
        QCOMPARE(s.propertyTable().names().size(), 21);
        QCOMPARE(s.propertyTable().names().first(), QString("nomeStratigrafia"));
        QCOMPARE(s.propertyTable().names().last(), QString("Report"));
        // All properties share one event type, so a single listener hears every one of them.
        for (const QString& name : s.propertyTable().names())
            QCOMPARE(s.propertyTable().find(name)->changeEvent, PropertyChangeEvent::PROPERTY_CHANGE);
    }

    // Calling aggiornaDati on a new record announces no change and leaves the default in place.
    void updateDoesNothing()
    {
        auto s = Type_Stratigrafia::make();
        Recorder rec;
        s->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        s->aggiornaDati();
        QVERIFY(rec.notices.isEmpty());
        QCOMPARE(s->liminareInterno(), 0.13);
    }

    // Needs Dati untouched, so it has to run before the tests that set a project or a build-up.
    void sharedStateAtStart()
    {
        QVERIFY(Dati::elencoProvince() && Dati::elencoComuni());
        QCOMPARE(Dati::elencoProvince()->length(), 0);
        QCOMPARE(Dati::elencoComuni()->length(), 0);
        QVERIFY(Dati::elencoCategorie() && Dati::elencoMateriali());
        QVERIFY(!Dati::stratigrafiaInCorso());
        QCOMPARE(Dati::TIPIPARETI()->at(1).toString(), QString("Chiusura orizzontale: copertura"));
        QCOMPARE(Dati::AMBIENTICIRCOSTANTI()->at(2).toString(), QString("Interno"));
        QCOMPARE(Dati::TIPIPARETI()->length(), 3);
        QCOMPARE(Dati::AMBIENTICIRCOSTANTI()->at(0).toString(), QString("Esterno"));
    }

    void staticNotices()
    {
        QVERIFY(!Dati::progettoInCorso());
        Recorder rec;
        // Static properties have no object to listen on; their notices go through one dispatcher
        // for the whole class. It outlives the Recorder, which is why the listener is taken off
        // again at the end.
        Dati::staticEventDispatcher()->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        auto first = Type_PROGETTO::make();
        Dati::setProgettoInCorso(first);
        auto second = Type_PROGETTO::make();
        Dati::setProgettoInCorso(second);
        // The same project again: three writes, but two notices.
        Dati::setProgettoInCorso(second);
        QCOMPARE(rec.notices.size(), 2);
        QVERIFY(rec.notices[0].oldValue.isNull());
        QCOMPARE(rec.notices[0].newValue.asObject(), first.get());
        QCOMPARE(rec.notices[1].oldValue.asObject(), first.get());
        QCOMPARE(rec.notices[1].property, QString("progettoInCorso"));
        // The source of a static notice is the class, which is the case the Recorder reads with
        // getStatic.
        QCOMPARE(rec.notices[1].source.asClass(), Dati::classe());
        QCOMPARE(rec.notices[1].readInHandler.asObject(), second.get());

        rec.notices.clear();
        // A new list around the same items is still another object, so it is announced, whereas
        // setting the current list again is not.
        auto items = Dati::elencoComuni()->source();
        Dati::setElencoComuni(Dati::elencoComuni());
        QVERIFY(rec.notices.isEmpty());
        Dati::setElencoComuni(ArrayList::make(items));   // same items, new list
        QCOMPARE(rec.notices.size(), 1);
        QCOMPARE(rec.notices[0].property, QString("elencoComuni"));

        rec.notices.clear();
        auto s = Type_Stratigrafia::make();
        Dati::setStratigrafiaInCorso(s);
        Dati::setStratigrafiaInCorso(s);
        QCOMPARE(rec.notices.size(), 1);
        QCOMPARE(rec.notices[0].property, QString("stratigrafiaInCorso"));
        Dati::staticEventDispatcher()->removeEventListener(PropertyChangeEvent::PROPERTY_CHANGE, rec.listener);
        // Back to null, so that the test leaves no project or build-up behind in the shared state.
        Dati::setProgettoInCorso(nullptr);
        Dati::setStratigrafiaInCorso(nullptr);
    }

    void classOfSharedState()
    {
        const Class* k = Dati::classe();
        QCOMPARE(k->name(), QString("dati.Dati"));
        // This member is itself a callable and may be unset, so it is checked before it is called
        // on the next line.
        QVERIFY(k->staticEventDispatcher);
        QCOMPARE(k->staticEventDispatcher(), Dati::staticEventDispatcher());
        // Looks at the description that generic code would use: each of these static properties
        // must be marked bindable and name the event that announces it.
        for (const char* name : {"elencoProvince", "elencoComuni", "progettoInCorso", "stratigrafiaInCorso"}) {
            const Property* p = k->statics().find(name);
            QVERIFY2(p && p->bindable && p->changeEvent == PropertyChangeEvent::PROPERTY_CHANGE, name);
        }
        QVERIFY(!k->statics().find("TIPIPARETI")->bindable);
        QCOMPARE(k->getStatic("elencoProvince").asObject(), Dati::elencoProvince().get());
        auto p = Type_PROGETTO::make();
        QVERIFY(k->setStatic("progettoInCorso", Value(p)));
        QCOMPARE(Dati::progettoInCorso(), p);
        // A constant refuses the write by returning false. For progettoInCorso above, setStatic
        // returns true and the typed getter sees the new value.
        QVERIFY(!k->setStatic("TIPIPARETI", Value(Array::make())));
        Dati::setProgettoInCorso(nullptr);
    }
};

// Needs only a core application, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
