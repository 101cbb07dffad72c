#include "bench/support/storegenerator.h"
#include "core/models/quorvaleschema.h"
#include "core/models/savedfilter.h"
#include "core/models/taskitem.h"
#include "core/services/sidebar/sidebarcountkeeper.h"
#include "core/services/sidebar/sidebarcounts.h"
#include "core/services/tasks/taskdaywindow.h"
#include "platform/clock.h"
#include "platform/serviceslot.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
ModelContext &sidebarBenchContext()
{
    static std::unique_ptr<ModelContainer> container = [] {
        auto made = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
        made->mainContext().setAutosaveEnabled(false);
        StoreGenerator::populate(made->mainContext(), 100000);
        return made;
    }();
    return container->mainContext();
}

// Every sidebar count over the generated store, as each rebuild of the sidebar computes them:
// the tasks and filters fetched, then one pass.
void BM_SidebarCounts(benchmark::State &state)
{
    ModelContext &context = sidebarBenchContext();
    const auto scope = ViewScope(state.range(0));
    int all = 0;
    for ([[maybe_unused]] auto _ : state) {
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

// The sidebar's work after one edit: a task completed or reopened, its change published, and the
// counts asked for again. Before the counts were kept by difference this was a full count, which
// BM_SidebarCounts measures.
void BM_SidebarCountsAfterOneEdit(benchmark::State &state)
{
    ModelContext &context = sidebarBenchContext();
    const auto scope = ViewScope(state.range(0));
    SidebarCountKeeper keeper(context);
    const QMetaObject::Connection following = QObject::connect(
        &context, &ModelContext::changesPublished, [&keeper](const ModelChanges &changes) { keeper.follow(changes); });
    (void)keeper.counts(scope);
    const QList<TaskItem *> tasks = context.fetch<TaskItem>().valueOr({});
    qsizetype next = 0;
    int completed = 0;
    for ([[maybe_unused]] auto _ : state) {
        TaskItem *task = tasks.at(next);
        next = (next + 7919) % tasks.size();
        task->setIsCompleted(!task->isCompleted());
        context.publishChanges();
        completed = keeper.counts(scope).completed;
        benchmark::DoNotOptimize(completed);
    }
    QObject::disconnect(following);
    state.SetLabel(ViewScopes::toString(scope).toStdString());
    state.counters["completed"] = completed;
}
BENCHMARK(BM_SidebarCountsAfterOneEdit)
    ->Arg(int(ViewScope::Combined))
    ->Arg(int(ViewScope::Personal))
    ->Unit(benchmark::kMicrosecond);

// A switch to the scope after counts were kept in another one.
void BM_SidebarCountsAfterScopeSwitch(benchmark::State &state)
{
    ModelContext &context = sidebarBenchContext();
    const auto scope = ViewScope(state.range(0));
    const ViewScope other = scope == ViewScope::Combined ? ViewScope::Personal : ViewScope::Combined;
    SidebarCountKeeper keeper(context);
    int all = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        (void)keeper.counts(other);
        state.ResumeTiming();
        all = keeper.counts(scope).all;
        benchmark::DoNotOptimize(all);
    }
    state.SetLabel(ViewScopes::toString(scope).toStdString());
    state.counters["open"] = all;
}
BENCHMARK(BM_SidebarCountsAfterScopeSwitch)
    ->Arg(int(ViewScope::Combined))
    ->Arg(int(ViewScope::Personal))
    ->Unit(benchmark::kMicrosecond);

// Counting every task again, as a new day or a saved filter's change asks, with each task's
// share kept for the edits that follow.
void BM_SidebarCountsKeptFromScratch(benchmark::State &state)
{
    ModelContext &context = sidebarBenchContext();
    int all = 0;
    for ([[maybe_unused]] auto _ : state) {
        auto keeper = std::make_unique<SidebarCountKeeper>(context);
        all = keeper->counts(ViewScope::Combined).all;
        benchmark::DoNotOptimize(all);
        state.PauseTiming();
        keeper.reset();
        state.ResumeTiming();
    }
    state.counters["open"] = all;
}
BENCHMARK(BM_SidebarCountsKeptFromScratch)->Unit(benchmark::kMillisecond);

// The counts once the day has changed, as at midnight: the clock goes a day on, then back. Only
// the tasks due between the old and new day boundaries are asked again.
void BM_SidebarCountsNextDay(benchmark::State &state)
{
    ModelContext &context = sidebarBenchContext();
    QDateTime now = Clock::now();
    const ScopedInstallation<Clock::Source> clock(&Clock::setSource, [&now] { return now; });
    SidebarCountKeeper keeper(context);
    (void)keeper.counts(ViewScope::Combined);
    bool forward = true;
    int today = 0;
    for ([[maybe_unused]] auto _ : state) {
        now = now.addDays(forward ? 1 : -1);
        forward = !forward;
        today = keeper.counts(ViewScope::Combined).today;
        benchmark::DoNotOptimize(today);
    }
    state.counters["today"] = today;
}
BENCHMARK(BM_SidebarCountsNextDay)->Unit(benchmark::kMillisecond);
} // namespace
