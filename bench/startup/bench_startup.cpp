// Whole-process start-up, offscreen: from exec to the first frame of the login screen of
// each variant, and the peak resident memory, next to a bare Qt Widgets program with one
// label and a button.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

// `arg`, when given, is the child's one argument.
Run runChild(const char* path, const char* arg = nullptr)
{
    Run r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The children's diagnostics would bury the table.
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            dup2(fileno(null), STDERR_FILENO);
        }
        // Nothing listens there: the province request fails at once and changes nothing.
        execl(path, path, arg, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKb = usage.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

void startup(benchmark::State& state, const char* path, const char* arg)
{
    long peak = 0;
    for (auto _ : state) {
        const Run r = runChild(path, arg);
        if (!r.ok) {
            state.SkipWithError("the child did not reach its first frame");
            return;
        }
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakKb);
    }
    state.counters["peak_rss_kb"] = double(peak);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// The floor and both variants in each iteration, so the ratios compare runs made under the
// same load; each ratio is given of the minima and of the medians.
void ratio(benchmark::State& state)
{
    std::vector<double> bare, tolv, main;
    long bareKb = 0, tolvKb = 0, mainKb = 0;
    for (auto _ : state) {
        const Run b = runChild(TOLV_BARE_CHILD);
        const Run t = runChild(TOLV_APP_CHILD, "TOLV");
        const Run m = runChild(TOLV_APP_CHILD, "Main");
        if (!b.ok || !t.ok || !m.ok) {
            state.SkipWithError("a child did not reach its first frame");
            return;
        }
        state.SetIterationTime(t.seconds + m.seconds);
        bare.push_back(b.seconds);
        tolv.push_back(t.seconds);
        main.push_back(m.seconds);
        bareKb = std::max(bareKb, b.peakKb);
        tolvKb = std::max(tolvKb, t.peakKb);
        mainKb = std::max(mainKb, m.peakKb);
    }
    state.counters["bare_ms_min"] = 1000 * minimum(bare);
    state.counters["bare_ms_median"] = 1000 * median(bare);
    state.counters["tolv_ms_median"] = 1000 * median(tolv);
    state.counters["main_ms_median"] = 1000 * median(main);
    state.counters["tolv_ratio_min"] = minimum(tolv) / minimum(bare);
    state.counters["tolv_ratio_median"] = median(tolv) / median(bare);
    state.counters["main_ratio_min"] = minimum(main) / minimum(bare);
    state.counters["main_ratio_median"] = median(main) / median(bare);
    state.counters["tolv_memory_ratio"] = double(tolvKb) / double(bareKb);
    state.counters["main_memory_ratio"] = double(mainKb) / double(bareKb);
}

} // namespace

BENCHMARK_CAPTURE(startup, bare_qt_widgets, TOLV_BARE_CHILD, nullptr)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(startup, tolv_to_login, TOLV_APP_CHILD, "TOLV")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(startup, main_to_login, TOLV_APP_CHILD, "Main")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ratio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
