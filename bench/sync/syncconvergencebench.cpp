#include "tests/support/syncsimulation.h"

#include <QLoggingCategory>
#include <benchmark/benchmark.h>

// Three installations of one account edit and sync in the order each seed decides; the counter
// "converged" says how many of the seeds ended with identical stores. Run with
// --benchmark_filter=Convergence; the seed count is the benchmark's argument.
static void BM_SyncConvergence(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("com.dorvinhalt.quorvale.*=false"));
    const auto seeds = quint32(state.range(0));
    quint32 converged = 0;
    for (auto _ : state) {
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
