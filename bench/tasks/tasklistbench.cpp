#include "app/tasks/quickaddbarcontroller.h"
#include "app/tasks/tasklistcontroller.h"
#include "bench/support/storegenerator.h"
#include "core/models/quorvaleschema.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskindex.h"
#include "core/support/theme/thememanager.h"
#include "platform/memoryuserdefaults.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int taskCount = 100'000;

// A store of 100,000 tasks in memory and the services of the task list, made once per program.
struct Planner {
    Planner()
    {
        container->mainContext().setAutosaveEnabled(false);
        StoreGenerator::populate(container->mainContext(), taskCount);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<ModelContainer> container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    MemoryUserDefaults defaults;
    SettingsStore settings { defaults };
    ThemeManager theme { defaults };
    AppState appState { settings };
    TaskIndex index { container->mainContext() };
};

Planner &planner()
{
    static Planner instance;
    return instance;
}

QList<SidebarItem> listSelections(ModelContext &context)
{
    QList<SidebarItem> selections;
    for (const TaskList *list : context.fetch<TaskList>().valueOr({}))
        selections.append(SidebarItem::list(list->id()));
    return selections;
}

// The task shown nearest the middle of the list, past a section header there.
TaskItem *middleTask(const TaskListModel &model)
{
    const QList<ListRow> &rows = model.rows();
    for (qsizetype row = rows.size() / 2; row < rows.size(); ++row) {
        if (TaskItem *task = TaskListModel::taskOf(rows[row]))
            return task;
    }
    return nullptr;
}

// The sidebar picks another list: from the change of selection to a filled model.
void BM_SwitchSelectionFillsTheList(benchmark::State &state)
{
    Planner &p = planner();
    TaskListController controller(p.container->mainContext(), p.index, p.appState, p.settings, p.theme);
    const QList<SidebarItem> selections = listSelections(p.container->mainContext());
    qsizetype next = 0;
    for ([[maybe_unused]] auto _ : state)
        p.appState.setSidebarSelection(selections[next++ % selections.size()]);
    state.counters["rows"] = controller.model()->count();
}

// The same, to the All view with its 80,000 or so open tasks, grouped by date.
void BM_SwitchToAllGroupedByDate(benchmark::State &state)
{
    Planner &p = planner();
    TaskListController controller(p.container->mainContext(), p.index, p.appState, p.settings, p.theme);
    p.settings.setGroupMode(TaskGroupMode::Date, SidebarItem::all().id());
    const SidebarItem list = listSelections(p.container->mainContext()).constFirst();
    for ([[maybe_unused]] auto _ : state) {
        p.appState.setSidebarSelection(list);
        p.appState.setSidebarSelection(SidebarItem::all());
    }
    state.counters["rows"] = controller.model()->count();
}

// One edit of a shown task's title, from the setter to the model's signals.
void BM_EditOfAShownTaskReachesTheList(benchmark::State &state)
{
    Planner &p = planner();
    TaskListController controller(p.container->mainContext(), p.index, p.appState, p.settings, p.theme);
    p.appState.setSidebarSelection(listSelections(p.container->mainContext()).at(3));
    TaskItem *task = middleTask(*controller.model());
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        task->setTitle(u"Edited %1"_s.arg(++round));
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = controller.model()->count();
}

// An edit that can move the row (its priority, in a list grouped by priority): the task is
// filed again and its row moved.
void BM_PriorityEditOfAShownTaskReachesTheList(benchmark::State &state)
{
    Planner &p = planner();
    TaskListController controller(p.container->mainContext(), p.index, p.appState, p.settings, p.theme);
    const SidebarItem list = listSelections(p.container->mainContext()).at(3);
    p.appState.setSidebarSelection(list);
    p.settings.setGroupMode(TaskGroupMode::Priority, list.id());
    TaskItem *task = middleTask(*controller.model());
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        task->setPriority(++round % 4);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = controller.model()->count();
}

// The same edit in the All view grouped by date, with its 64,000 or so rows.
void BM_PriorityEditInTheWholeViewGroupedByDate(benchmark::State &state)
{
    Planner &p = planner();
    TaskListController controller(p.container->mainContext(), p.index, p.appState, p.settings, p.theme);
    p.settings.setGroupMode(TaskGroupMode::Date, SidebarItem::all().id());
    p.appState.setSidebarSelection(SidebarItem::all());
    TaskItem *task = middleTask(*controller.model());
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        task->setPriority(++round % 4);
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = controller.model()->count();
}

// Parsing the quick-add line on a keystroke, chips included.
void BM_QuickAddKeystroke(benchmark::State &state)
{
    Planner &p = planner();
    QuickAddBarController bar(p.container->mainContext(), p.index, p.appState, p.settings, p.theme,
                              TimerSource::system());
    const QString line = u"Pay rent tomorrow 5pm #bills !high every month"_s;
    qsizetype length = 1;
    for ([[maybe_unused]] auto _ : state) {
        bar.setText(line.left(length));
        length = length % line.size() + 1;
    }
}
} // namespace

BENCHMARK(BM_SwitchSelectionFillsTheList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToAllGroupedByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOfAShownTaskReachesTheList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriorityEditOfAShownTaskReachesTheList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriorityEditInTheWholeViewGroupedByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickAddKeystroke)->Unit(benchmark::kMicrosecond);
