/*
 * Times how long a live query's model takes to follow its store: after an edit to a shown task, to
 * its sort key or to a task it does not show, and after a change of query. Each benchmark takes
 * the shared store, builds its own model over five lists before the timed loop, and repeats one
 * change inside it. The edits stay in the store for the benchmarks that follow.
 */
#include "app/models/livequerymodel.h"
#include "bench/support/storegenerator.h"
#include "core/models/quorvaleschema.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <QSet>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int taskCount = 100'000;
constexpr int listsPerSelection = 5; // of 50: about 10,000 tasks

// A store of 100,000 tasks in memory, made once for every benchmark of the program.
ModelContext &plannerStore()
{
    static const std::unique_ptr<ModelContainer> container = [] {
        auto opened = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
        opened->mainContext().setAutosaveEnabled(false);
        StoreGenerator::populate(opened->mainContext(), taskCount);
        QCoreApplication::processEvents(); // publishes the generated records before any model exists
        return opened;
    }();
    return container->mainContext();
}

// The tasks of lists first to first + 5, ordered as a list view orders them.
LiveQuery tasksOfLists(ModelContext &context, int first)
{
    const QList<TaskList *> lists = context.fetch<TaskList>().valueOr({});
    QSet<const TaskList *> selected;
    // The index wraps at the end of the lists: with 50 of them, first = 45 takes 45 to 49 and
    // first = 50 takes 0 to 4 again.
    for (int i = first; i < first + listsPerSelection; ++i)
        selected.insert(lists[i % lists.size()]);
    FetchDescriptor<TaskItem> fetch;
    // The set is captured by value, as the predicate leaves with the query and outlives this
    // function's locals.
    fetch.predicate = [selected](const TaskItem &task) { return !task.isInTrash() && selected.contains(task.list()); };
    fetch.sortBy = { SortDescriptor<TaskItem>::by(&TaskItem::isCompleted),
                     SortDescriptor<TaskItem>::by(&TaskItem::sortOrder),
                     SortDescriptor<TaskItem>::by(&TaskItem::dueDate) };
    return LiveQuery::of(fetch);
}

std::unique_ptr<LiveQueryModel> listViewModel(ModelContext &context)
{
    auto model = std::make_unique<LiveQueryModel>(context, tasksOfLists(context, 0));
    model->addPropertyRole("title", "title");
    model->addPropertyRole("isCompleted", "isCompleted");
    model->addPropertyRole("dueDate", "dueDate");
    return model;
}

// The first fetched task without a row in the model, or null when the model shows them all. A
// trashed task of a selected list counts as outside too, since the query leaves it out.
TaskItem *taskOutside(ModelContext &context, const LiveQueryModel &model)
{
    const QList<PersistentModel *> records = model.records();
    const QSet<PersistentModel *> shown(records.cbegin(), records.cend());
    const QList<TaskItem *> tasks = context.fetch<TaskItem>().valueOr({});
    for (TaskItem *task : tasks) {
        if (!shown.contains(task))
            return task;
    }
    return nullptr;
}

// One edit, published and applied: the time from the setter to the model's signals.
void BM_EditOfAShownTaskReachesModel(benchmark::State &state)
{
    ModelContext &context = plannerStore();
    const auto model = listViewModel(context);
    auto *task = static_cast<TaskItem *>(model->records().at(model->count() / 2));
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        // The counter gives each round a new title, so the setter does not write the value already
        // there; the title is no sort key, so the row keeps its place.
        task->setTitle(u"Edited %1"_s.arg(++round));
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = model->count();
}

void BM_SortKeyEditMovesARowAcrossTheModel(benchmark::State &state)
{
    ModelContext &context = plannerStore();
    const auto model = listViewModel(context);
    auto *task = static_cast<TaskItem *>(model->records().at(model->count() / 2));
    const double original = task->sortOrder();
    bool top = false;
    for ([[maybe_unused]] auto _ : state) {
        top = !top;
        // Odd rounds set -1, even ones the value read before the loop, so the row goes out and
        // back. Completion sorts first, so the row moves only among tasks of its own completion
        // state.
        task->setSortOrder(top ? -1 : original);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = model->count();
}

void BM_EditOfAnotherTaskReachesModel(benchmark::State &state)
{
    ModelContext &context = plannerStore();
    const auto model = listViewModel(context);
    TaskItem *task = taskOutside(context, *model);
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        // The query's predicate does not read the title, so the task stays outside and the rows
        // stay as they are.
        task->setTitle(u"Elsewhere %1"_s.arg(++round));
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = model->count();
}

// A new selection in the sidebar: the model fills with another 10,000 or so tasks.
void BM_FillModelForANewSelection(benchmark::State &state)
{
    ModelContext &context = plannerStore();
    const auto model = listViewModel(context);
    int first = 0;
    for ([[maybe_unused]] auto _ : state) {
        // Moved on before the first query, as the model already shows lists 0 to 4: the first
        // round fills it with 5 to 9.
        first += listsPerSelection;
        model->setQuery(tasksOfLists(context, first));
    }
    state.counters["rows"] = model->count();
}
} // namespace

BENCHMARK(BM_EditOfAShownTaskReachesModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortKeyEditMovesARowAcrossTheModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditOfAnotherTaskReachesModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillModelForANewSelection)->Unit(benchmark::kMillisecond);
