/*
 * Turns the climate values delivered for a municipality into twelve-month lists of outdoor and
 * indoor temperature, vapour pressure, air changes and relative humidity. The text lists are first
 * split into numbers by setTempmedia() and setPressmedia(); inizializza() then runs the
 * calculations in the order their inputs require. The mean temperatures are the shared base:
 * indoor temperature, natural ventilation and humidity read them. An absent list raises
 * ErroreClima, whereas a list that is too short gives NaN for its missing months.
 */
#include "tipi/Type_CLIMA.h"

#include "tipi/Campi.h"

#include "platform/net/FastDecimal.h"

#include <cmath>
#include <limits>

namespace tipi {

using platform::Array;
using platform::declareProperty;
using platform::PropertyTable;
using platform::PropType;
using platform::Value;

namespace {
// Marks a number not yet delivered. It carries through arithmetic, so a result built on a missing
// input is NaN and not a plausible wrong figure.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A computed list holds one value per month; its storage, to be filled in place.
Value* mesi(const Type_CLIMA::ArrayPtr& list)
{
    // The returned pointer is valid only while the list is not resized, so callers fill the twelve
    // slots before anything else touches it.
    list->items.resize(12);
    return list->items.data();
}

// Element `mese` as a number; past the end of the list, NaN.
double elemento(const Type_CLIMA::ArrayPtr& list, int mese)
{
    const platform::ValueList& items = list->items;
    // A list of ten values gives NaN for months 10 and 11. Only the upper end is checked, so the
    // month must not be negative.
    return mese < items.size() ? items.at(mese).toNumber() : kNaN;
}
} // namespace

Type_CLIMA::Type_CLIMA()
    : ProdVapore(kNaN),
      VolumeUtile(kNaN),
      _zona(QStringLiteral("-")),
      _gradi(kNaN),
      _altitudinecomune(kNaN),
      _altitudineprovincia(kNaN),
      _gradiente(kNaN),
      _latitudine(kNaN),
      _longitudine(kNaN)
{
    // Assigned in the body because vent is declared before NATURALE: in the initialiser list it
    // would be initialised first and would read a string not yet constructed.
    vent = NATURALE;
    Classe_Umidita = 6;
    UR_interna = 0.65;
}

const PropertyTable& Type_CLIMA::staticProperties()
{
    // Built once, on the first call, and then shared by all records.
    static const PropertyTable table = [] {
        using T = Type_CLIMA;
        PropertyTable t;
        aggiungiCampo<T, &T::id>(t, QStringLiteral("id"), PropType::Int);
        aggiungiCampo<T, &T::comune>(t, QStringLiteral("comune"), PropType::String);
        aggiungiCampo<T, &T::provincia>(t, QStringLiteral("provincia"), PropType::String);
        aggiungiCampo<T, &T::targa>(t, QStringLiteral("targa"), PropType::String);
        aggiungiCampo<T, &T::area>(t, QStringLiteral("area"), PropType::String);
        // Registered through getter and setter, so a write by name takes the same assignProperty()
        // path as a direct call. The plain fields around these entries are written straight into
        // the member.
        t.prop(QStringLiteral("zona"), PropType::String, &T::zona, &T::setZona, true);
        t.prop(QStringLiteral("gradi"), PropType::Number, &T::gradi, &T::setGradi, true);
        t.prop(QStringLiteral("altitudinecomune"), PropType::Number, &T::altitudinecomune, &T::setAltitudinecomune,
               true);
        t.prop(QStringLiteral("altitudineprovincia"), PropType::Number, &T::altitudineprovincia,
               &T::setAltitudineprovincia, true);
        t.prop(QStringLiteral("gradiente"), PropType::Number, &T::gradiente, &T::setGradiente, true);
        t.prop(QStringLiteral("latitudine"), PropType::Number, &T::latitudine, &T::setLatitudine, true);
        t.prop(QStringLiteral("longitudine"), PropType::Number, &T::longitudine, &T::setLongitudine, true);
        aggiungiCampo<T, &T::ttperiodica>(t, QStringLiteral("ttperiodica"), PropType::Boolean);
        aggiungiCampo<T, &T::TemperatureMedie>(t, QStringLiteral("TemperatureMedie"), PropType::Array);
        aggiungiCampo<T, &T::TemperatureMinime>(t, QStringLiteral("TemperatureMinime"), PropType::Array);
        aggiungiCampo<T, &T::Tint>(t, QStringLiteral("Tint"), PropType::Array);
        aggiungiCampo<T, &T::Pve>(t, QStringLiteral("Pve"), PropType::Array);
        aggiungiCampo<T, &T::n>(t, QStringLiteral("n"), PropType::Array);
        aggiungiCampo<T, &T::vent>(t, QStringLiteral("vent"), PropType::String);
        aggiungiCampo<T, &T::URe>(t, QStringLiteral("URe"), PropType::Array);
        // The property name carries an accent that the C++ member lacks; access by name must use
        // the accented form.
        aggiungiCampo<T, &T::Classe_Umidita>(t, QStringLiteral("Classe_Umidità"), PropType::Int);
        aggiungiCampo<T, &T::UR_interna>(t, QStringLiteral("UR_interna"), PropType::Number);
        aggiungiCampo<T, &T::ProdVapore>(t, QStringLiteral("ProdVapore"), PropType::Number);
        aggiungiCampo<T, &T::VolumeUtile>(t, QStringLiteral("VolumeUtile"), PropType::Number);
        aggiungiCostante<T, &T::NATURALE>(t, QStringLiteral("NATURALE"), PropType::String);
        aggiungiCostante<T, &T::MECCANICA>(t, QStringLiteral("MECCANICA"), PropType::String);
        // No getter is given, so the list can be written by name but not read back. The value
        // arrives as text although it is stored as an array.
        t.add(declareProperty<T>(QStringLiteral("tempmedia"), PropType::String, nullptr, &T::setTempmedia));
        t.add(declareProperty<T>(QStringLiteral("pressmedia"), PropType::String, nullptr, &T::setPressmedia));
        return t;
    }();
    return table;
}

Type_CLIMA::ArrayPtr Type_CLIMA::splitMonthly(const QString& text)
{
    if (text.isNull())
        throw ErroreClima("monthly list is null");
    // Without the first "[" and the first "]", split at every comma; each piece is kept
    // as the number the text-to-number rule gives for it.
    QString pezzi = text;
    if (const qsizetype open = pezzi.indexOf(QLatin1Char('[')); open >= 0)
        pezzi.remove(open, 1);
    if (const qsizetype close = pezzi.indexOf(QLatin1Char(']')); close >= 0)
        pezzi.remove(close, 1);
    auto list = Array::make();
    list->items.reserve(12);
    // The pieces are views into pezzi, which must not change during the loop. Empty pieces are
    // kept, so "8,,3" still has 3 in third place and later months do not shift.
    for (const QStringView pezzo : QStringView(pezzi).tokenize(u',')) {
        // The plain decimals the service sends (" 12.4") are read directly; anything else
        // by the rule.
        const char16_t* inizio = pezzo.utf16();
        const char16_t* fine = inizio + pezzo.size();
        // Both loops stop when the ends meet, so a blank piece becomes an empty range.
        while (inizio < fine && (*inizio == u' ' || *inizio == u'\t'))
            ++inizio;
        while (fine > inizio && (fine[-1] == u' ' || fine[-1] == u'\t'))
            --fine;
        const std::optional<double> semplice = platform::fastDecimal(inizio, fine);
        // The fallback gets the untrimmed piece, leaving the treatment of blanks to the general
        // rule.
        list->items.append(Value(semplice ? *semplice : platform::stringToNumber(pezzo.toString())));
    }
    return list;
}

void Type_CLIMA::setPressmedia(const QString& text)
{
    // Stores a new list without recalculating: Pve keeps pointing to the former one until
    // calcola_Pve() runs again.
    _pressmedia = splitMonthly(text);
}

void Type_CLIMA::setTempmedia(const QString& text)
{
    _tempmedia = splitMonthly(text);
}

void Type_CLIMA::inizializza()
{
    // Every run restores these three defaults. To use another ventilation mode, set vent
    // afterwards and call calcola_n() again.
    vent = NATURALE;
    Classe_Umidita = 6;
    UR_interna = 0.65;
    // Must come first, because calcola_Tint(), calcola_n() and calcola_URe() read
    // TemperatureMedie. Likewise calcola_Pve() has to precede calcola_URe().
    calcola_Temperature(_tempmedia, altitudinecomune(), altitudineprovincia(), latitudine(), gradiente());
    calcola_Pve(_pressmedia);
    calcola_Tint(zona());
    calcola_n();
    calcola_URe();
}

void Type_CLIMA::calcola_Temperature(const ArrayPtr& TmediaGiornalieraAnno, double altitudineComune,
                                     double altitudineProvincia, double latitudine, double gradiente)
{
    // Both lists are replaced before the input is checked, so after a failure the earlier results
    // are gone.
    TemperatureMedie = Array::make();
    TemperatureMinime = Array::make();
    if (!TmediaGiornalieraAnno)
        throw ErroreClima("no monthly mean temperatures");
    Value* medie = mesi(TemperatureMedie);
    Value* minime = mesi(TemperatureMinime);
    for (int mese = 0; mese < 12; ++mese) {
        const double t = elemento(TmediaGiornalieraAnno, mese);
        // The gradient is the height difference that costs one degree. With the municipality at
        // 500, the province at 300 and a gradient of 200, d is 1 and a mean of 10 becomes 9.
        const double d = (altitudineComune - altitudineProvincia) / gradiente;
        medie[mese] = Value(t - d);
        // The minimum lies 5 degrees below the mean at latitude 37, plus 0.2 for each degree
        // further north. At latitude 42 the drop is 6, so a mean of 10 with d = 1 gives 3.
        const double m = t - (5 + 0.2 * (latitudine - 37));
        minime[mese] = Value(m - d);
    }
}

void Type_CLIMA::calcola_Pve(const ArrayPtr& PmediaGiornalieraAnno)
{
    // Shares the list instead of copying it, so editing Pve also edits the delivered pressures. A
    // null is accepted here and refused in calcola_URe().
    Pve = PmediaGiornalieraAnno;
}

void Type_CLIMA::calcola_URe()
{
    URe = Array::make();
    if (!TemperatureMedie || !Pve)
        throw ErroreClima("no temperatures or vapour pressures");
    Value* ure = mesi(URe);
    for (int mese = 0; mese < 12; ++mese) {
        const double T = elemento(TemperatureMedie, mese);
        double p;
        // Saturation vapour pressure in pascals, with one set of constants above freezing and
        // another at or below it. Both give 610.5 at 0 degrees, so the curve has no step there; at
        // 20 degrees p is about 2337.
        if (T > 0)
            p = 610.5 * std::exp(17.269 * (T / (T + 237.3)));
        else
            p = 610.5 * std::exp(21.875 * (T / (T + 265.5)));
        // A fraction, not a percentage: a vapour pressure of 1168.5 at 20 degrees gives about 0.5.
        // The delivered pressures must be in pascals too.
        ure[mese] = Value(elemento(Pve, mese) / p);
    }
}

void Type_CLIMA::calcola_Tint(const QString& ZonaClimatica)
{
    Tint = Array::make();
    if (!TemperatureMedie)
        throw ErroreClima("no temperatures");
    // Heating months by zone. "C" runs November to March: its legal season is
    // 15 November to 31 March, and a season's first month counts, a final half month not.
    int Minimo = 0;
    int Massimo = 0;
    if (ZonaClimatica == QLatin1String("A")) {
        // Indices count from October, so 2 to 4 means December to February. Both bounds are
        // inclusive.
        Minimo = 2;
        Massimo = 4;
    } else if (ZonaClimatica == QLatin1String("B")) {
        Minimo = 2;
        Massimo = 5;
    } else if (ZonaClimatica == QLatin1String("C")) {
        Minimo = 1;
        Massimo = 5;
    } else if (ZonaClimatica == QLatin1String("D")) {
        Minimo = 1;
        Massimo = 5;
    } else if (ZonaClimatica == QLatin1String("E")) {
        Minimo = 0;
        Massimo = 5;
    } else if (ZonaClimatica == QLatin1String("F")) {
        // The longest season, October to April.
        Minimo = 0;
        Massimo = 6;
    }
    Value* tint = mesi(Tint);
    for (int mese = 0; mese < 12; ++mese) {
        // Heating months are fixed at 20 degrees. In the others the indoor value follows the
        // outdoor mean but not below 18: 15 gives 18 and 24 gives 24. A NaN mean fails the
        // comparison and also gives 18.
        const double Te = elemento(TemperatureMedie, mese);
        if (Minimo <= mese && mese <= Massimo)
            tint[mese] = Value(20.0);
        else if (Te >= 18)
            tint[mese] = Value(Te);
        else
            tint[mese] = Value(18.0);
    }
}

void Type_CLIMA::calcola_n()
{
    n = Array::make();
    const bool naturale = vent == NATURALE && !vent.isNull();
    // Temperatures are required only for natural ventilation; any other mode uses a constant rate.
    if (naturale && !TemperatureMedie)
        throw ErroreClima("no temperatures");
    Value* ricambi = mesi(n);
    for (int mese = 0; mese < 12; ++mese) {
        // The natural rate grows with the outdoor mean: 10 degrees gives 0.2 + 0.4 = 0.6 air
        // changes.
        if (naturale)
            ricambi[mese] = Value(0.2 + 0.04 * elemento(TemperatureMedie, mese));
        else
            ricambi[mese] = Value(1.0);
    }
}

} // namespace tipi
