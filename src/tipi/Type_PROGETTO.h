/*
 * Holds the state of one project as bindable properties: texts, chosen items, a climate record and
 * a list of build-ups. Each setter hands its field and property name to assignProperty(), so
 * writes should go through the setters and not reach the members directly. The climate record and
 * the list are shared objects, and changes made inside them do not pass through this class.
 */
#pragma once

#include "tipi/Type_CLIMA.h"
#include "tipi/Type_Stratigrafia.h"

#include "platform/collections/ArrayList.h"

namespace tipi {

// The record of the open project: its texts, the chosen province and municipality
// items, the municipality's climate record and the project's build-ups.
class Type_PROGETTO : public platform::BindableObject {
public:
    Type_PROGETTO();
    static std::shared_ptr<Type_PROGETTO> make() { return std::make_shared<Type_PROGETTO>(); }

    QString className() const override { return QStringLiteral("tipi.Type_PROGETTO"); }
    static const platform::PropertyTable& staticProperties();
    const platform::PropertyTable& propertyTable() const override { return staticProperties(); }

    const std::shared_ptr<Type_CLIMA>& datiGeoClimatici() const { return _datiGeoClimatici; }
    // Swaps the whole record and does not copy values from it. Code that kept the former pointer
    // goes on seeing the old record.
    void setDatiGeoClimatici(const std::shared_ptr<Type_CLIMA>& v)
    {
        assignProperty(QStringLiteral("datiGeoClimatici"), _datiGeoClimatici, v);
    }
    const QString& nomeProgetto() const { return _nomeProgetto; }
    void setNomeProgetto(const QString& v) { assignProperty(QStringLiteral("nomeProgetto"), _nomeProgetto, v); }
    const QString& nomeProgettista() const { return _nomeProgettista; }
    void setNomeProgettista(const QString& v)
    {
        assignProperty(QStringLiteral("nomeProgettista"), _nomeProgettista, v);
    }
    const QString& descrizioneProgetto() const { return _descrizioneProgetto; }
    void setDescrizioneProgetto(const QString& v)
    {
        assignProperty(QStringLiteral("descrizioneProgetto"), _descrizioneProgetto, v);
    }
    // The chosen items of the service's lists, by identity.
    const platform::Value& comune() const { return _comune; }
    // Choosing a municipality stores the item only; the climate record has to be updated
    // separately.
    void setComune(const platform::Value& v) { assignProperty(QStringLiteral("comune"), _comune, v); }
    const platform::Value& provincia() const { return _provincia; }
    void setProvincia(const platform::Value& v) { assignProperty(QStringLiteral("provincia"), _provincia, v); }
    const std::shared_ptr<platform::ArrayList>& stratigrafie() const { return _stratigrafie; }
    // Concerns replacement of the list. Adding or removing a build-up works on the ArrayList
    // itself and does not come through here.
    void setStratigrafie(const std::shared_ptr<platform::ArrayList>& v)
    {
        assignProperty(QStringLiteral("stratigrafie"), _stratigrafie, v);
    }

private:
    // Empty until the constructor body assigns it, as is _stratigrafie.
    std::shared_ptr<Type_CLIMA> _datiGeoClimatici;
    QString _nomeProgetto;
    QString _nomeProgettista;
    QString _descrizioneProgetto;
    platform::Value _comune;
    platform::Value _provincia;
    std::shared_ptr<platform::ArrayList> _stratigrafie;
};

} // namespace tipi
