#include "tipi/Type_CLIMA.h"

#include "tipi/Campi.h"

#include "platform/net/FastDecimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tipi {

using platform::Array;
using platform::Property;
using platform::PropertyTable;
using platform::PropType;
using platform::Value;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A computed list holds one value per month; its storage, to be filled in place.
Value* mesi(const Type_CLIMA::ArrayPtr& list)
{
    list->items.resize(12);
    return list->items.data();
}

// Element `mese` as a number; past the end of the list, NaN.
double elemento(const Type_CLIMA::ArrayPtr& list, int mese)
{
    const platform::ValueList& items = list->items;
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
    vent = NATURALE;
    Classe_Umidita = 6;
    UR_interna = 0.65;
}

const PropertyTable& Type_CLIMA::propertyTable() const
{
    static const PropertyTable table = [] {
        using T = Type_CLIMA;
        PropertyTable t;
        aggiungiCampo<T, &T::id>(t, QStringLiteral("id"), PropType::Int);
        aggiungiCampo<T, &T::comune>(t, QStringLiteral("comune"), PropType::String);
        aggiungiCampo<T, &T::provincia>(t, QStringLiteral("provincia"), PropType::String);
        aggiungiCampo<T, &T::targa>(t, QStringLiteral("targa"), PropType::String);
        aggiungiCampo<T, &T::area>(t, QStringLiteral("area"), PropType::String);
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
        aggiungiCampo<T, &T::Classe_Umidita>(t, QStringLiteral("Classe_Umidità"), PropType::Int);
        aggiungiCampo<T, &T::UR_interna>(t, QStringLiteral("UR_interna"), PropType::Number);
        aggiungiCampo<T, &T::ProdVapore>(t, QStringLiteral("ProdVapore"), PropType::Number);
        aggiungiCampo<T, &T::VolumeUtile>(t, QStringLiteral("VolumeUtile"), PropType::Number);
        aggiungiCostante<T, &T::NATURALE>(t, QStringLiteral("NATURALE"), PropType::String);
        aggiungiCostante<T, &T::MECCANICA>(t, QStringLiteral("MECCANICA"), PropType::String);
        Property temp;
        temp.name = QStringLiteral("tempmedia");
        temp.type = PropType::String;
        temp.setter = [](platform::Object& o, const Value& v) {
            static_cast<T&>(o).setTempmedia(v.toStringOrNull());
        };
        t.add(std::move(temp));
        Property press;
        press.name = QStringLiteral("pressmedia");
        press.type = PropType::String;
        press.setter = [](platform::Object& o, const Value& v) {
            static_cast<T&>(o).setPressmedia(v.toStringOrNull());
        };
        t.add(std::move(press));
        return t;
    }();
    return table;
}

namespace {

// The text-to-number rule, with a short path for the plain decimals the service sends.
// Anything else (other blanks, signs, hexadecimal, Infinity, out of range) takes the rule.
double testoInNumero(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t'))
        ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    if (b < e) {
        const char16_t* text = reinterpret_cast<const char16_t*>(s.utf16());
        if (auto fast = platform::fastDecimal(text + b, text + e))
            return *fast;
    }
    if (b < e && e - b < 40 && s[b] != u'+') {
        char buf[40];
        qsizetype k = 0;
        for (qsizetype i = b; i < e; ++i) {
            const char16_t c = s[i].unicode();
            if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
                return platform::stringToNumber(s.toString());
            buf[k++] = char(c);
        }
        double v = 0;
        auto [end, ec] = std::from_chars(buf, buf + k, v);
        if (ec == std::errc() && end == buf + k)
            return v;
    }
    return platform::stringToNumber(s.toString());
}

} // namespace

namespace {

// A plain decimal piece ("17.0", " -3.5 "): blanks, an optional minus, at most 15
// significant digits and an optional fraction, read exactly in one pass. False for
// anything else, which the text-to-number rule then reads.
bool leggiDecimale(const char16_t* p, const char16_t* e, double& out)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    while (p < e && (*p == u' ' || *p == u'\t'))
        ++p;
    while (e > p && (e[-1] == u' ' || e[-1] == u'\t'))
        --e;
    if (p == e) {
        out = 0;   // empty or blank
        return true;
    }
    const bool negative = *p == u'-';
    if (negative)
        ++p;
    quint64 mantissa = 0;
    int digits = 0;
    int fraction = 0;
    bool any = false;
    auto digit = [&](char16_t c) {
        any = true;
        if (mantissa != 0 || c != u'0') {
            ++digits;
            mantissa = mantissa * 10 + quint64(c - u'0');
        }
    };
    for (; p < e && *p >= u'0' && *p <= u'9'; ++p)
        digit(*p);
    if (p < e && *p == u'.') {
        for (++p; p < e && *p >= u'0' && *p <= u'9'; ++p) {
            digit(*p);
            ++fraction;
        }
    }
    if (p != e || !any || digits > 15 || fraction > 22)
        return false;
    out = double(mantissa) / kPow10[fraction];
    if (negative)
        out = -out;
    return true;
}

} // namespace

Type_CLIMA::ArrayPtr Type_CLIMA::splitMonthly(const QString& text)
{
    if (text.isNull())
        throw ErroreClima("monthly list is null");
    // Without the first "[" and the first "]", split at every comma; each piece is kept
    // as the number the text-to-number rule gives for it.
    const qsizetype open = text.indexOf(QLatin1Char('['));
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();

    auto list = Array::make();
    list->items.reserve(12);
    qsizetype from = 0;
    for (;;) {
        qsizetype to = text.indexOf(QLatin1Char(','), from);
        if (to < 0)
            to = size;
        qsizetype b = from, e = to;
        // A bracket at either end of the piece is simply left out.
        if (b < e && (b == open || b == close))
            ++b;
        if (b < e && (b == open || b == close))
            ++b;
        if (b < e && (e - 1 == open || e - 1 == close))
            --e;
        if (b < e && (e - 1 == open || e - 1 == close))
            --e;
        const bool cut = (open >= b && open < e) || (close >= b && close < e);
        double value;
        if (cut || !leggiDecimale(chars + b, chars + e, value)) {
            QString piece;
            for (qsizetype k = from; k < to; ++k)
                if (k != open && k != close)
                    piece.append(QChar(chars[k]));
            value = testoInNumero(piece);
        }
        list->items.append(Value(value));
        if (to == size)
            break;
        from = to + 1;
    }
    return list;
}

void Type_CLIMA::setPressmedia(const QString& text)
{
    _pressmedia = splitMonthly(text);
}

void Type_CLIMA::setTempmedia(const QString& text)
{
    _tempmedia = splitMonthly(text);
}

void Type_CLIMA::inizializza()
{
    vent = NATURALE;
    Classe_Umidita = 6;
    UR_interna = 0.65;
    calcola_Temperature(_tempmedia, altitudinecomune(), altitudineprovincia(), latitudine(), gradiente());
    calcola_Pve(_pressmedia);
    calcola_Tint(zona());
    calcola_n();
    calcola_URe();
}

void Type_CLIMA::calcola_Temperature(const ArrayPtr& TmediaGiornalieraAnno, double altitudineComune,
                                     double altitudineProvincia, double latitudine, double gradiente)
{
    TemperatureMedie = Array::make();
    TemperatureMinime = Array::make();
    if (!TmediaGiornalieraAnno)
        throw ErroreClima("no monthly mean temperatures");
    Value* medie = mesi(TemperatureMedie);
    Value* minime = mesi(TemperatureMinime);
    for (int mese = 0; mese < 12; ++mese) {
        const double t = elemento(TmediaGiornalieraAnno, mese);
        const double d = (altitudineComune - altitudineProvincia) / gradiente;
        medie[mese] = Value(t - d);
        const double m = t - (5 + 0.2 * (latitudine - 37));
        minime[mese] = Value(m - d);
    }
}

void Type_CLIMA::calcola_Pve(const ArrayPtr& PmediaGiornalieraAnno)
{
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
        if (T > 0)
            p = 610.5 * std::exp(17.269 * (T / (T + 237.3)));
        else
            p = 610.5 * std::exp(21.875 * (T / (T + 265.5)));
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
        Minimo = 0;
        Massimo = 6;
    }
    Value* tint = mesi(Tint);
    for (int mese = 0; mese < 12; ++mese) {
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
    if (naturale && !TemperatureMedie)
        throw ErroreClima("no temperatures");
    Value* ricambi = mesi(n);
    for (int mese = 0; mese < 12; ++mese) {
        if (naturale)
            ricambi[mese] = Value(0.2 + 0.04 * elemento(TemperatureMedie, mese));
        else
            ricambi[mese] = Value(1.0);
    }
}

} // namespace tipi
