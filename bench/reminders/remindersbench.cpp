#include "bench/support/looppauseprobe.h"
#include "bench/support/storegenerator.h"
#include "core/models/habit.h"
#include "core/models/quorvaleschema.h"
#include "core/models/taskitem.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/reminders/taskreminderreconciler.h"
#include "core/services/shell/settingsstore.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/memoryuserdefaults.h"
#include "platform/notifications/desktopnotificationcenter.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/notifications/notificationpresenter.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <limits>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// A generated planner of 100,000 tasks with habits that remind at one or two times a day, a
// third of them on weekdays only.
std::unique_ptr<ModelContainer> planner(int habitCount)
{
    auto container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    ModelContext &context = container->mainContext();
    context.setAutosaveEnabled(false);
    StoreGenerator::populate(context, 100000);
    for (int i = 0; i < habitCount; ++i) {
        auto *habit = context.insert(new Habit(u"Habit %1"_s.arg(i)));
        habit->setReminderMinutes(i % 2 ? QList<int> { 480 + i % 600 } : QList<int> { 420 + i % 300, 1200 });
        if (i % 3 == 0)
            habit->setScheduledWeekdays({ 2, 3, 4, 5, 6 });
    }
    return container;
}

// One refresh as the launch or an action runs it: the requests built, the engine's pending ones
// removed and the new ones added. With many habits the budget leaves no room for follow-ups;
// without habits the soonest overdue follow-ups are picked from every overdue task.
void BM_ReminderRefresh(benchmark::State &state)
{
    const int habits = int(state.range(0));
    const std::unique_ptr<ModelContainer> container = planner(habits);
    MemoryUserDefaults defaults;
    SettingsStore settings(defaults);
    settings.setOverdueFollowUpHours(2);
    MemoryNotificationCenter center;
    ReminderEngine engine(settings, center, TimerSource::system());
    engine.start(*container);
    for ([[maybe_unused]] auto _ : state) {
        engine.performRefresh();
        QCoreApplication::processEvents();
    }
    state.counters["requests"] = double(engine.scheduledCount());
}
BENCHMARK(BM_ReminderRefresh)->Arg(500)->Arg(0)->Unit(benchmark::kMillisecond);

class SilentPresenter : public NotificationPresenter {
public:
    [[nodiscard]] bool isAvailable() const override { return true; }
    void show(const NotificationRequest &, const QList<NotificationAction> &, bool) override { }
};

// The desktop centre at start: the persisted requests read, and the first check against the
// clock, which arms the timer for the earliest.
void BM_RearmPersistedRequests(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"notifications.json"_s);
    SilentPresenter presenter;
    {
        DesktopNotificationCenter center(presenter, file, TimerSource::system());
        const QDateTime now = Clock::now();
        for (int i = 0; i < count; ++i) {
            NotificationRequest request { u"%1-300"_s.arg(i), u"Task %1"_s.arg(i), u"Due Tomorrow"_s };
            request.userInfo = { { u"quorvale.kind"_s, u"task"_s } };
            if (i % 4 == 0)
                request.repeats =
                    RepeatingTime { (i / 4) % 24, i % 60, i % 8 ? std::optional(1 + i % 7) : std::nullopt };
            else
                request.fireDate = now.addSecs(3600 + i * 60);
            center.add(request);
        }
    }
    for ([[maybe_unused]] auto _ : state) {
        DesktopNotificationCenter center(presenter, file, TimerSource::system());
        center.deliverDue();
        benchmark::DoNotOptimize(center.nextFireDate());
    }
}
BENCHMARK(BM_RearmPersistedRequests)->Arg(10000)->Unit(benchmark::kMillisecond);

// The launch's catch-up of the tasks' own reminders over 100,000 tasks, every dated one with a
// reminder at its due time and one an hour before: with the pending file lost (every future
// reminder added, the file written) and with all of them already pending (nothing to do). The
// launch step itself only arms the wait, so none of this is on the first frame's path; the time
// is until the file is written. longestPauseMs is the longest the window waited for the catch-up,
// longestPauseWithWriteMs the longest until the notification centre's file holds its result
// (medians over iterations). With oneTurn the whole catch-up runs in a single slice, as it did
// before it was sliced.
void BM_TaskReminderCatchUp(benchmark::State &state)
{
    const bool filePresent = state.range(0) != 0;
    const qsizetype sliceSize =
        state.range(1) != 0 ? std::numeric_limits<qsizetype>::max() : TaskReminderReconciler::defaultSliceSize;
    const std::unique_ptr<ModelContainer> container = planner(0);
    qsizetype dated = 0;
    for (TaskItem *task : container->mainContext().fetch<TaskItem>().valueOr({})) {
        if (task->dueDate()) {
            task->setReminderOffsets({ 0, 3600 });
            ++dated;
        }
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(u"notifications.json"_s);
    SilentPresenter presenter;
    if (filePresent) {
        DesktopNotificationCenter center(presenter, file, TimerSource::system());
        TaskReminderReconciler reconciler(center, TimerSource::system());
        reconciler.start(*container);
        reconciler.catchUp();
        LoopPauseProbe().runUntil([&reconciler] { return !reconciler.isCatchingUp(); });
    }
    qsizetype pending = 0;
    LoopPauseProbe probe;
    std::vector<double> pauses;
    std::vector<double> pausesWithWrite;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        if (!filePresent)
            QFile::remove(file);
        auto center = std::make_unique<DesktopNotificationCenter>(presenter, file, TimerSource::system());
        TaskReminderReconciler reconciler(*center, TimerSource::system());
        reconciler.setSliceSize(sliceSize);
        reconciler.start(*container);
        QCoreApplication::processEvents();
        center->flush();
        state.ResumeTiming();
        QObject::connect(&reconciler, &TaskReminderReconciler::caughtUp, &reconciler,
                         [&probe, &pauses] { pauses.push_back(probe.longestMs()); });
        reconciler.catchUp();
        pausesWithWrite.push_back(probe.runUntil(
            [&reconciler, &center] { return !reconciler.isCatchingUp() && !center->hasUnwrittenChanges(); }));
        state.PauseTiming();
        center->pendingRequests([&pending](const QList<NotificationRequest> &all) { pending = all.size(); });
        QCoreApplication::processEvents();
        center.reset();
        state.ResumeTiming();
    }
    state.counters["datedTasks"] = double(dated);
    state.counters["pending"] = double(pending);
    state.counters["longestPauseMs"] = median(pauses);
    state.counters["longestPauseWithWriteMs"] = median(pausesWithWrite);
}
BENCHMARK(BM_TaskReminderCatchUp)
    ->ArgNames({ "filePresent", "oneTurn" })
    ->ArgsProduct({ { 0, 1 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond);
} // namespace
