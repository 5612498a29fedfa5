// Start-up of the climate-data service with every province's tables (8,105 municipalities) and its
// answers, next to the same with the small sample (one province, eight municipalities): from the
// start of the process to its first answer, and single requests on a kept-alive connection.
#include "loopback.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

std::vector<std::string> argsFor(bool full)
{
    std::vector<std::string> a{"--port", "0"};
    if (!full)
        a.insert(a.end(), {"--data", TOLV_SERVICE_DATA_DIR});
    return a;
}

// From the spawn to the province list's reply.
void Start(benchmark::State& state, const std::string& program)
{
    const bool full = state.range(0) != 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        loopback::Child service(program, argsFor(full));
        loopback::Client client(service.port());
        const loopback::Reply r = client.get(loopback::get("/TOLVOnline/elencoprovince.php"));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (r.status != 200)
            state.SkipWithError("no answer");
    }
}

// One request answered by a running service: the app's three, on the full tables and on the sample.
void Answer(benchmark::State& state, bool full, std::string target)
{
    static std::unique_ptr<loopback::Child> services[2];
    auto& service = services[full ? 1 : 0];
    if (!service)
        service = std::make_unique<loopback::Child>(TOLV_SERVICE_EXE, argsFor(full));
    loopback::Client client(service->port());
    const std::string request = loopback::get(target);
    size_t bytes = 0;
    for (auto _ : state) {
        const loopback::Reply r = client.get(request);
        if (r.status != 200) {
            state.SkipWithError("no answer");
            break;
        }
        bytes = r.bodySize;
    }
    state.counters["body_bytes"] = double(bytes);
}

double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

} // namespace

void startArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("full")->Arg(0)->Arg(1)->Iterations(5)->Repetitions(10)->UseManualTime()
        ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
}


#define ANSWER(name, full, target)                                                                  \
    BENCHMARK_CAPTURE(Answer, name, full, target)->Repetitions(5)->MinTime(0.1)->Unit(benchmark::kMicrosecond) \
        ->ComputeStatistics("min", minimum)
ANSWER(sample_comuni_RM_8, false, "/TOLVOnline/elencocomuni.php?targa=RM");
ANSWER(full_comuni_TO_315, true, "/TOLVOnline/elencocomuni.php?targa=TO");
ANSWER(full_comuni_RM_121, true, "/TOLVOnline/elencocomuni.php?targa=RM");
ANSWER(sample_province_1, false, "/TOLVOnline/elencoprovince.php");
ANSWER(full_province_110, true, "/TOLVOnline/elencoprovince.php");
ANSWER(sample_dati_ROMA, false, "/TOLVOnline/daticomune.php?comune=ROMA");
ANSWER(full_dati_ROMA, true, "/TOLVOnline/daticomune.php?comune=ROMA");

// TOLV_SERVICE_BASELINE names another build's program, to start beside this one in the same run
// (best with --benchmark_enable_random_interleaving=true).
int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("Start", Start, std::string(TOLV_SERVICE_EXE))->Apply(startArgs);
    if (const char* baseline = std::getenv("TOLV_SERVICE_BASELINE"))
        benchmark::RegisterBenchmark("StartBaseline", Start, std::string(baseline))->Apply(startArgs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
