// Arbitrary bytes as a reply of the climate-data service. Whatever they are, the shared
// state afterwards is either as it was or a valid applied reply; anything else aborts.

#include "dati/Dati.h"
#include "dati/IO.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/core/Trace.h"
#include "platform/net/JSON.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

using dati::Dati;
using dati::IO;

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Whether the bytes may hold a number beyond the double range, which reads as an infinity
// or zero here and which Qt refuses: a run of digits, with its fraction and exponent, whose
// decimal magnitude is 300 or more either way ("5555…5E55" with 285 digits overflows on a
// two-digit exponent). A margin below the true limits keeps the denormals out as well.
// One pass, so that long inputs stay cheap.
bool outOfDoubleRange(const QByteArray& bytes)
{
    const qsizetype n = bytes.size();
    auto digit = [&](qsizetype i) { return i < n && bytes[i] >= '0' && bytes[i] <= '9'; };
    constexpr qint64 kLimit = 300;
    constexpr qint64 kCap = 10'000'000;   // keeps the sums from overflowing
    qsizetype i = 0;
    while (i < n) {
        if (!digit(i) && !(bytes[i] == '.' && digit(i + 1))) {
            ++i;
            continue;
        }
        // The power of ten of the first significant digit; none while all digits are zero.
        std::optional<qint64> magnitude;
        qint64 integerDigits = 0;
        for (; digit(i); ++i) {
            if (magnitude || bytes[i] != '0')
                integerDigits = std::min(integerDigits + 1, kCap);
            if (!magnitude && bytes[i] != '0')
                magnitude = 0;
        }
        if (magnitude)
            magnitude = integerDigits - 1;
        if (i < n && bytes[i] == '.') {
            qint64 place = 0;
            for (++i; digit(i); ++i) {
                place = std::min(place + 1, kCap);
                if (!magnitude && bytes[i] != '0')
                    magnitude = -place;
            }
        }
        qint64 exponent = 0;
        if (i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
            qsizetype j = i + 1;
            const bool negative = j < n && bytes[j] == '-';
            if (j < n && (bytes[j] == '+' || bytes[j] == '-'))
                ++j;
            for (; digit(j); ++j)
                exponent = std::min(exponent * 10 + (bytes[j] - '0'), kCap);
            if (negative)
                exponent = -exponent;
            i = j;
        }
        if (magnitude && std::abs(*magnitude + exponent) >= kLimit)
            return true;
    }
    return false;
}

// The same bytes by Qt's reader: -1 unless an array, else its length. Qt's reader is the
// more lenient (raw control characters, unknown escapes, "1." and ".5" pass), so only what
// we accept is compared: Qt must read the same array. Bytes outside ASCII are left out
// (the readers treat broken UTF-8 differently), and so are numbers beyond the double range.
qsizetype qtArrayLength(const QByteArray& bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return -2;
    if (outOfDoubleRange(bytes))
        return -2;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return -1;
    return doc.array().size();
}

[[maybe_unused]] void checkList(IO::Esito esito, const std::shared_ptr<platform::ArrayList>& before,
               const std::shared_ptr<platform::ArrayList>& after, const QByteArray& bytes)
{
    if (esito == IO::Esito::NonJSON) {
        check(after == before, "list changed by a reply that is not JSON");
        return;
    }
    check(esito == IO::Esito::Applicata, "list reply neither applied nor refused");
    check(after && after != before, "list reply applied without a new list");
    bool ok = false;
    const platform::Value parsed = platform::JSON::parse(bytes, &ok);
    check(ok, "applied reply does not parse");
    const auto array = parsed.asSharedOf<platform::Array>();
    check(after->length() == (array ? array->length() : 0), "list length differs from the reply");
    if (array) {
        const qsizetype qt = qtArrayLength(bytes);
        check(qt == -2 || qt == after->length(), "Qt reads the array differently");
    }
}

[[maybe_unused]] bool freshRecord(const tipi::Type_CLIMA& c)
{
    return c.zona() == QLatin1String("-") && std::isnan(c.gradi()) && std::isnan(c.gradiente()) &&
           std::isnan(c.latitudine()) && c.comune.isNull() && c.id == 0 && !c.TemperatureMedie &&
           !c.TemperatureMinime && !c.Tint && !c.Pve && !c.n && !c.URe;
}

[[maybe_unused]] bool twelve(const std::shared_ptr<platform::Array>& a)
{
    return a && a->length() == 12;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::TraceCapture quiet;
#if defined(FUZZ_PROVINCES)
    const auto before = Dati::elencoProvince();
    const IO::Esito esito = IO::applicaProvince(bytes);
    checkList(esito, before, Dati::elencoProvince(), bytes);
    check(quiet.lines().isEmpty(), "province reply wrote a trace line");
#elif defined(FUZZ_COMUNI)
    const auto before = Dati::elencoComuni();
    const IO::Esito esito = IO::applicaComuni(bytes);
    checkList(esito, before, Dati::elencoComuni(), bytes);
    if (esito == IO::Esito::NonJSON)
        check(quiet.lines().isEmpty(), "trace line for a reply that is not JSON");
    else
        check(quiet.lines() == QStringList{QString::number(Dati::elencoComuni()->length())},
              "trace line is not the number of municipalities");
#elif defined(FUZZ_DATICOMUNE)
    auto progetto = tipi::Type_PROGETTO::make();
    Dati::setProgettoInCorso(progetto);
    const auto before = progetto->datiGeoClimatici();
    const IO::Esito esito = IO::applicaDatiComune(bytes);
    const auto after = progetto->datiGeoClimatici();
    check(after != nullptr, "project without a climate record");
    switch (esito) {
    case IO::Esito::NonJSON:
        check(after == before, "climate record changed by a reply that is not JSON");
        break;
    case IO::Esito::Respinta:
        check(after != before && freshRecord(*after), "refused reply left something in the project");
        break;
    case IO::Esito::Applicata:
        check(after != before, "applied reply without a new record");
        check(twelve(after->TemperatureMedie) && twelve(after->TemperatureMinime) && twelve(after->Tint) &&
                  twelve(after->n) && twelve(after->URe) && after->Pve,
              "applied reply without its monthly lists");
        check(after->vent == after->NATURALE && after->Classe_Umidita == 6 && after->UR_interna == 0.65,
              "applied reply without the calculation defaults");
        break;
    case IO::Esito::NessunProgetto:
        check(false, "a current project was ignored");
        break;
    }
    Dati::setProgettoInCorso(nullptr);
#endif
    return 0;
}
