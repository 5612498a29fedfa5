/*
 * Holds the description of a build-up (name, wall type, surroundings, layers, surface terms) and
 * its result figures in one bindable object. Getters return the stored member, while setters hand
 * the property name, the member and the new value to assignProperty, so writing to a member
 * directly would bypass that step. The number fields get both accessors from one macro, which is
 * undefined again before the private part.
 */
#pragma once

#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"
#include "platform/events/Bindable.h"
#include "tipi/Campi.h"

namespace tipi {

// One layer build-up of a wall, roof or floor. The result fields keep the values the
// record is made with; nothing computes them.
class Type_Stratigrafia : public platform::BindableObject {
public:
    Type_Stratigrafia();
    // Creates the record under shared ownership: copies of the pointer refer to the same record,
    // so a change made through one is seen through the others.
    static std::shared_ptr<Type_Stratigrafia> make() { return std::make_shared<Type_Stratigrafia>(); }

    QString className() const override { return QStringLiteral("tipi.Type_Stratigrafia"); }
    static const platform::PropertyTable& staticProperties();
    // Lets code that holds just the base type reach this class's table; both functions return the
    // same static object.
    const platform::PropertyTable& propertyTable() const override { return staticProperties(); }

    void aggiornaDati() {}

// Writes the getter and setter of one double. TOLV_NUMERO(spessore, setSpessore) gives spessore(),
// which returns _spessore, and setSpessore(v), which passes the text "spessore" to assignProperty.
// The setter's name is a separate argument because the preprocessor cannot capitalise a letter.
#define TOLV_NUMERO(nome, Setter)                                                                                 \
    double nome() const { return _##nome; }                                                                      \
    void Setter(double v) { assignProperty(QStringLiteral(#nome), _##nome, v); }

    // The string is returned by reference and belongs to the record: copy it if it must survive
    // the next set or the record itself.
    const QString& nomeStratigrafia() const { return _nomeStratigrafia; }
    void setNomeStratigrafia(const QString& v)
    {
        assignProperty(QStringLiteral("nomeStratigrafia"), _nomeStratigrafia, v);
    }
    int tipoDiParete() const { return _tipoDiParete; }
    void setTipoDiParete(int v) { assignProperty(QStringLiteral("tipoDiParete"), _tipoDiParete, v); }
    // The build-up view uses this as an index into Dati's AMBIENTICIRCOSTANTI. There is no range
    // check here; the view shows no name for an index outside the list.
    int ambienteCircostante() const { return _ambienteCircostante; }
    void setAmbienteCircostante(int v)
    {
        assignProperty(QStringLiteral("ambienteCircostante"), _ambienteCircostante, v);
    }
    TOLV_NUMERO(trasmittanzaTermica, setTrasmittanzaTermica)
    const std::shared_ptr<platform::ArrayList>& elencoStrati() const { return _elencoStrati; }
    // Shares the caller's list instead of copying its items, so later changes to that list are
    // seen through this record.
    void setElencoStrati(const std::shared_ptr<platform::ArrayList>& v)
    {
        assignProperty(QStringLiteral("elencoStrati"), _elencoStrati, v);
    }
    TOLV_NUMERO(liminareEsterno, setLiminareEsterno)
    TOLV_NUMERO(liminareInterno, setLiminareInterno)
    TOLV_NUMERO(spessore, setSpessore)
    TOLV_NUMERO(spessoreEq, setSpessoreEq)
    TOLV_NUMERO(resistenzaTermica, setResistenzaTermica)
    TOLV_NUMERO(massaSuperficiale, setMassaSuperficiale)
    TOLV_NUMERO(AmmettenzaTerm_Esterna, setAmmettenzaTerm_Esterna)
    TOLV_NUMERO(AmmettenzaTerm_Interna, setAmmettenzaTerm_Interna)
    TOLV_NUMERO(VarTemp_Esterna, setVarTemp_Esterna)
    TOLV_NUMERO(VarTemp_Interna, setVarTemp_Interna)
    TOLV_NUMERO(SfasamentoTemporale, setSfasamentoTemporale)
    TOLV_NUMERO(CapAreica_Esterna, setCapAreica_Esterna)
    TOLV_NUMERO(CapAreica_Interna, setCapAreica_Interna)
    TOLV_NUMERO(FattDecremento, setFattDecremento)
    TOLV_NUMERO(TrasmittanzaTermicaPeriodica, setTrasmittanzaTermicaPeriodica)
    const std::shared_ptr<platform::ArrayCollection>& Report() const { return _Report; }
    void setReport(const std::shared_ptr<platform::ArrayCollection>& v)
    {
        assignProperty(QStringLiteral("Report"), _Report, v);
    }

#undef TOLV_NUMERO

private:
    QString _nomeStratigrafia;
    int _tipoDiParete = 0;
    int _ambienteCircostante = 0;
    // The macro finds these members by putting an underscore before the property name, so renaming
    // one means changing its TOLV_NUMERO line and its entry in the property table as well.
    double _trasmittanzaTermica = 0;
    std::shared_ptr<platform::ArrayList> _elencoStrati;
    double _liminareEsterno = 0;
    double _liminareInterno = 0;
    double _spessore = 0;
    double _spessoreEq = 0;
    double _resistenzaTermica = 0;
    double _massaSuperficiale = 0;
    double _AmmettenzaTerm_Esterna = 0;
    double _AmmettenzaTerm_Interna = 0;
    double _VarTemp_Esterna = 0;
    double _VarTemp_Interna = 0;
    double _SfasamentoTemporale = 0;
    double _CapAreica_Esterna = 0;
    double _CapAreica_Interna = 0;
    double _FattDecremento = 0;
    double _TrasmittanzaTermicaPeriodica = 0;
    std::shared_ptr<platform::ArrayCollection> _Report;
};

} // namespace tipi
