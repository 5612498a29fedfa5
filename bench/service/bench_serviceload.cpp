// The climate-data service under load on loopback: 50 connections, each sending a bounded run of
// valid and bad requests one after the other, next to the floor: a bare server on the same
// library answering a fixed body. Set TOLV_BENCH_SERVICE_BEFORE to another tolv-service program
// (an older build) to measure it in the same run.
#include "loopback.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int connections = 50;
constexpr int requestsPerConnection = 200;
constexpr auto runLimit = std::chrono::seconds(5);

// The app's three requests and the bad ones a stray client sends, all valid for the small sample
// and for the full tables alike, and none that makes the server close the connection.
const std::vector<std::string> mix = {
    loopback::get("/TOLVOnline/elencoprovince.php"),
    loopback::get("/TOLVOnline/elencocomuni.php?targa=RM"),
    loopback::get("/TOLVOnline/daticomune.php?comune=ROMA"),
    loopback::get("/TOLVOnline/daticomune.php?comune=SANT%27ANGELO%20ROMANO"),
    loopback::get("/TOLVOnline/daticomune.php?comune=ROMA&targa=RM"),
    loopback::get("/TOLVOnline/elencocomuni.php?targa=RM"),
    loopback::get("/TOLVOnline/elenco.php"),
    loopback::get("/TOLVOnline/elencocomuni.php"),
    loopback::get("/TOLVOnline/daticomune.php?comune=%FF"),
    loopback::get("/TOLVOnline/daticomune.php?comune=" + std::string(201, 'A')),
};

struct Target
{
    std::string name;
    std::string program;
    std::vector<std::string> args;
    std::unique_ptr<loopback::Child> child;
};

std::vector<Target>& targets()
{
    static std::vector<Target> t = [] {
        std::vector<Target> list;
        list.push_back({"bare", TOLV_BARE_SERVER, {}, nullptr});
        list.push_back({"service_sample", TOLV_SERVICE_EXE, {"--port", "0", "--data", TOLV_SERVICE_DATA_DIR}, nullptr});
        list.push_back({"service_full", TOLV_SERVICE_EXE, {"--port", "0"}, nullptr});
        if (const char* before = std::getenv("TOLV_BENCH_SERVICE_BEFORE"))
            list.push_back({"before_sample", before, {"--port", "0"}, nullptr});
        return list;
    }();
    return t;
}

struct Run
{
    double rps = 0, p50 = 0, p99 = 0;
};
std::map<std::string, std::vector<Run>> runs;

void Load(benchmark::State& state)
{
    Target& target = targets().at(size_t(state.range(0)));
    if (!target.child)
        target.child = std::make_unique<loopback::Child>(target.program, target.args);
    const int port = target.child->port();
    if (port == 0) {
        state.SkipWithError("server did not start");
        return;
    }
    for (auto _ : state) {
        std::vector<std::vector<double>> latencies(connections);
        std::vector<std::map<int, long>> statuses(connections);
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < connections; ++c) {
            threads.emplace_back([&, c] {
                loopback::Client client(port);
                latencies[size_t(c)].reserve(requestsPerConnection);
                for (int i = 0; i < requestsPerConnection && std::chrono::steady_clock::now() - start < runLimit; ++i) {
                    const auto t0 = std::chrono::steady_clock::now();
                    const loopback::Reply r = client.get(mix[size_t(c + i) % mix.size()]);
                    const auto t1 = std::chrono::steady_clock::now();
                    latencies[size_t(c)].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                    ++statuses[size_t(c)][r.status];
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);

        std::vector<double> all;
        std::map<int, long> total;
        for (int c = 0; c < connections; ++c) {
            all.insert(all.end(), latencies[size_t(c)].begin(), latencies[size_t(c)].end());
            for (const auto& [s, n] : statuses[size_t(c)])
                total[s] += n;
        }
        std::sort(all.begin(), all.end());
        Run run;
        run.rps = double(all.size()) / seconds;
        run.p50 = all.empty() ? 0 : all[all.size() / 2];
        run.p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
        runs[target.name].push_back(run);
        state.counters["rps"] = run.rps;
        state.counters["p50_ms"] = run.p50;
        state.counters["p99_ms"] = run.p99;
        long s2 = 0, s4 = 0, s5 = 0, none = 0;
        for (const auto& [s, n] : total) {
            (s >= 500 ? s5 : s >= 400 ? s4 : s >= 200 ? s2 : none) += n;
        }
        state.counters["s2xx"] = double(s2);
        state.counters["s4xx"] = double(s4);
        state.counters["s5xx"] = double(s5);
        state.counters["failed"] = double(none);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void summary()
{
    const auto& floor = runs["bare"];
    if (floor.empty())
        return;
    auto pick = [](const std::vector<Run>& rs, double Run::*field) {
        std::vector<double> v;
        for (const Run& r : rs)
            v.push_back(r.*field);
        return v;
    };
    std::printf("\n%-16s %28s %28s %28s\n", "against bare", "requests/s (min / median)", "p50 ms (min / median)",
                "p99 ms (min / median)");
    for (const Target& t : targets()) {
        const auto& rs = runs[t.name];
        if (rs.empty())
            continue;
        std::printf("%-16s", t.name.c_str());
        for (double Run::*field : {&Run::rps, &Run::p50, &Run::p99}) {
            const auto v = pick(rs, field);
            const auto f = pick(floor, field);
            std::printf(" %9.2f %9.2f (%4.2fx/%4.2fx)", *std::min_element(v.begin(), v.end()), median(v),
                        *std::min_element(v.begin(), v.end()) / *std::min_element(f.begin(), f.end()),
                        median(v) / median(f));
        }
        std::printf("\n");
    }
}

double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv)
{
    for (size_t i = 0; i < targets().size(); ++i) {
        benchmark::RegisterBenchmark(("Load/" + targets()[i].name).c_str(), Load)
            ->Arg(long(i))
            ->Iterations(1)
            ->Repetitions(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", minimum);
    }
    // Repetitions of the servers take turns, so a change of the machine's load hits all alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    summary();
    for (Target& t : targets())
        t.child.reset();
    benchmark::Shutdown();
    return 0;
}
