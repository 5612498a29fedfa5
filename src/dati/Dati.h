#pragma once

#include "tipi/Type_PROGETTO.h"
#include "tipi/Type_Stratigrafia.h"

#include "platform/collections/ArrayList.h"
#include "platform/core/Class.h"
#include "platform/events/EventDispatcher.h"

namespace dati {

// The state the views and the service client share, as statics: the province and
// municipality lists, the open project, the build-up being elaborated and two fixed
// lists of texts. Every real change of a bindable static is announced on
// staticEventDispatcher(), with the class as the source, whether anyone listens or not.
class Dati {
public:
    Dati() = delete;

    using ListPtr = std::shared_ptr<platform::ArrayList>;

    static const ListPtr& elencoProvince();
    static void setElencoProvince(const ListPtr& v);
    static const ListPtr& elencoComuni();
    static void setElencoComuni(const ListPtr& v);
    static const ListPtr& elencoCategorie();
    static const ListPtr& elencoMateriali();
    static const std::shared_ptr<tipi::Type_PROGETTO>& progettoInCorso();
    static void setProgettoInCorso(const std::shared_ptr<tipi::Type_PROGETTO>& v);
    static const std::shared_ptr<tipi::Type_Stratigrafia>& stratigrafiaInCorso();
    static void setStratigrafiaInCorso(const std::shared_ptr<tipi::Type_Stratigrafia>& v);
    // What the designer is told of the climate-data service: one short line after a failed
    // request, empty again once a request succeeds.
    static const QString& avvisoServizio();
    static void setAvvisoServizio(const QString& v);

    // "Esterno", "Controterra", "Interno": the meaning of Type_Stratigrafia::ambienteCircostante.
    static const std::shared_ptr<platform::Array>& AMBIENTICIRCOSTANTI();
    // The wall kinds: the meaning of Type_Stratigrafia::tipoDiParete.
    static const std::shared_ptr<platform::Array>& TIPIPARETI();

    static platform::EventDispatcher* staticEventDispatcher();

    // The class "dati.Dati": its statics by name, and the dispatcher of their notices.
    static const platform::Class* classe();
};

} // namespace dati
