/*
 * Gives a new build-up record its starting values and publishes its fields by name in one property
 * table. The constructor goes through the public setters, so starting values take the same path as
 * later assignments. The table pairs each name with a getter and a setter from the header, and the
 * binding paths of the build-up view use these same names, so a renamed field has to change in all
 * three places.
 */
#include "tipi/Type_Stratigrafia.h"

namespace tipi {

using platform::PropertyTable;
using platform::PropType;

Type_Stratigrafia::Type_Stratigrafia()
{
    // nomeStratigrafia is the one field with no call here; it keeps the null QString it is
    // constructed with.
    setTipoDiParete(0);
    setAmbienteCircostante(0);
    setTrasmittanzaTermica(0);
    // A fresh list for each record. Without this call the pointer would stay null, because the
    // header gives it no initial value; Report needs its own call for the same reason.
    setElencoStrati(platform::ArrayList::make());
    // The two liminare values are the numbers that differ from the header's initialisers: a new
    // record holds 0.04 and 0.13, not 0.
    setLiminareEsterno(0.04);
    setLiminareInterno(0.13);
    setSpessore(0);
    setSpessoreEq(0);
    setResistenzaTermica(0);
    setMassaSuperficiale(0);
    setAmmettenzaTerm_Esterna(0);
    setAmmettenzaTerm_Interna(0);
    setVarTemp_Esterna(0);
    setVarTemp_Interna(0);
    setSfasamentoTemporale(0);
    setCapAreica_Esterna(0);
    setCapAreica_Interna(0);
    setFattDecremento(0);
    setTrasmittanzaTermicaPeriodica(0);
    setReport(platform::ArrayCollection::make());
}

const PropertyTable& Type_Stratigrafia::staticProperties()
{
    // The lambda runs on the first call and its result is kept for the rest of the program; C++
    // makes this initialisation safe across threads. The table is made without a base table,
    // unlike those of the views.
    static const PropertyTable table = [] {
        using T = Type_Stratigrafia;
        PropertyTable t;
        t.prop(QStringLiteral("nomeStratigrafia"), PropType::String, &T::nomeStratigrafia, &T::setNomeStratigrafia, true);
        t.prop(QStringLiteral("tipoDiParete"), PropType::Int, &T::tipoDiParete, &T::setTipoDiParete, true);
        t.prop(QStringLiteral("ambienteCircostante"), PropType::Int, &T::ambienteCircostante, &T::setAmbienteCircostante,
               true);
        t.prop(QStringLiteral("trasmittanzaTermica"), PropType::Number, &T::trasmittanzaTermica,
               &T::setTrasmittanzaTermica, true);
        t.prop(QStringLiteral("elencoStrati"), PropType::Object, &T::elencoStrati, &T::setElencoStrati, true);
        t.prop(QStringLiteral("liminareEsterno"), PropType::Number, &T::liminareEsterno, &T::setLiminareEsterno, true);
        t.prop(QStringLiteral("liminareInterno"), PropType::Number, &T::liminareInterno, &T::setLiminareInterno, true);
        t.prop(QStringLiteral("spessore"), PropType::Number, &T::spessore, &T::setSpessore, true);
        t.prop(QStringLiteral("spessoreEq"), PropType::Number, &T::spessoreEq, &T::setSpessoreEq, true);
        t.prop(QStringLiteral("resistenzaTermica"), PropType::Number, &T::resistenzaTermica, &T::setResistenzaTermica,
               true);
        t.prop(QStringLiteral("massaSuperficiale"), PropType::Number, &T::massaSuperficiale, &T::setMassaSuperficiale,
               true);
        // Capitals and underscores belong to these names: the setters pass the same spelling to
        // assignProperty, so it must not be tidied in one place alone.
        t.prop(QStringLiteral("AmmettenzaTerm_Esterna"), PropType::Number, &T::AmmettenzaTerm_Esterna,
               &T::setAmmettenzaTerm_Esterna, true);
        t.prop(QStringLiteral("AmmettenzaTerm_Interna"), PropType::Number, &T::AmmettenzaTerm_Interna,
               &T::setAmmettenzaTerm_Interna, true);
        t.prop(QStringLiteral("VarTemp_Esterna"), PropType::Number, &T::VarTemp_Esterna, &T::setVarTemp_Esterna, true);
        t.prop(QStringLiteral("VarTemp_Interna"), PropType::Number, &T::VarTemp_Interna, &T::setVarTemp_Interna, true);
        t.prop(QStringLiteral("SfasamentoTemporale"), PropType::Number, &T::SfasamentoTemporale,
               &T::setSfasamentoTemporale, true);
        t.prop(QStringLiteral("CapAreica_Esterna"), PropType::Number, &T::CapAreica_Esterna, &T::setCapAreica_Esterna,
               true);
        t.prop(QStringLiteral("CapAreica_Interna"), PropType::Number, &T::CapAreica_Interna, &T::setCapAreica_Interna,
               true);
        t.prop(QStringLiteral("FattDecremento"), PropType::Number, &T::FattDecremento, &T::setFattDecremento, true);
        t.prop(QStringLiteral("TrasmittanzaTermicaPeriodica"), PropType::Number, &T::TrasmittanzaTermicaPeriodica,
               &T::setTrasmittanzaTermicaPeriodica, true);
        t.prop(QStringLiteral("Report"), PropType::Object, &T::Report, &T::setReport, true);
        return t;
    }();
    return table;
}

} // namespace tipi
