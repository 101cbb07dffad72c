/*
 * Times a store on disk through its life: opening, fetching, counting, saving edits, inserts and
 * deletions, and closing. The benchmark's argument is the number of tasks and picks the generated
 * file. Benchmarks that only read open that file itself; those that write work on a copy, so the
 * generated file stays the same for the next one. Setup stands before the loop or between
 * PauseTiming and ResumeTiming, which keeps it out of the result.
 */
#include "bench/support/storegenerator.h"
#include "core/models/quorvaleschema.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/clock.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
// The counter gives each call a new name, which QFile::copy needs, as it does not overwrite a file
// that exists. The copies lie in one temporary folder, removed with what is left in it at the end
// of the program.
QString freshCopy(int taskCount)
{
    static QTemporaryDir dir;
    static int copies = 0;
    QString path = dir.filePath(u"copy-%1.store"_s.arg(++copies));
    QFile::copy(StoreGenerator::generatedFile(taskCount), path);
    return path;
}

std::unique_ptr<ModelContainer> openStore(const QString &path)
{
    auto container = ModelContainer::open(QuorvaleSchema::current(), path).takeValue();
    // Without autosave, an edit is written when a benchmark asks for it, not at some other moment
    // within the timed part.
    container->mainContext().setAutosaveEnabled(false);
    return container;
}

// A later open in a process that has opened the store before; bench_open measures the first.
void BM_OpenAndLoad(benchmark::State &state)
{
    const QString path = StoreGenerator::generatedFile(int(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        auto container = openStore(path);
        benchmark::DoNotOptimize(container.get());
        state.PauseTiming();
        // Closed by hand while the clock stands: left to the end of the scope, the close would run
        // after ResumeTiming and count as opening.
        container.reset();
        state.ResumeTiming();
    }
}

void BM_FetchOpenTasksDueTodaySorted(benchmark::State &state)
{
    auto container = openStore(StoreGenerator::generatedFile(int(state.range(0))));
    const Calendar calendar = Calendar::current();
    const QDateTime start = calendar.startOfDay(Clock::now());
    // The end is the start of the next date, not 24 hours on, so a day of 23 or 25 hours at a
    // clock change is still whole. A task due at 0:00 today is in, one due at 0:00 tomorrow is
    // out.
    const QDateTime end = calendar.startOfDay(calendar.dateOf(start).addDays(1));
    FetchDescriptor<TaskItem> descriptor;
    descriptor.predicate = [&](const TaskItem &task) {
        const auto due = task.dueDate();
        return !task.isCompleted() && !task.isInTrash() && due && *due >= start && *due < end;
    };
    descriptor.sortBy = { SortDescriptor<TaskItem>::by(&TaskItem::sortOrder),
                          SortDescriptor<TaskItem>::by(&TaskItem::dueDate) };
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(container->mainContext().fetch(descriptor).takeValue().size());
}

void BM_FetchCount(benchmark::State &state)
{
    auto container = openStore(StoreGenerator::generatedFile(int(state.range(0))));
    FetchDescriptor<TaskItem> open;
    open.predicate = [](const TaskItem &task) { return !task.isCompleted(); };
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(container->mainContext().fetchCount(open).takeValue());
}

void BM_EditOneFieldAndSave(benchmark::State &state)
{
    auto container = openStore(freshCopy(int(state.range(0))));
    ModelContext &context = container->mainContext();
    // Needs a store of at least 1,235 tasks, as the index counts from 0.
    TaskItem *task = context.fetch<TaskItem>().takeValue().at(1234);
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        task->setTitle(u"Edited %1"_s.arg(++round));
        (void)context.save();
    }
}

void BM_InsertThousandTasksAndSave(benchmark::State &state)
{
    auto container = openStore(freshCopy(int(state.range(0))));
    ModelContext &context = container->mainContext();
    TaskList *list = context.fetch<TaskList>().takeValue().constFirst();
    for ([[maybe_unused]] auto _ : state) {
        // The store is not reset between rounds: with three rounds on 100,000 tasks, the last one
        // starts from 102,000.
        for (int i = 0; i < 1000; ++i)
            context.insert(new TaskItem(u"New %1"_s.arg(i), {}, Clock::now(), false, 0, list, -i));
        (void)context.save();
    }
}

void BM_DeleteListWithItsTasksAndSave(benchmark::State &state)
{
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        // A fresh copy for each round, as the list can be deleted from a store only once. Its
        // tasks are counted before the removal, while the list is still there to ask.
        auto container = openStore(freshCopy(int(state.range(0))));
        ModelContext &context = container->mainContext();
        TaskList *list = context.fetch<TaskList>().takeValue().at(7);
        state.counters["tasks"] = double(list->tasks().size());
        state.ResumeTiming();
        context.remove(list);
        (void)context.save();
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
}

// Quitting after the last save: the container closes with nothing left to write.
void BM_CloseLoadedStore(benchmark::State &state)
{
    const QString path = StoreGenerator::generatedFile(int(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto container = openStore(path);
        state.ResumeTiming();
        container.reset();
    }
}

// Quitting with one edit unsaved, closing the way `close` does. Each run closes its own copy,
// removed afterwards.
template<typename Close> void saveAndCloseAfterOneEdit(benchmark::State &state, Close close)
{
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const QString path = freshCopy(int(state.range(0)));
        auto container = openStore(path);
        container->mainContext().fetch<TaskItem>().takeValue().constFirst()->setTitle(u"Edited before the quit"_s);
        state.ResumeTiming();
        // `close` has to leave the container null. One still open would be closed at the end of
        // the scope, after its file was removed and with the clock running again.
        close(container);
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

// The last save, then the close, which merges the log into the file and frees the records.
void BM_SaveAndCloseAfterOneEdit(benchmark::State &state)
{
    saveAndCloseAfterOneEdit(state, [](std::unique_ptr<ModelContainer> &container) {
        (void)container->mainContext().save();
        container.reset();
    });
}

// The application's quit: the same save and close, with the records left to the process exit.
void BM_SaveAndCloseForExitAfterOneEdit(benchmark::State &state)
{
    saveAndCloseAfterOneEdit(state, [](std::unique_ptr<ModelContainer> &container) {
        (void)container->closeForExit();
        container.reset();
    });
}
} // namespace

// A fixed number of rounds keeps the slow benchmarks short: the library otherwise repeats one
// until enough timed seconds add up, and paused setup does not count towards them.
BENCHMARK(BM_OpenAndLoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FetchOpenTasksDueTodaySorted)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchCount)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOneFieldAndSave)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertThousandTasksAndSave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeleteListWithItsTasksAndSave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CloseLoadedStore)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveAndCloseAfterOneEdit)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
// Each run leaves its records in memory, about 80 MiB at 100,000 tasks.
BENCHMARK(BM_SaveAndCloseForExitAfterOneEdit)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
