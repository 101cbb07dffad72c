/*
 * Seeds one store in main, then runs three benchmarks against it. Two of them put a Panel over a
 * task with blockers; its handlers read values whenever the controllers signal, and publish() lets
 * pending events run inside the timed loop. The third asks for the blocked state of list rows
 * directly. All share one application and context, so an edit made by one is still there for the
 * next.
 */
#include "app/detail/attachmenttokens.h"
#include "app/detail/dependenciescontroller.h"
#include "app/detail/taskcompletioncontroller.h"
#include "app/detail/taskdetailcontroller.h"
#include "app/tasks/tasklistcontroller.h"
#include "app/tasks/tasklistmodel.h"
#include "app/tasks/taskrowcommands.h"
#include "bench/support/benchwindowapp.h"
#include "bench/support/storegenerator.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskindex.h"
#include "platform/store/modelcontext.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace Qt::StringLiterals;

// What blocking costs a user in a store of 10,000 tasks of which every fifth waits on one to
// three others: the detail panel's "Blocked by" section and padlock while another task is
// edited, the blocked state of the rows a list shows, and adding and removing a blocker. The
// panel's values are read whenever the panel signals a change, as the view's bindings would.
namespace {
constexpr int taskCount = 10'000;
constexpr int shownRows = 40;

void addDependencies(ModelContext &context)
{
    // A failed fetch gives an empty list, which skips the loop below and with it the modulo by the
    // list's size.
    const QList<TaskItem *> tasks = context.fetch<TaskItem>().valueOr({});
    // The fixed seed repeats the same draws in every run, which keeps timings comparable.
    std::mt19937 random(20261213);
    for (qsizetype i = 0; i < tasks.size(); i += 5) {
        QList<QUuid> ids;
        // The draw is 0, 1 or 2 and the loop counts down through 0, so a draw of 2 appends three
        // ids and a draw of 0 appends one.
        for (int n = int(random() % 3); n >= 0; --n)
            ids.append(tasks.at(qsizetype(random() % unsigned(tasks.size())))->id());
        tasks.at(i)->setDependencyIDs(ids);
    }
}

// The first open task with blockers, shown in the panel.
TaskItem *taskWithBlockers(ModelContext &context)
{
    for (TaskItem *task : context.fetch<TaskItem>().valueOr({})) {
        // Takes only a top-level task with at least two blockers. Without a match the result is
        // null, so addDependencies() has to run first.
        if (task->dependencyIDs().size() > 1 && !task->isCompleted() && !task->isInTrash() && !task->parentTask())
            return task;
    }
    return nullptr;
}

// The detail panel over the shown task, with a reader of each value its section and header bind.
struct Panel {
    Panel(ModelContext &context, AppState &appState, const SettingsStore &settings, const ThemeManager &theme,
          TaskItem &shown)
        : appState(appState)
        , index(context)
        , detail(context, index, appState, settings, theme, tokens, TimerSource::system())
    {
        // Selected before the handlers are connected, so signals sent during this call are not
        // counted, while those that arrive later through the event loop are.
        appState.setSelectedTaskID(shown.id());
        // The controller is also the context object, so Qt drops the connection when the
        // controller is destroyed.
        QObject::connect(detail.completion(), &TaskSection::detailChanged, detail.completion(), [this] {
            benchmark::DoNotOptimize(detail.completion()->isBlocked());
            ++reads;
        });
        QObject::connect(detail.dependencies(), &DependenciesController::dependenciesChanged, detail.dependencies(),
                         [this] {
                             benchmark::DoNotOptimize(detail.dependencies()->dependencies());
                             ++reads;
                         });
    }
    // Runs while detail still exists, and leaves no selection behind in the application state,
    // which outlives the panel.
    ~Panel() { appState.setSelectedTaskID(std::nullopt); }

    AppState &appState;
    // tokens and index stand before detail, whose constructor takes both: members are built in
    // this order and destroyed in reverse.
    AttachmentTokens tokens { QByteArray(32, 'k') };
    TaskIndex index;
    TaskDetailController detail;
    int reads = 0;
};

void publish()
{
    QCoreApplication::processEvents();
}

void BM_UnrelatedEditWithPanelOpen(benchmark::State &state, BenchWindowApp *app)
{
    ModelContext &context = app->context();
    TaskItem *shown = taskWithBlockers(context);
    Panel panel(context, app->shell().appState(), app->services().settings(), app->services().theme(), *shown);
    TaskItem *other = context.fetch<TaskItem>().valueOr({}).at(taskCount / 2);
    publish();
    // Drops the reads caused by opening the panel, so that only those caused by edits count.
    panel.reads = 0;
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        // The rising number makes each title differ from the one before it in the loop.
        other->setTitle(u"Typed %1"_s.arg(++round));
        publish();
    }
    // Divides by the iterations: 300 reads over 100 edits would show as 3.
    state.counters["readsPerEdit"] = benchmark::Counter(panel.reads, benchmark::Counter::kAvgIterations);
}

void BM_BlockedStateOfShownRows(benchmark::State &state, BenchWindowApp *app)
{
    ModelContext &context = app->context();
    ApplicationServices &services = app->services();
    TaskIndex index(context);
    TaskListController list(context, index, app->shell().appState(), services.settings(), services.theme());
    const TaskRowCommands commands(context, app->shell().appState(), services.settings(), index);
    app->shell().appState().setSidebarSelection(SidebarItem::all());
    QList<TaskItem *> rows;
    for (const ListRow &row : list.model()->rows()) {
        // Skips rows for which taskOf() gives null and keeps the first 40 tasks; the rows counter
        // tells how many were found.
        if (TaskItem *task = TaskListModel::taskOf(row); task && rows.size() < shownRows)
            rows.append(task);
    }
    int blocked = 0;
    for ([[maybe_unused]] auto _ : state) {
        // Starts again on each pass, so the counter reports one pass and not a sum over
        // iterations.
        blocked = 0;
        for (TaskItem *task : rows)
            blocked += commands.isBlocked(task);
    }
    state.counters["rows"] = double(rows.size());
    state.counters["blocked"] = blocked;
}

void BM_AddAndRemoveBlocker(benchmark::State &state, BenchWindowApp *app)
{
    ModelContext &context = app->context();
    TaskItem *shown = taskWithBlockers(context);
    Panel panel(context, app->shell().appState(), app->services().settings(), app->services().theme(), *shown);
    DependenciesController &section = *panel.detail.dependencies();
    // Needs at least one candidate, since constLast() requires a list that is not empty.
    TaskItem *blocker = section.candidates().constLast();
    publish();
    for ([[maybe_unused]] auto _ : state) {
        section.add(blocker);
        publish();
        // Takes back the add so that blockers do not pile up over the iterations; the time covers
        // both edits and both publishes.
        section.remove(blocker);
        publish();
    }
    state.counters["blockers"] = double(shown->dependencyIDs().size());
}
} // namespace

int main(int argc, char **argv)
{
    BenchWindowApp app(argc, argv);
    if (!app.openStore())
        return EXIT_FAILURE;
    ModelContext &context = app.context();
    // The benchmarks edit tasks in their timed loops, where automatic saves would add to the
    // result. The seeded state is saved explicitly below.
    context.setAutosaveEnabled(false);
    StoreGenerator::populate(context, taskCount);
    addDependencies(context);
    if (!context.save().isOk())
        return EXIT_FAILURE;
    publish();

    // Registered at run time because the benchmarks need the address of app, which exists only
    // once main runs and lives until after they finish.
    benchmark::RegisterBenchmark("BM_UnrelatedEditWithPanelOpen", BM_UnrelatedEditWithPanelOpen, &app)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BlockedStateOfShownRows", BM_BlockedStateOfShownRows, &app)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_AddAndRemoveBlocker", BM_AddAndRemoveBlocker, &app)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
