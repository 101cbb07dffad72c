#include "app/detail/taskdetailcontroller.h"
#include "app/detail/tasktextcontroller.h"
#include "app/tasks/quickaddbarcontroller.h"
#include "app/tasks/tasklistcontroller.h"
#include "app/tasks/taskrowcommands.h"
#include "app/tasks/taskviews.h"
#include "app/window/mainwindows.h"
#include "bench/support/benchwindowapp.h"
#include "bench/support/threadcputime.h"
#include "core/models/appsection.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/store/modelcontext.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

// Measures the work one edit costs in the whole main window over 100,000 tasks: the Tasks section
// with its sidebar, a list of a few thousand rows grouped by date and the detail panel of one of
// them. Each edit is timed from the call through the save and every event and zero-delay timer
// that follows, frames included, until the event loop has nothing left to do. Work that waits on
// a longer timer the edit started is measured apart: the thread's processor time over a second
// after the loop went idle, against a second without an edit, and the timers that fired in it.
// Each edit's time is also split where the window's frames fall: our code before the first frame
// starts, the frames' polish (layout, delegates) and their scene graph sync and render, and the
// rest (the save and what follows it); the work outside the frames is split again by what the
// loop delivered: the edit's own call, the save, each queued call and each timer.
// Words given on the command line run only the kinds of edit whose names hold one of them.
namespace {
constexpr int taskCount = 100'000;
constexpr int rounds = 15;
constexpr int quietWindowMs = 1'000;
constexpr int drainPassLimit = 500;

double percentile(QList<double> values, double share)
{
    std::ranges::sort(values);
    return values[std::min(qsizetype(double(values.size()) * share), values.size() - 1)];
}

// Watches every event the GUI thread delivers: how many, and which timers fire when.
class EventWatch : public QObject {
public:
    EventWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        ++delivered;
        if (recordTimers && event->type() == QEvent::Timer && receiver != &windowEnd)
            firedTimers.append({ describe(receiver), since.elapsed() });
        return false;
    }

    static QString describe(const QObject *receiver)
    {
        QString name = QString::fromLatin1(receiver->metaObject()->className());
        if (const QObject *parent = receiver->parent())
            name += u" in "_s + QString::fromLatin1(parent->metaObject()->className());
        return name;
    }

    qint64 delivered = 0;
    bool recordTimers = false;
    QTimer windowEnd; // ends a quiet window; not the edit's
    QElapsedTimer since;
    QList<QPair<QString, qint64>> firedTimers;
};

// Milliseconds spent on each kind of work, by what it was.
using WorkByKind = QMap<QString, double>;

// Where one edit's time went, in milliseconds from the edit's start.
struct EditSplit {
    double beforeFrame = 0;
    double polish = 0;
    double syncAndRender = 0;
    double rest = 0;
    WorkByKind workBeforeFrame;
    WorkByKind workAfterFrame;
};

// Times the window's frames: a frame starts when the window takes its update request, its polish
// runs until the scene graph starts to synchronise, and it ends when the frame is swapped.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QQuickWindow &window)
        : m_window(window)
    {
        window.installEventFilter(this);
        connect(
            &window, &QQuickWindow::beforeSynchronizing, this, [this] { m_syncStart = now(); }, Qt::DirectConnection);
        connect(
            &window, &QQuickWindow::frameSwapped, this,
            [this] {
                if (m_frameStart < 0)
                    return;
                m_split.polish += (m_syncStart - m_frameStart) / 1e6;
                m_split.syncAndRender += (now() - m_syncStart) / 1e6;
                m_frameStart = -1;
            },
            Qt::DirectConnection);
    }

    void start()
    {
        m_split = {};
        m_sawFrame = false;
        m_frameStart = -1;
        m_since.start();
    }
    // Work outside the frames, put before or after the first frame by when it ended.
    void noteWork(const QString &what, double milliseconds)
    {
        (m_sawFrame ? m_split.workAfterFrame : m_split.workBeforeFrame)[what] += milliseconds;
    }
    // The window takes its frames as update requests, or as the timer that sends them.
    [[nodiscard]] bool isFrame(const TimedApplication::Delivery &delivery) const
    {
        return delivery.receiver == &m_window
            && (delivery.type == QEvent::UpdateRequest || delivery.type == QEvent::Timer);
    }
    // The split of an edit that took total milliseconds.
    [[nodiscard]] EditSplit finish(double total) const
    {
        EditSplit split = m_split;
        if (!m_sawFrame)
            split.beforeFrame = total;
        split.rest = std::max(0.0, total - split.beforeFrame - split.polish - split.syncAndRender);
        return split;
    }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (receiver == &m_window && event->type() == QEvent::UpdateRequest && m_frameStart < 0) {
            m_frameStart = now();
            m_syncStart = m_frameStart;
            if (!m_sawFrame)
                m_split.beforeFrame = double(m_frameStart) / 1e6;
            m_sawFrame = true;
        }
        return false;
    }

private:
    [[nodiscard]] qint64 now() const { return m_since.isValid() ? m_since.nsecsElapsed() : 0; }

    QQuickWindow &m_window;
    QElapsedTimer m_since;
    EditSplit m_split;
    qint64 m_frameStart = -1;
    qint64 m_syncStart = 0;
    bool m_sawFrame = false;
};

// Runs posted events and timers that are due until a pass delivers nothing; false when the loop
// never went idle.
bool drain(EventWatch &watch)
{
    for (int pass = 0; pass < drainPassLimit; ++pass) {
        const qint64 before = watch.delivered;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (watch.delivered == before)
            return true;
    }
    return false;
}

// Runs the event loop for the quiet window; the thread's processor time in it.
double quietWindow(EventWatch &watch)
{
    QEventLoop loop;
    watch.windowEnd.setSingleShot(true);
    const QMetaObject::Connection quit = QObject::connect(&watch.windowEnd, &QTimer::timeout, &loop, &QEventLoop::quit);
    watch.windowEnd.start(quietWindowMs);
    const double cpuAtStart = threadCpuMs();
    watch.recordTimers = true;
    loop.exec();
    watch.recordTimers = false;
    QObject::disconnect(quit);
    return threadCpuMs() - cpuAtStart;
}

struct EditKind {
    using Step = std::function<void(int round)>;
    // prepare is what the user does before the edit, untimed.
    EditKind(
        const char *name, Step edit, Step prepare = [](int) {})
        : name(name)
        , edit(std::move(edit))
        , prepare(std::move(prepare))
    {
    }

    const char *name;
    Step edit;
    Step prepare;
    QList<double> immediate;
    QList<EditSplit> splits;
    QList<double> later;
    QMap<QString, QList<qint64>> timers; // fired in the quiet window, with their delays
    int notIdle = 0;
};

struct Scene {
    BenchWindowApp &bench;
    TaskViews &tasks;
    TaskDetailController &detail;
    TaskList *shownList = nullptr;
    TaskList *otherList = nullptr;

    [[nodiscard]] ModelContext &context() const { return bench.context(); }
    // An open task among the first rows of the list, which the window shows; skip picks another.
    [[nodiscard]] TaskItem *shownTask(int skip) const
    {
        const QList<ListRow> &rows = tasks.list()->model()->rows();
        for (const ListRow &row : rows) {
            TaskItem *task = TaskListModel::taskOf(row);
            if (!task || task->isCompleted() || row.depth != 0
                || (task->id() == bench.shell().appState().selectedTaskID()))
                continue;
            if (skip-- == 0)
                return task;
        }
        return nullptr;
    }
    [[nodiscard]] TaskItem *taskOfOtherList(int round) const
    {
        const QList<TaskItem *> others = otherList->tasks();
        return others.isEmpty() ? nullptr : others[round % others.size()];
    }
};

TaskList *listNamed(ModelContext &context, const QString &name)
{
    const QList<TaskList *> lists = context.fetch<TaskList>().valueOr({});
    const auto it = std::ranges::find_if(lists, [&name](const TaskList *list) { return list->name() == name; });
    return it == lists.cend() ? nullptr : *it;
}

// Times a call the benchmark makes itself, with every delivery inside it, as one kind of work.
template<typename Call> void timeCall(const QString &what, TimedApplication &app, FrameWatch &frames, Call &&call)
{
    const TimedApplication::Enclosed inside(app);
    QElapsedTimer timer;
    timer.start();
    call();
    frames.noteWork(what, double(timer.nsecsElapsed()) / 1e6);
}

// One round of an edit, from the call until the loop is idle after the save; never inlined, so a
// profile of the program can pick out the edits by this frame.
Q_NEVER_INLINE void timeEdit(EditKind &kind, int round, EventWatch &watch, FrameWatch &frames, BenchWindowApp &bench)
{
    TimedApplication &app = bench.app();
    app.setObserver([&frames](const TimedApplication::Delivery &delivery) {
        if (!frames.isFrame(delivery))
            frames.noteWork(delivery.what, double(delivery.nanoseconds) / 1e6);
    });
    QElapsedTimer timer;
    watch.since.start();
    frames.start();
    timer.start();
    timeCall(u"the edit's own call"_s, app, frames, [&] { kind.edit(round); });
    bool idle = drain(watch);
    timeCall(u"save"_s, app, frames, [&] { (void)bench.context().save(); });
    idle = drain(watch) && idle;
    const double total = double(timer.nsecsElapsed()) / 1e6;
    app.setObserver({});
    kind.immediate.append(total);
    kind.splits.append(frames.finish(total));
    if (!idle)
        ++kind.notIdle;
}

void reportTimers(const QMap<QString, QList<qint64>> &timers)
{
    for (auto it = timers.cbegin(); it != timers.cend(); ++it) {
        QList<double> delays;
        for (const qint64 delay : it.value())
            delays.append(double(delay));
        std::printf("%30s timer %s fired %lld times, median delay %.0f ms\n", "", qPrintable(it.key()),
                    qlonglong(it.value().size()), percentile(delays, 0.5));
    }
}

// The kinds of work that took the most time, by their median over the rounds (a round without
// one counts as 0), down to a twentieth of a millisecond.
void reportWork(const char *when, const QList<WorkByKind> &rounds)
{
    constexpr int shownKinds = 8;
    constexpr double shownFrom = 0.05;
    QSet<QString> names;
    for (const WorkByKind &work : rounds) {
        for (auto it = work.cbegin(); it != work.cend(); ++it)
            names.insert(it.key());
    }
    QList<QPair<double, QString>> medians;
    for (const QString &name : std::as_const(names)) {
        QList<double> values;
        for (const WorkByKind &work : rounds)
            values.append(work.value(name));
        if (const double median = percentile(values, 0.5); median >= shownFrom)
            medians.append({ median, name });
    }
    std::ranges::sort(medians, std::greater<>());
    std::printf("%30s %s:", "", when);
    if (medians.isEmpty())
        std::printf(" nothing over %.2f ms", shownFrom);
    for (qsizetype i = 0; i < std::min(medians.size(), qsizetype(shownKinds)); ++i)
        std::printf("%s %s %.2f ms", i ? ";" : "", qPrintable(medians[i].second), medians[i].first);
    std::printf("\n");
}

// The median of each part over the rounds.
void reportSplit(const EditKind &kind)
{
    QList<double> before;
    QList<double> polish;
    QList<double> render;
    QList<double> rest;
    for (const EditSplit &split : kind.splits) {
        before.append(split.beforeFrame);
        polish.append(split.polish);
        render.append(split.syncAndRender);
        rest.append(split.rest);
    }
    std::printf("%30s before the frame %6.2f ms | frame: polish %6.2f ms, sync and render %6.2f ms | rest %6.2f ms\n",
                "", percentile(before, 0.5), percentile(polish, 0.5), percentile(render, 0.5), percentile(rest, 0.5));
    QList<WorkByKind> workBefore;
    QList<WorkByKind> workAfter;
    for (const EditSplit &split : kind.splits) {
        workBefore.append(split.workBeforeFrame);
        workAfter.append(split.workAfterFrame);
    }
    reportWork("before the frame", workBefore);
    reportWork("after the frame", workAfter);
}

void report(const EditKind &kind, double baselineLater)
{
    std::printf("%-28s until idle: median %6.2f ms, p95 %6.2f ms", kind.name, percentile(kind.immediate, 0.5),
                percentile(kind.immediate, 0.95));
    std::printf(" | later, over %d ms: median %+6.2f ms", quietWindowMs, percentile(kind.later, 0.5) - baselineLater);
    if (kind.notIdle)
        std::printf(" | never idle in %d rounds", kind.notIdle);
    std::printf("\n");
    reportSplit(kind);
    reportTimers(kind.timers);
}
} // namespace

int main(int argc, char **argv)
{
    // Frames are requested without the platform's few milliseconds of grace, so the frame an edit
    // asks for is part of the work until idle.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    BenchWindowApp bench(argc, argv);
    if (!bench.openGeneratedStore(taskCount))
        return EXIT_FAILURE;
    ModelContext &context = bench.context();

    Scene scene { bench, bench.windows().tasks(), bench.windows().taskDetail() };
    scene.shownList = listNamed(context, u"List 7"_s);
    scene.otherList = listNamed(context, u"List 8"_s);
    if (!scene.shownList || !scene.otherList)
        return EXIT_FAILURE;
    AppState &appState = bench.shell().appState();
    const SidebarItem shown = SidebarItem::list(scene.shownList->id());
    bench.services().settings().setGroupMode(TaskGroupMode::Date, shown.id());
    bench.services().settings().setSortMode(TaskSortMode::Date, shown.id());
    appState.setSection(AppSections::AppSection::Tasks);
    appState.setSidebarSelection(shown);

    QQuickWindow *window = bench.openWindow();
    if (!window)
        return EXIT_FAILURE;
    window->show();
    EventWatch watch;
    FrameWatch frames(*window);
    (void)drain(watch);
    appState.setSelectedTaskID(scene.shownTask(3)->id());
    (void)drain(watch);
    std::printf("one edit in the main window over %d tasks, %d rows in the list, detail panel open:\n", taskCount,
                scene.tasks.list()->model()->count());

    TaskRowCommands &rows = *scene.tasks.rows();
    QList<EditKind> kinds {
        { "rename a shown task",
          [&](int round) { scene.detail.text()->editTitle(u"Renamed in round %1"_s.arg(round)); } },
        { "complete a shown task", [&](int round) { (void)rows.toggleCompleted(scene.shownTask(round % 5)); } },
        { "move a due date (row moves)",
          [&](int round) {
              TaskItem *task = scene.shownTask(round % 5);
              rows.setDueDay(task, round % 2 ? TaskRowCommands::Day::ThisWeekend : TaskRowCommands::Day::Tomorrow);
          } },
        { "quick add", [&](int) { (void)scene.tasks.quickAdd()->submit(); },
          [&](int round) { scene.tasks.quickAdd()->setText(u"Added in round %1 tomorrow"_s.arg(round)); } },
        { "delete a shown task", [&](int round) { rows.moveToTrash(scene.shownTask(round % 5)); } },
        { "edit a task not shown",
          [&](int round) {
              TaskItem *task = scene.taskOfOtherList(round);
              task->setNotes(u"Edited in round %1"_s.arg(round));
          } },
    };

    // What the idle window does by itself over the same time.
    EditKind noEdit { "no edit", [](int) {} };
    for (int round = 0; round < 5; ++round) {
        watch.since.start();
        noEdit.later.append(quietWindow(watch));
        for (const auto &[who, delay] : std::as_const(watch.firedTimers))
            noEdit.timers[who].append(delay);
        watch.firedTimers.clear();
    }
    const double baselineLater = percentile(noEdit.later, 0.5);
    std::printf("without an edit, over %d ms: %.2f ms of processor time\n", quietWindowMs, baselineLater);
    reportTimers(noEdit.timers);

    const QStringList picked = QCoreApplication::arguments().mid(1);
    for (EditKind &kind : kinds) {
        const QString name = QString::fromLatin1(kind.name);
        if (!picked.isEmpty()
            && std::ranges::none_of(picked, [&name](const QString &word) { return name.contains(word); }))
            continue;
        for (int round = 0; round < rounds; ++round) {
            kind.prepare(round);
            (void)drain(watch);
            timeEdit(kind, round, watch, frames, bench);
            watch.firedTimers.clear();
            kind.later.append(quietWindow(watch));
            for (const auto &[who, delay] : std::as_const(watch.firedTimers))
                kind.timers[who].append(delay);
            watch.firedTimers.clear();
        }
        report(kind, baselineLater);
        std::fflush(stdout);
    }
    return EXIT_SUCCESS;
}
