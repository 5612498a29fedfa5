// The climate-data service under load on loopback, next to the floor: a bare server on the same
// library answering a fixed body. Load: 50 connections, each sending a bounded run of valid and
// bad requests one after the other; and 500 kept-alive connections sending the app's requests
// for a fixed time, all from one client address (as every local client is) or spread over nine.
// Set TOLV_BENCH_SERVICE_BEFORE to another tolv-service program (an older build) to measure it in
// the same run.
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
            list.push_back({"before_full", before, {"--port", "0"}, nullptr});
        return list;
    }();
    return t;
}

struct Run
{
    double rps = 0, p50 = 0, p99 = 0;
};
std::map<std::string, std::vector<Run>> runs;

// A run's figures from the latencies of its answered requests, also as the benchmark's counters.
Run measured(std::vector<double> latencies, double seconds, benchmark::State& state)
{
    std::sort(latencies.begin(), latencies.end());
    Run run;
    run.rps = double(latencies.size()) / seconds;
    run.p50 = latencies.empty() ? 0 : latencies[latencies.size() / 2];
    run.p99 = latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    state.counters["rps"] = run.rps;
    state.counters["p50_ms"] = run.p50;
    state.counters["p99_ms"] = run.p99;
    return run;
}

// The target's server, started on its first run and kept for the others: its port, or 0.
int started(Target& target, benchmark::State& state)
{
    if (!target.child)
        target.child = std::make_unique<loopback::Child>(target.program, target.args);
    if (target.child->port() == 0)
        state.SkipWithError("server did not start");
    return target.child->port();
}

void Load(benchmark::State& state)
{
    Target& target = targets().at(size_t(state.range(0)));
    const int port = started(target, state);
    if (port == 0)
        return;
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
        const Run run = measured(std::move(all), seconds, state);
        runs[target.name].push_back(run);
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

constexpr int keptAlive = 500;
constexpr int spreadAddresses = 9;
constexpr auto keptAliveRun = std::chrono::seconds(2);

// The app's three requests alone, the first of the mix.
const std::vector<std::string> appRequests(mix.begin(), mix.begin() + 3);

std::map<std::string, std::vector<Run>> keptAliveRuns;  // by "target/one" and "target/spread"

// Throughput counts answered requests only: a connection a server closes or refuses is opened
// again after 1 ms, as a patient client would.
void KeptAlive(benchmark::State& state)
{
    Target& target = targets().at(size_t(state.range(0)));
    const bool spread = state.range(1) != 0;
    const int port = started(target, state);
    if (port == 0)
        return;
    for (auto _ : state) {
        std::vector<std::vector<double>> latencies(keptAlive);
        std::vector<long> failed(keptAlive, 0);
        std::atomic<int> ready = 0;
        std::atomic<bool> go = false;
        std::vector<std::thread> threads;
        std::chrono::steady_clock::time_point start;
        for (int c = 0; c < keptAlive; ++c) {
            threads.emplace_back([&, c] {
                loopback::Client client(port, spread ? "127.0.0." + std::to_string(2 + c % spreadAddresses) : "");
                latencies[size_t(c)].reserve(4096);
                ++ready;
                while (!go)
                    std::this_thread::yield();
                for (int i = 0; std::chrono::steady_clock::now() - start < keptAliveRun; ++i) {
                    const auto t0 = std::chrono::steady_clock::now();
                    const loopback::Reply r = client.get(appRequests[size_t(c + i) % appRequests.size()]);
                    const auto t1 = std::chrono::steady_clock::now();
                    if (r.status == 200) {
                        latencies[size_t(c)].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                    } else {
                        ++failed[size_t(c)];
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                }
            });
        }
        while (ready < keptAlive)
            std::this_thread::yield();
        start = std::chrono::steady_clock::now();
        go = true;
        for (std::thread& t : threads)
            t.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        std::vector<double> all;
        long fails = 0;
        for (int c = 0; c < keptAlive; ++c) {
            all.insert(all.end(), latencies[size_t(c)].begin(), latencies[size_t(c)].end());
            fails += failed[size_t(c)];
        }
        keptAliveRuns[target.name + (spread ? "/spread" : "/one")].push_back(measured(std::move(all), seconds, state));
        state.counters["failed"] = double(fails);
    }
}

// One figure of every run.
std::vector<double> values(const std::vector<Run>& rs, double Run::*field)
{
    std::vector<double> v;
    for (const Run& r : rs)
        v.push_back(r.*field);
    return v;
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
    std::printf("\n%-16s %28s %28s %28s\n", "against bare", "requests/s (min / median)", "p50 ms (min / median)",
                "p99 ms (min / median)");
    for (const Target& t : targets()) {
        const auto& rs = runs[t.name];
        if (rs.empty())
            continue;
        std::printf("%-16s", t.name.c_str());
        for (double Run::*field : {&Run::rps, &Run::p50, &Run::p99}) {
            const auto v = values(rs, field);
            const auto f = values(floor, field);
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

// Per server: answered requests per second from one address against spread over nine (the
// ratio, of the minima and of the medians), each against the bare server's, and the p99 latency.
void keptAliveSummary()
{
    std::printf("\n500 kept-alive connections  %22s %22s %16s %22s %22s\n", "one address rps",
                "spread rps", "one / spread", "one p99 ms", "spread p99 ms");
    const auto& bareOne = keptAliveRuns["bare/one"];
    for (const Target& t : targets()) {
        const auto& one = keptAliveRuns[t.name + "/one"];
        const auto& spread = keptAliveRuns[t.name + "/spread"];
        if (one.empty() || spread.empty())
            continue;
        const auto o = values(one, &Run::rps), s = values(spread, &Run::rps);
        const auto op99 = values(one, &Run::p99), sp99 = values(spread, &Run::p99);
        std::printf("%-27s %10.0f %10.0f  %10.0f %10.0f  %6.2f / %6.2f  %10.2f %10.2f  %10.2f %10.2f\n", t.name.c_str(),
                    minimum(o), median(o), minimum(s), median(s), minimum(o) / minimum(s), median(o) / median(s),
                    minimum(op99), median(op99), minimum(sp99), median(sp99));
        if (!bareOne.empty() && t.name != "bare") {
            const auto b = values(bareOne, &Run::rps);
            std::printf("%-27s one address against bare: %.2f / %.2f (min / median)\n", "", minimum(o) / minimum(b),
                        median(o) / median(b));
        }
    }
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
    for (size_t i = 0; i < targets().size(); ++i) {
        if (targets()[i].name == "service_sample")
            continue;
        for (int spread : {0, 1}) {
            benchmark::RegisterBenchmark(("KeptAlive500/" + targets()[i].name + (spread ? "/spread" : "/one")).c_str(),
                                         KeptAlive)
                ->Args({long(i), spread})
                ->Iterations(1)
                ->Repetitions(5)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("min", minimum);
        }
    }
    // Repetitions of the servers take turns, so a change of the machine's load hits all alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    summary();
    keptAliveSummary();
    for (Target& t : targets())
        t.child.reset();
    benchmark::Shutdown();
    return 0;
}
