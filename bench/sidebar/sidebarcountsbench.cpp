#include "bench/support/storegenerator.h"
#include "core/models/quorvaleschema.h"
#include "core/models/savedfilter.h"
#include "core/models/taskitem.h"
#include "core/services/sidebar/sidebarcounts.h"
#include "core/services/tasks/taskdaywindow.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Every sidebar count over the generated store, as each rebuild of the sidebar computes them:
// the tasks and filters fetched, then one pass.
void BM_SidebarCounts(benchmark::State &state)
{
    static std::unique_ptr<ModelContainer> container = [] {
        auto made = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
        made->mainContext().setAutosaveEnabled(false);
        StoreGenerator::populate(made->mainContext(), 100000);
        return made;
    }();
    ModelContext &context = container->mainContext();
    const auto scope = ViewScope(state.range(0));
    int all = 0;
    for (auto _ : state) {
        const SidebarCounts counts =
            SidebarCounts::compute(context.fetch<TaskItem>().valueOr({}), context.fetch<SavedFilter>().valueOr({}),
                                   scope, std::nullopt, TaskDayWindow());
        all = counts.all;
        benchmark::DoNotOptimize(counts);
    }
    state.SetLabel(ViewScopes::toString(scope).toStdString());
    state.counters["open"] = all;
    state.counters["filters"] = double(context.fetch<SavedFilter>().valueOr({}).size());
}
BENCHMARK(BM_SidebarCounts)
    ->Arg(int(ViewScope::Combined))
    ->Arg(int(ViewScope::Personal))
    ->Unit(benchmark::kMillisecond);
} // namespace
