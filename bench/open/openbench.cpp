#include "bench/support/probeprocess.h"
#include "bench/support/storegenerator.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
constexpr double megabyte = 1024.0 * 1024.0;

// From starting a new process to its store being open, as a user launching the application
// waits for it: the process starts cold, so every page of the loaded records is touched for
// the first time. Also reports the whole process's resident size before and after the open.
void BM_OpenInFreshProcess(benchmark::State &state)
{
    const QString store = StoreGenerator::generatedFile(int(state.range(0)));
    double before = 0;
    double after = 0;
    for ([[maybe_unused]] auto _ : state) {
        const std::optional<ProbeRun> run = runProbe(state, u"open_probe"_s, { store }, 2);
        if (!run)
            return;
        state.SetIterationTime(run->seconds);
        before = run->fields[0].toDouble() / megabyte;
        after = run->fields[1].toDouble() / megabyte;
    }
    state.counters["residentBeforeMB"] = before;
    state.counters["residentAfterMB"] = after;
    state.counters["storeMB"] = after - before;
}
} // namespace

BENCHMARK(BM_OpenInFreshProcess)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
