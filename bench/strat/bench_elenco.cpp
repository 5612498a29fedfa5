// Showing the tab "Elabora le stratigrafie" (constructing the list view over the project's
// build-ups, its first layout and frame) for a project of 10,000 build-ups next to the same
// tab for 10: the list makes rows only for what it shows, so the two should cost about the
// same. The ratio of the two times is what to read; each reports the rows the list made.
//
// Memory per build-up record: the heap taken by 10,000 new records in a project's item list,
// next to its floor, the same fields as a plain struct in a std::vector.
#include "TOLV_mx_managers_SystemManager.h"
#include "views/ElencoStratigrafie.h"

#include "dati/Dati.h"
#include "tipi/Type_PROGETTO.h"
#include "tipi/Type_Stratigrafia.h"

#include "platform/components/core/LayoutManager.h"
#include "platform/components/lists/List.h"
#include "platform/components/Registry.h"
#include "platform/core/Trace.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>

#include <malloc.h>

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

const QSize kSize(1024, 700);

std::shared_ptr<tipi::Type_PROGETTO> progetto(int n)
{
    auto p = tipi::Type_PROGETTO::make();
    ValueList items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto s = tipi::Type_Stratigrafia::make();
        s->setNomeStratigrafia(QStringLiteral("Stratigrafia %1").arg(i));
        s->setTipoDiParete(i % 3);
        items.append(Value(s));
    }
    p->setStratigrafie(ArrayList::make(Array::make(std::move(items))));
    return p;
}

void BM_MostraElenco(benchmark::State& state)
{
    const int n = int(state.range(0));
    dati::Dati::setProgettoInCorso(progetto(n));
    int righe = 0;
    for (auto _ : state) {
        QWidget window;
        window.resize(kSize);
        auto* vista = new views::ElencoStratigrafie(&window);
        vista->initialize();
        vista->setLayoutBoundsSize(kSize.width(), kSize.height());
        window.show();
        LayoutManager::instance()->validateNow();
        QCoreApplication::processEvents();   // the first frame
        benchmark::DoNotOptimize(window.backingStore());
        righe = vista->listaStratigrafie()->rowsCreated();
    }
    state.counters["rows_created"] = righe;
    state.counters["items"] = n;
    dati::Dati::setProgettoInCorso(nullptr);
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void BM_MemoriaRecord(benchmark::State& state)
{
    constexpr int n = 10000;
    double perRecord = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto elenco = ArrayList::make();
        for (int i = 0; i < n; ++i) {
            auto s = tipi::Type_Stratigrafia::make();
            s->setNomeStratigrafia(QStringLiteral("Stratigrafia %1").arg(i));
            elenco->addItem(Value(s));
        }
        perRecord = double(heapInUse() - before) / n;
        benchmark::DoNotOptimize(elenco);
    }
    state.counters["bytes_per_record"] = perRecord;
}

// The floor: the record's fields and nothing else (a name, two indexes, the nineteen numbers,
// two empty lists), in a vector.
struct Campi {
    QString nome;
    int tipo = 0, ambiente = 0;
    double numeri[19] = {};
    std::vector<Value> strati, report;
};

void BM_MemoriaCampi(benchmark::State& state)
{
    constexpr int n = 10000;
    double perRecord = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        std::vector<Campi> v;
        v.reserve(n);
        for (int i = 0; i < n; ++i) {
            v.emplace_back();
            v.back().nome = QStringLiteral("Stratigrafia %1").arg(i);
        }
        perRecord = double(heapInUse() - before) / n;
        benchmark::DoNotOptimize(v);
    }
    state.counters["bytes_per_record"] = perRecord;
}

double minimo(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

} // namespace

BENCHMARK(BM_MostraElenco)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ComputeStatistics("min", minimo);
BENCHMARK(BM_MemoriaRecord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MemoriaCampi)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::registerComponentClasses();
    TraceCapture quiet;
    // The list finds its row renderer by name in the application's domain.
    ApplicationDomain::setCurrentDomain(TOLV_mx_managers_SystemManager::applicationDomain());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
