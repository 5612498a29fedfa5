/*
 * Sets the starting state of a project record and publishes its properties by name. The table
 * binds each name to the getter and setter, so access by name and direct calls share one path.
 */
#include "tipi/Type_PROGETTO.h"

namespace tipi {

using platform::PropertyTable;
using platform::PropType;

Type_PROGETTO::Type_PROGETTO()
    : _nomeProgetto(QStringLiteral("")),
      _nomeProgettista(QStringLiteral("")),
      _descrizioneProgetto(QStringLiteral("")),
      _comune(nullptr),
      _provincia(nullptr)
{
    // Gives each project its own climate record and list, so both can be used at once. Going
    // through the setters treats these first values like any later assignment.
    setDatiGeoClimatici(Type_CLIMA::make());
    setStratigrafie(platform::ArrayList::make());
}

const PropertyTable& Type_PROGETTO::staticProperties()
{
    static const PropertyTable table = [] {
        using T = Type_PROGETTO;
        PropertyTable t;
        t.prop(QStringLiteral("datiGeoClimatici"), PropType::Object, &T::datiGeoClimatici, &T::setDatiGeoClimatici, true);
        t.prop(QStringLiteral("nomeProgetto"), PropType::String, &T::nomeProgetto, &T::setNomeProgetto, true);
        t.prop(QStringLiteral("nomeProgettista"), PropType::String, &T::nomeProgettista, &T::setNomeProgettista, true);
        t.prop(QStringLiteral("descrizioneProgetto"), PropType::String, &T::descrizioneProgetto,
               &T::setDescrizioneProgetto, true);
        // Typed Any because the chosen item is held as a generic Value.
        t.prop(QStringLiteral("comune"), PropType::Any, &T::comune, &T::setComune, true);
        t.prop(QStringLiteral("provincia"), PropType::Any, &T::provincia, &T::setProvincia, true);
        t.prop(QStringLiteral("stratigrafie"), PropType::Object, &T::stratigrafie, &T::setStratigrafie, true);
        return t;
    }();
    return table;
}

} // namespace tipi
