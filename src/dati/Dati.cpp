/*
 * Holds the application's shared data in one function-local object reached through static getters.
 * The setters go through a single template that ignores an unchanged value, stores a new one and
 * then dispatches a property-change event from a static dispatcher. The class object lists the
 * same accessors as static properties and points to that dispatcher, so code that works by
 * property name and code that calls the functions share one state.
 */
#include "dati/Dati.h"

#include "platform/events/Event.h"

namespace dati {

using platform::Array;
using platform::declareProperty;
using platform::ArrayList;
using platform::ChangeNotice;
using platform::Object;
using platform::PropType;
using platform::Value;

namespace {

// Initialised once, in this order, before the first use of the class.
struct Stato {
    // The four lists start empty but not null, while the current project and build-up are null
    // until a setter fills them.
    Dati::ListPtr elencoProvince = ArrayList::make();
    Dati::ListPtr elencoComuni = ArrayList::make();
    Dati::ListPtr elencoCategorie = ArrayList::make();
    Dati::ListPtr elencoMateriali = ArrayList::make();
    std::shared_ptr<tipi::Type_PROGETTO> progettoInCorso;
    std::shared_ptr<tipi::Type_Stratigrafia> stratigrafiaInCorso;
    QString avvisoServizio;
    // Positions are Esterno 0, Controterra 1, Interno 2. Anything that keeps a position instead of
    // the text depends on this order; the same goes for TIPIPARETI.
    std::shared_ptr<Array> AMBIENTICIRCOSTANTI =
        Array::make({QStringLiteral("Esterno"), QStringLiteral("Controterra"), QStringLiteral("Interno")});
    std::shared_ptr<Array> TIPIPARETI =
        Array::make({QStringLiteral("Parete verticale"), QStringLiteral("Chiusura orizzontale: copertura"),
                     QStringLiteral("Chiusura orizzontale: solaio")});
    platform::EventDispatcher staticBindingEventDispatcher;
};

// The object is created on the first call, so even another static initialiser can use it, whatever
// the order of the source files.
Stato& stato()
{
    static Stato s;
    return s;
}

template <class T>
void assegnaStatico(const QString& name, T& field, const T& value)
{
    // Shared pointers compare by address: a different list with equal items is announced, while
    // items changed inside the same list are not announced here. Texts compare by content: after
    // "A", setting "A" again ends here, and setting "B" sends an event carrying "A" and "B".
    if (field == value)
        return;
    // Taken before the overwrite, because the event carries both values.
    Value oldValue(field);
    field = value;
    platform::EventDispatcher* dispatcher = Dati::staticEventDispatcher();
    if (!dispatcher)
        return;
    auto ev = platform::PropertyChangeEvent::createUpdateEvent(Value(Dati::classe()), name, oldValue, Value(field));
    // The field already holds the new value, so a listener that calls the getter reads that one.
    dispatcher->dispatchEvent(*ev);
}

} // namespace

const Dati::ListPtr& Dati::elencoProvince() { return stato().elencoProvince; }
void Dati::setElencoProvince(const ListPtr& v) { assegnaStatico(QStringLiteral("elencoProvince"), stato().elencoProvince, v); }
const Dati::ListPtr& Dati::elencoComuni() { return stato().elencoComuni; }
void Dati::setElencoComuni(const ListPtr& v) { assegnaStatico(QStringLiteral("elencoComuni"), stato().elencoComuni, v); }
// This list and the next have no setter: the list object stays the same for the whole run, and
// only its contents can change.
const Dati::ListPtr& Dati::elencoCategorie() { return stato().elencoCategorie; }
const Dati::ListPtr& Dati::elencoMateriali() { return stato().elencoMateriali; }

const std::shared_ptr<tipi::Type_PROGETTO>& Dati::progettoInCorso() { return stato().progettoInCorso; }
void Dati::setProgettoInCorso(const std::shared_ptr<tipi::Type_PROGETTO>& v)
{
    assegnaStatico(QStringLiteral("progettoInCorso"), stato().progettoInCorso, v);
}

// The reference is to the live field: copy the pointer to keep hold of a record after another one
// is set.
const std::shared_ptr<tipi::Type_Stratigrafia>& Dati::stratigrafiaInCorso() { return stato().stratigrafiaInCorso; }
void Dati::setStratigrafiaInCorso(const std::shared_ptr<tipi::Type_Stratigrafia>& v)
{
    assegnaStatico(QStringLiteral("stratigrafiaInCorso"), stato().stratigrafiaInCorso, v);
}

const QString& Dati::avvisoServizio() { return stato().avvisoServizio; }
void Dati::setAvvisoServizio(const QString& v) { assegnaStatico(QStringLiteral("avvisoServizio"), stato().avvisoServizio, v); }

const std::shared_ptr<Array>& Dati::AMBIENTICIRCOSTANTI() { return stato().AMBIENTICIRCOSTANTI; }
const std::shared_ptr<Array>& Dati::TIPIPARETI() { return stato().TIPIPARETI; }

platform::EventDispatcher* Dati::staticEventDispatcher() { return &stato().staticBindingEventDispatcher; }

const platform::Class* Dati::classe()
{
    static const platform::Class* c = [] {
        auto* k = new platform::Class(QStringLiteral("dati.Dati"));
        auto& s = k->statics();
        // Statics belong to no instance: the object handed to their getters and setters is unused.
        const ChangeNotice changed = ChangeNotice::change();
        s.add(declareProperty<Object>(QStringLiteral("elencoProvince"), PropType::Object, &Dati::elencoProvince,
                                      &Dati::setElencoProvince, changed));
        s.add(declareProperty<Object>(QStringLiteral("elencoComuni"), PropType::Object, &Dati::elencoComuni,
                                      &Dati::setElencoComuni, changed));
        s.add(declareProperty<Object>(QStringLiteral("elencoCategorie"), PropType::Object, &Dati::elencoCategorie));
        s.add(declareProperty<Object>(QStringLiteral("elencoMateriali"), PropType::Object, &Dati::elencoMateriali));
        s.add(declareProperty<Object>(QStringLiteral("progettoInCorso"), PropType::Object, &Dati::progettoInCorso,
                                      &Dati::setProgettoInCorso, changed));
        s.add(declareProperty<Object>(QStringLiteral("stratigrafiaInCorso"), PropType::Object,
                                      &Dati::stratigrafiaInCorso, &Dati::setStratigrafiaInCorso, changed));
        // The setter is a lambda because setAvvisoServizio takes a QString and not a Value; it
        // still passes through the unchanged-value check.
        s.add(declareProperty<Object>(
            QStringLiteral("avvisoServizio"), PropType::String, &Dati::avvisoServizio,
            [](Object&, const Value& v) { Dati::setAvvisoServizio(v.toString()); }, changed));
        s.add(declareProperty<Object>(QStringLiteral("AMBIENTICIRCOSTANTI"), PropType::Array, &Dati::AMBIENTICIRCOSTANTI));
        s.add(declareProperty<Object>(QStringLiteral("TIPIPARETI"), PropType::Array, &Dati::TIPIPARETI));
        // Only the function is stored, so building the class object does not itself create the
        // shared state.
        k->staticEventDispatcher = [] { return Dati::staticEventDispatcher(); };
        return k;
    }();
    return c;
}

} // namespace dati
