#include "bench/support/storegenerator.h"
#include "core/models/quorvaleschema.h"
#include "core/models/savedfilter.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/tasks/taskdaywindow.h"
#include "core/services/tasks/taskqueries.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The generated planner in memory, and all its tasks as a view's live query holds them.
struct Planner {
    std::unique_ptr<ModelContainer> container;
    QList<TaskItem *> tasks;
};

const Planner &planner(int taskCount)
{
    static std::map<int, Planner> planners;
    if (const auto it = planners.find(taskCount); it != planners.end())
        return it->second;
    Planner &made = planners[taskCount];
    made.container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    made.container->mainContext().setAutosaveEnabled(false);
    StoreGenerator::populate(made.container->mainContext(), taskCount);
    made.tasks = made.container->mainContext().fetch<TaskItem>().valueOr({});
    return made;
}

// Today as the task list shows it: selected, narrowed to the personal scope, sorted and sectioned.
void BM_TodayView(benchmark::State &state)
{
    const Planner &p = planner(int(state.range(0)));
    const auto groupMode = TaskGroupMode(state.range(1));
    qsizetype shown = 0;
    for ([[maybe_unused]] auto _ : state) {
        const QList<TaskItem *> selected = TaskQueries::tasks(SidebarItem::today(), p.tasks, {}, std::nullopt);
        const QList<TaskGroup> groups =
            TaskQueries::group(TaskQueries::applyScope(ViewScope::Personal, selected), groupMode, TaskSortMode::Custom);
        benchmark::DoNotOptimize(groups);
        shown = selected.size();
    }
    state.SetLabel(TaskGroupModes::toString(groupMode).toStdString());
    state.counters["shown"] = double(shown);
}
BENCHMARK(BM_TodayView)
    ->ArgsProduct({ { 100000 },
                    { int(TaskGroupMode::None), int(TaskGroupMode::Date), int(TaskGroupMode::List),
                      int(TaskGroupMode::Tag) } })
    ->Unit(benchmark::kMillisecond);

// The sidebar's smart-list counts the way the sidebar takes them: the scope applied once, then
// one pass over the scoped tasks with the smart lists' day rules.
void BM_SidebarCounts(benchmark::State &state)
{
    const Planner &p = planner(int(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        const TaskDayWindow window;
        qsizetype today = 0, next7 = 0, inbox = 0, all = 0, completed = 0, trash = 0;
        for (const TaskItem *task : TaskQueries::applyScope(ViewScope::Personal, p.tasks)) {
            if (task->parentTask())
                continue;
            if (task->isInTrash()) {
                ++trash;
                continue;
            }
            if (task->isCompleted()) {
                ++completed;
                continue;
            }
            ++all;
            if (const auto due = TaskDayWindow::due(*task)) {
                today += window.isDueByToday(*due);
                next7 += window.isDueInNext7Days(*due);
            }
            const TaskList *list = task->list();
            inbox += !list || list->isInbox();
        }
        benchmark::DoNotOptimize(today + next7 + inbox + all + completed + trash);
    }
}
BENCHMARK(BM_SidebarCounts)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same counts through one selection per smart list, as a view of each would take them.
void BM_SmartListSelections(benchmark::State &state)
{
    const Planner &p = planner(int(state.range(0)));
    const SidebarItem smartLists[] = { SidebarItem::today(), SidebarItem::next7Days(), SidebarItem::inbox(),
                                       SidebarItem::all(),   SidebarItem::completed(), SidebarItem::trash() };
    for ([[maybe_unused]] auto _ : state) {
        qsizetype total = 0;
        for (const SidebarItem &item : smartLists)
            total += TaskQueries::applyScope(ViewScope::Personal, TaskQueries::tasks(item, p.tasks, {}, std::nullopt))
                         .size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SmartListSelections)->Arg(100000)->Unit(benchmark::kMillisecond);

// A saved filter's selection, the sidebar's way of counting one: the criteria are prepared once
// for the pass, then every task is tested.
void BM_SavedFilterSelection(benchmark::State &state)
{
    const Planner &p = planner(int(state.range(0)));
    FilterCriteria criteria;
    criteria.text = u"task 1"_s;
    criteria.priorities = { 1, 2, 3 };
    criteria.dateScope = u"next7"_s;
    criteria.sharing = u"personal"_s;
    SavedFilter filter(u"Soon"_s);
    filter.setCriteria(criteria);
    const QList<SavedFilter *> filters { &filter };
    qsizetype shown = 0;
    for ([[maybe_unused]] auto _ : state) {
        shown = TaskQueries::tasks(SidebarItem::filter(filter.id()), p.tasks, filters, std::nullopt).size();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = double(shown);
}
BENCHMARK(BM_SavedFilterSelection)->Arg(100000)->Unit(benchmark::kMillisecond);

// The All list sorted by each mode, the heaviest sort a view asks for.
void BM_SortAll(benchmark::State &state)
{
    const Planner &p = planner(100000);
    const auto mode = TaskSortMode(state.range(0));
    const QList<TaskItem *> all = TaskQueries::tasks(SidebarItem::all(), p.tasks, {}, std::nullopt);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(TaskQueries::applySort(all, mode));
    state.SetLabel(TaskSortModes::toString(mode).toStdString());
}
BENCHMARK(BM_SortAll)
    ->DenseRange(int(TaskSortMode::Custom), int(TaskSortMode::Priority))
    ->Unit(benchmark::kMillisecond);

// A backup document of `count` tasks, each the subtask of the one before when `chained`; compact
// when asked, as a file from elsewhere may be, so more tasks fit in what an import takes.
QByteArray taskDocument(int count, bool chained, bool compact = false)
{
    SettingsBackupDocument document;
    document.exportedAt = QDateTime(QDate(2026, 3, 11), QTime(9, 0), QTimeZone::utc());
    for (int n = 0; n < count; ++n) {
        RecordDTO::Task task;
        task.id = QUuid::createUuid();
        task.title = u"Step %1"_s.arg(n);
        task.createdAt = document.exportedAt;
        task.modifiedAt = document.exportedAt;
        task.sortOrder = n;
        if (chained && n > 0)
            task.parentID = document.tasks.last().id;
        document.tasks.append(task);
    }
    const QByteArray pretty = document.encode().value_or(QByteArray());
    return compact ? QJsonDocument::fromJson(pretty).toJson(QJsonDocument::Compact) : pretty;
}

// The parts of an import of a chain of subtasks: reading the file's document, which runs on the
// thread pool, and merging it into the store on the window's thread, loop check included.
void BM_ImportSubtaskChain(benchmark::State &state)
{
    const int depth = int(state.range(0));
    const bool merges = state.range(1) != 0;
    const QByteArray data = taskDocument(depth, true, true);
    if (!SettingsDataIO::readImport(data)) {
        state.SkipWithError("the document is larger than an import takes");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        if (!merges) {
            benchmark::DoNotOptimize(SettingsDataIO::readImport(data));
            continue;
        }
        state.PauseTiming();
        std::optional<SettingsBackupDocument> document = SettingsDataIO::readImport(data);
        auto container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
        container->mainContext().setAutosaveEnabled(false);
        state.ResumeTiming();
        const auto result = SettingsDataIO::importDocument(std::move(*document), container->mainContext());
        if (result.inserted != depth)
            state.SkipWithError("the chain was not imported whole");
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
    state.SetLabel(merges ? "merge on the window's thread" : "read on the pool");
}
BENCHMARK(BM_ImportSubtaskChain)
    ->ArgsProduct({ { 20000, 100000 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The Data tab's backups folder of 20 backups of about 21 MB: the list the window shows at once,
// from names and sizes, and the reading of every backup's details that follows on the pool.
void BM_BackupsList(benchmark::State &state)
{
    static const QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath(u"Backups"_s);
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        // About 21 MB each.
        const QByteArray data = taskDocument(36000, false);
        for (int n = 0; n < 20; ++n) {
            QFile file(
                QDir(folder).filePath(u"Quorvale-Backup-2026-03-%1-090000.json"_s.arg(n + 1, 2, 10, QChar(u'0'))));
            if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
                state.SkipWithError("the backups could not be written");
        }
    }
    const bool readsDetails = state.range(0) != 0;
    for ([[maybe_unused]] auto _ : state) {
        const QList<SettingsDataIO::BackupFile> backups = SettingsDataIO::listBackups(folder);
        state.counters["MB each"] = double(backups.value(0).size) / (1024 * 1024);
        if (!readsDetails)
            continue;
        for (const SettingsDataIO::BackupFile &backup : backups)
            benchmark::DoNotOptimize(SettingsDataIO::readBackupRecordCount(backup.path));
    }
    state.SetLabel(readsDetails ? "details read on the pool" : "list on the window's thread");
}
BENCHMARK(BM_BackupsList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
