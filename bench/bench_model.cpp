// Applying the service's replies against parsing the same bytes with QJsonDocument alone,
// a reply object full of repeated keys against QJsonDocument on the same bytes, and a
// bindable setter without listeners against a plain field store.

#include "dati/Dati.h"
#include "dati/IO.h"
#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/core/Trace.h"
#include "platform/net/JSON.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QString sharedData()
{
    const QByteArray env = qgetenv("TOLV_SHARED_DATA");
    return env.isEmpty() ? QStringLiteral(TOLV_SHARED_DATA) : QString::fromLocal8Bit(env);
}

// A municipality-list reply as the service writes it: [{"comune": NAME}, ...], from the
// DPR table (the rows of one province, or the first `count` rows of the whole table).
QByteArray comuniReply(const QString& targa, int count)
{
    QFile f(sharedData() + QStringLiteral("/dpr412-comuni.csv"));
    QStringList names;
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size() && names.size() < count; ++i) {
            const QString line = QString::fromUtf8(lines[i]).trimmed();
            const QStringList cols = line.split(QLatin1Char(','));
            if (cols.size() < 5)
                continue;
            if (targa.isEmpty() || cols[0] == targa)
                names << cols.mid(4).join(QLatin1Char(','));
        }
    }
    // Without the table, the same shape with made-up names.
    for (int i = int(names.size()); i < count && (targa.isEmpty() || names.isEmpty()); ++i)
        names << QStringLiteral("COMUNE DI PROVA %1").arg(i);
    QJsonArray array;
    for (const QString& n : names)
        array.append(QJsonObject{{QStringLiteral("comune"), n}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// One municipality-data reply of the service's shape (Roma Ciampino's figures).
const QByteArray kDatiComune =
    R"([{"id":1,"comune":"CIAMPINO","provincia":"Roma","targa":"RM","zona":"D","gradi":1582,)"
    R"("altitudinecomune":124,"altitudineprovincia":129,"gradiente":147,"latitudine":41.8,"longitudine":12.55,)"
    R"("tempmedia":"[17.0, 12.4, 8.5, 7.5, 8.2, 10.9, 13.8, 18.3, 22.4, 25.3, 25.4, 21.1]",)"
    R"("pressmedia":"[1433.1, 1121.1, 856.4, 785.5, 792.8, 930.8, 1093.9, 1396.0, 1726.5, 1945.5, 1959.6, 1672.5]"}])";

const QByteArray& torino()
{
    static const QByteArray b = comuniReply(QStringLiteral("TO"), 315);
    return b;
}
const QByteArray& fiveThousand()
{
    static const QByteArray b = comuniReply(QString(), 5000);
    return b;
}

void applyComuni(benchmark::State& state, const QByteArray& bytes)
{
    platform::TraceCapture quiet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dati::IO::applicaComuni(bytes));
        quiet.clear();
    }
    if (dati::Dati::elencoComuni()->length() == 0)
        state.SkipWithError("reply not applied");
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void parseQt(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_Comuni315_Apply(benchmark::State& s) { applyComuni(s, torino()); }
void BM_Comuni315_QJsonParse(benchmark::State& s) { parseQt(s, torino()); }
void BM_Comuni5000_Apply(benchmark::State& s) { applyComuni(s, fiveThousand()); }
void BM_Comuni5000_QJsonParse(benchmark::State& s) { parseQt(s, fiveThousand()); }

void BM_DatiComune_ApplyAndInizializza(benchmark::State& state)
{
    dati::Dati::setProgettoInCorso(tipi::Type_PROGETTO::make());
    for (auto _ : state)
        benchmark::DoNotOptimize(dati::IO::applicaDatiComune(kDatiComune));
    if (dati::Dati::progettoInCorso()->datiGeoClimatici()->zona() != QLatin1String("D"))
        state.SkipWithError("reply not applied");
}
void BM_DatiComune_QJsonParse(benchmark::State& s) { parseQt(s, kDatiComune); }

// One object with 40,000 distinct long keys, then 40,000 repeats of one short key
// (about 2.2 MB): the shape that makes a reader quadratic if each repeat is looked for
// among all earlier keys.
QByteArray repeatedKeys()
{
    constexpr int kEach = 40000;
    QByteArray out = "[{";
    out.reserve(2400000);
    for (int i = 0; i < kEach; ++i)
        out += "\"chiave-lunga-di-prova-numero-" + QByteArray::number(i).rightJustified(10, '0') + "\":0,";
    for (int i = 0; i < kEach; ++i)
        out += "\"k\":" + QByteArray::number(i) + (i + 1 < kEach ? "," : "");
    out += "}]";
    return out;
}
const QByteArray& repeated()
{
    static const QByteArray b = repeatedKeys();
    return b;
}

void BM_RepeatedKeys_Parse(benchmark::State& state)
{
    const QByteArray& bytes = repeated();
    for (auto _ : state) {
        platform::Value v = platform::JSON::parse(bytes);
        benchmark::DoNotOptimize(v);
    }
    const platform::Value v = platform::JSON::parse(bytes);
    const auto object = v.get(QStringLiteral("0")).asSharedOf<platform::DynamicObject>();
    if (!object || object->entries().size() != 40001 || object->get(QStringLiteral("k")).toNumber() != 39999)
        state.SkipWithError("repeated keys read wrongly");
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
void BM_RepeatedKeys_QJsonParse(benchmark::State& s) { parseQt(s, repeated()); }

void BM_Setter_Bindable(benchmark::State& state)
{
    auto c = tipi::Type_CLIMA::make();
    // A new value each time, so the store is never skipped as unchanged.
    int64_t i = 0;
    for (auto _ : state) {
        c->setGradi(double(++i));
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(c->gradi());
}

void BM_Setter_PlainField(benchmark::State& state)
{
    auto c = tipi::Type_CLIMA::make();
    int64_t i = 0;
    for (auto _ : state) {
        c->UR_interna = double(++i);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(c->UR_interna);
}

} // namespace

BENCHMARK(BM_Comuni315_Apply);
BENCHMARK(BM_Comuni315_QJsonParse);
BENCHMARK(BM_Comuni5000_Apply);
BENCHMARK(BM_Comuni5000_QJsonParse);
BENCHMARK(BM_DatiComune_ApplyAndInizializza);
BENCHMARK(BM_DatiComune_QJsonParse);
BENCHMARK(BM_RepeatedKeys_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedKeys_QJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Setter_Bindable);
BENCHMARK(BM_Setter_PlainField);

BENCHMARK_MAIN();

namespace {
void BM_DatiComune_OwnParse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::JSON::parse(kDatiComune));
}
void BM_DatiComune_Inizializza(benchmark::State& state)
{
    auto c = tipi::Type_CLIMA::make();
    c->setTempmedia("[17.0, 12.4, 8.5, 7.5, 8.2, 10.9, 13.8, 18.3, 22.4, 25.3, 25.4, 21.1]");
    c->setPressmedia("[1433.1, 1121.1, 856.4, 785.5, 792.8, 930.8, 1093.9, 1396.0, 1726.5, 1945.5, 1959.6, 1672.5]");
    for (auto _ : state)
        c->inizializza();
}
} // namespace
BENCHMARK(BM_DatiComune_OwnParse);
BENCHMARK(BM_DatiComune_Inizializza);
