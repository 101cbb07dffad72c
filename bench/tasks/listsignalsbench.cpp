/*
 * Counts the signals a list model sends for a single task edit, in a large list grouped and sorted
 * by date. Each benchmark hands an edit and its undo to one shared helper, which listens to the
 * model only during the edit and reports averages per round. They all work on the same store,
 * built on first use and kept for the whole program, so an undo has to leave a list the next round
 * can use.
 */
#include "app/tasks/tasklistcontroller.h"
#include "bench/support/storegenerator.h"
#include "core/models/quorvaleschema.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskindex.h"
#include "core/support/theme/thememanager.h"
#include "platform/memoryuserdefaults.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int listTaskCount = 10'000;

// The signals a list model sends for one edit, and how many rows its dataChanged name.
struct SignalCounts {
    // Each connection has guard as its context object, so all of them end with this object and no
    // later signal can write to counters that are gone.
    explicit SignalCounts(const QAbstractItemModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &guard, [this] { ++moves; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &guard, [this] { ++inserts; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &guard, [this] { ++removes; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &guard, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &guard,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             ++changes;
                             // Both ends are inclusive: a signal from row 4 to row 6 adds 3. A row
                             // named by two signals is counted twice.
                             changedRows += to.row() - from.row() + 1;
                         });
    }
    QObject guard;
    qint64 moves = 0;
    qint64 inserts = 0;
    qint64 removes = 0;
    qint64 resets = 0;
    qint64 changes = 0;
    qint64 changedRows = 0;
};

// A store of 10,000 tasks and the All view grouped and sorted by date, made once per program.
struct DatedList {
    DatedList()
    {
        context().setAutosaveEnabled(false);
        StoreGenerator::populate(context(), listTaskCount);
        // The index and the controller were built as members before this body runs, so events
        // posted while the store fills are delivered here and not during the first counted edit.
        QCoreApplication::processEvents();
        settings.setGroupMode(TaskGroupMode::Date, SidebarItem::all().id());
        settings.setSortMode(TaskSortMode::Date, SidebarItem::all().id());
        appState.setSidebarSelection(SidebarItem::all());
    }
    [[nodiscard]] ModelContext &context() { return container->mainContext(); }
    // The task shown at this share of the rows, one with a due date.
    [[nodiscard]] TaskItem *dueTaskNear(double share)
    {
        // Searches forward only: with 9 rows and a share of 0.5 it starts at row 4. Rows without a
        // task, tasks without a due date and nested rows are passed over. The callers use the
        // result unchecked, so such a task must exist from the middle on.
        const QList<ListRow> &rows = controller.model()->rows();
        for (qsizetype row = qsizetype(double(rows.size()) * share); row < rows.size(); ++row) {
            auto *task = TaskListModel::taskOf(rows[row]);
            if (task && task->dueDate() && rows[row].depth == 0)
                return task;
        }
        return nullptr;
    }

    // Has to stay the first member: the index and the controller take its context while they are
    // built, and are destroyed before it.
    std::unique_ptr<ModelContainer> container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    MemoryUserDefaults defaults;
    SettingsStore settings { defaults };
    ThemeManager theme { defaults };
    AppState appState { settings };
    TaskIndex index { context() };
    TaskListController controller { context(), index, appState, settings, theme };
};

DatedList &datedList()
{
    static DatedList instance;
    return instance;
}

// Runs the edit each round with the model's signals counted, then undoes it uncounted; reports the
// signals of one edit.
void countSignals(benchmark::State &state, const std::function<void(DatedList &)> &edit,
                  const std::function<void(DatedList &)> &undo)
{
    DatedList &list = datedList();
    qint64 moves = 0, inserts = 0, removes = 0, resets = 0, changes = 0, changedRows = 0;
    for ([[maybe_unused]] auto _ : state) {
        {
            SignalCounts counts(*list.controller.model());
            edit(list);
            // Runs while counts still listens, so signals sent from the event loop are included;
            // the block then ends, and the undo goes unheard.
            QCoreApplication::processEvents();
            moves += counts.moves;
            inserts += counts.inserts;
            removes += counts.removes;
            resets += counts.resets;
            changes += counts.changes;
            changedRows += counts.changedRows;
        }
        state.PauseTiming();
        undo(list);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Divides a sum by the number of rounds: 20 moves over 20 rounds are reported as 1.
    const auto perEdit = [](qint64 n) { return benchmark::Counter(double(n), benchmark::Counter::kAvgIterations); };
    state.counters["rowsMoved"] = perEdit(moves);
    state.counters["rowsInserted"] = perEdit(inserts);
    state.counters["rowsRemoved"] = perEdit(removes);
    state.counters["modelReset"] = perEdit(resets);
    state.counters["dataChanged"] = perEdit(changes);
    state.counters["changedRows"] = perEdit(changedRows);
    state.counters["rows"] = double(list.controller.model()->count());
}

// Shifts the due date of the task in the middle of the rows by days: up, down, or to the end.
void BM_ShiftDueDate(benchmark::State &state)
{
    const int days = int(state.range(0));
    TaskItem *task = nullptr;
    countSignals(
        state,
        [&](DatedList &list) {
            // Kept for the undo, because after the shift a new search from the middle may find
            // another task. With days at 2, a due date of the 10th becomes the 12th and then the
            // 10th again.
            task = list.dueTaskNear(0.5);
            task->setDueDate(task->dueDate()->addDays(days));
        },
        [&](DatedList &) { task->setDueDate(task->dueDate()->addDays(-days)); });
}

void BM_EditNotesInPlace(benchmark::State &state)
{
    int round = 0;
    // The rising number gives each round a text that differs from the one before, so nothing has
    // to be undone.
    countSignals(
        state, [&](DatedList &list) { list.dueTaskNear(0.5)->setNotes(u"Edited %1"_s.arg(++round)); },
        [](DatedList &) {});
}

// Inserts a task due days from the task in the middle of the rows: first, in the middle, last.
void BM_InsertTask(benchmark::State &state)
{
    const int days = int(state.range(0));
    TaskItem *task = nullptr;
    countSignals(
        state,
        [&](DatedList &list) {
            // Into a list, as the quick-add bar files it.
            const TaskItem *neighbour = list.dueTaskNear(0.5);
            // The pointer is kept so that the undo removes exactly this task. With days at 0 it
            // shares its neighbour's due date.
            task = list.context().insert(
                new TaskItem(u"New task"_s, {}, neighbour->dueDate()->addDays(days), false, 0, neighbour->list()));
        },
        [&](DatedList &list) { list.context().remove(task); });
}

void BM_RemoveTask(benchmark::State &state)
{
    countSignals(
        state, [](DatedList &list) { list.context().remove(list.dueTaskNear(0.5)); },
        [](DatedList &list) {
            // Looked up after the removal, so this is another task than the removed one; the new
            // task takes its due date and list.
            const TaskItem *neighbour = list.dueTaskNear(0.5);
            list.context().insert(new TaskItem(u"Refill"_s, {}, neighbour->dueDate(), false, 0, neighbour->list()));
        });
}
} // namespace

BENCHMARK(BM_ShiftDueDate)->ArgName("days")->Arg(-2)->Arg(2)->Arg(4000)->Iterations(20);
BENCHMARK(BM_EditNotesInPlace)->Iterations(20);
BENCHMARK(BM_InsertTask)->ArgName("days")->Arg(-4000)->Arg(0)->Arg(4000)->Iterations(20);
// Runs last in registration order, so the Refill tasks it leaves in the shared store reach none of
// the benchmarks above.
BENCHMARK(BM_RemoveTask)->Iterations(20);
