// Whole-process start-up, offscreen: from exec to the first frame of the login screen, and
// the peak resident memory, next to a bare Qt Widgets program with one label and a button.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Run {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

Run runChild(const char* path)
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
        execl(path, path, static_cast<char*>(nullptr));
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

void startup(benchmark::State& state, const char* path)
{
    long peak = 0;
    for (auto _ : state) {
        const Run r = runChild(path);
        if (!r.ok) {
            state.SkipWithError("the child did not reach its first frame");
            return;
        }
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakKb);
    }
    state.counters["peak_rss_kb"] = double(peak);
}

// Both programs in each iteration, so the ratios compare runs made under the same load.
void ratio(benchmark::State& state)
{
    double app = 0, bare = 0;
    long appKb = 0, bareKb = 0;
    for (auto _ : state) {
        const Run b = runChild(TOLV_BARE_CHILD);
        const Run a = runChild(TOLV_APP_CHILD);
        if (!a.ok || !b.ok) {
            state.SkipWithError("a child did not reach its first frame");
            return;
        }
        state.SetIterationTime(a.seconds);
        app += a.seconds;
        bare += b.seconds;
        appKb = std::max(appKb, a.peakKb);
        bareKb = std::max(bareKb, b.peakKb);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = 1000 * app / n;
    state.counters["bare_ms"] = 1000 * bare / n;
    state.counters["time_ratio"] = app / bare;
    state.counters["app_peak_kb"] = double(appKb);
    state.counters["bare_peak_kb"] = double(bareKb);
    state.counters["memory_ratio"] = double(appKb) / double(bareKb);
}

} // namespace

BENCHMARK_CAPTURE(startup, bare_qt_widgets, TOLV_BARE_CHILD)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(startup, tolv_to_login, TOLV_APP_CHILD)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ratio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
