#include "tests/support/fieldmergesimulation.h"
#include "tests/support/syncsimulation.h"

#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

// Three installations of one account edit and sync in the order each seed decides; the counter
// "converged" says how many of the seeds ended with identical stores. Run with
// --benchmark_filter=Convergence; the seed count is the benchmark's argument.
static void BM_SyncConvergence(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("com.dorvinhalt.quorvale.*=false"));
    const auto seeds = quint32(state.range(0));
    quint32 converged = 0;
    for ([[maybe_unused]] auto _ : state) {
        converged = 0;
        for (quint32 seed = 1; seed <= seeds; ++seed) {
            SyncSimulation simulation(seed);
            simulation.run(150);
            simulation.settle();
            if (simulation.differences().isEmpty())
                ++converged;
        }
    }
    state.counters["seeds"] = double(seeds);
    state.counters["converged"] = double(converged);
}
BENCHMARK(BM_SyncConvergence)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// Three installations of one account and a partner edit single fields, tag, comment, share and put
// tasks under each other, keep habits and restore backups beside an older release's writer; the
// counter "held" says how many seeds ended converged with every field of every record at its
// newest edit, no record back after its owner's delete, nothing private on the partner's copy and
// at most one change kept aside per record, and the first seed that did not is printed with what
// it found. The arguments are the seed count, the steps of each seed and how far apart the clocks
// may be, in days (0: two seconds). Run with --benchmark_filter=FieldMerge.
static void BM_FieldMergeProperty(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("com.dorvinhalt.quorvale.*=false"));
    const auto seeds = quint32(state.range(0));
    const auto steps = int(state.range(1));
    const qint64 spread = state.range(2) > 0 ? state.range(2) * 24 * 3600 * 1000 : 2000;
    quint32 held = 0;
    for ([[maybe_unused]] auto _ : state) {
        held = 0;
        bool reported = false;
        for (quint32 seed = 1; seed <= seeds; ++seed) {
            FieldMergeSimulation simulation(seed, std::make_unique<DemoCloudFolder>(),
                                            FieldMergeSimulation::Steps::HabitsWritersAndRestores, spread);
            simulation.run(steps);
            simulation.settle();
            const QStringList faults = simulation.faults();
            if (faults.isEmpty()) {
                ++held;
            } else if (!std::exchange(reported, true)) {
                qWarning("seed %u: %s", seed, qUtf8Printable(faults.join(u'\n')));
            }
        }
    }
    state.counters["seeds"] = double(seeds);
    state.counters["held"] = double(held);
}
BENCHMARK(BM_FieldMergeProperty)
    ->Args({ 100000, 150, 0 })
    ->Args({ 10000, 600, 0 })
    ->Args({ 10000, 150, 365 })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
