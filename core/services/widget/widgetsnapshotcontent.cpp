/*
 * Gathers the widgets' figures from the store into one snapshot. build() fetches the tasks once,
 * takes today's list from a query, then walks all tasks to count them and group the open ones by
 * due day, from which the day lists are cut. Habits and focus sessions are fetched by their own
 * helpers. These get the same "now" and calendar as the task counts, so a build that runs across
 * midnight doesn't mix two days in them.
 */
#include "core/services/widget/widgetsnapshotcontent.h"

#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/models/habit.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/tasks/taskqueries.h"
#include "core/services/widget/widgethabitfigures.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
template<typename T> QList<T *> fetchAllOf(ModelContext &context)
{
    return context.fetch<T>().valueOr({});
}

// Completed tasks pass, because the count of tasks completed today needs them; isOpenTopLevel()
// adds the stricter test.
bool isTopLevelAndKept(const TaskItem &task)
{
    return !task.parentTask() && !task.isInTrash();
}

bool isOpenTopLevel(const TaskItem &task)
{
    return isTopLevelAndKept(task) && !task.isCompleted();
}

WidgetSnapshot::Task taskRecord(const TaskItem &task, const Calendar &calendar)
{
    WidgetSnapshot::Task record { task.id(),       task.title(), std::nullopt, task.isOverdue(calendar),
                                  task.priority(), std::nullopt, std::nullopt };
    // The date is tested as well as the flag, since it is dereferenced next.
    if (task.hasDueTime() && task.dueDate())
        record.timeLabel = DateHelpers::shortTime(*task.dueDate(), calendar);
    if (const TaskList *list = task.list()) {
        record.listName = list->name();
        record.listColorHex = list->colorHex();
    }
    return record;
}

QList<WidgetSnapshot::Task> taskRecords(const QList<TaskItem *> &tasks, qsizetype limit, const Calendar &calendar)
{
    QList<WidgetSnapshot::Task> records;
    // first() must not be asked for more than the list holds: 3 tasks under a limit of 10 give 3.
    for (const TaskItem *task : tasks.first(std::min(limit, tasks.size())))
        records.append(taskRecord(*task, calendar));
    return records;
}

// The translation context is written out because a free function has no tr() of its own. Later
// days get a short weekday, day and month in the calendar's locale.
QString dayLabel(QDate day, QDate today, const Calendar &calendar)
{
    if (day == today)
        return QCoreApplication::translate("WidgetSnapshotContent", "Today");
    if (day == today.addDays(1))
        return QCoreApplication::translate("WidgetSnapshotContent", "Tomorrow");
    return calendar.locale().toString(day, u"ddd d MMM"_s);
}

WidgetSnapshot::Focus focusFigures(ModelContext &context, const QDateTime &now, const Calendar &calendar)
{
    const QList<FocusSession *> sessions = fetchAllOf<FocusSession>(context);
    const QList<ForestProfile *> profiles = fetchAllOf<ForestProfile>(context);
    // Only the first profile counts. Without one, points and goal are 0 and the streak is worked
    // out with no protected days.
    const ForestProfile *profile = profiles.isEmpty() ? nullptr : profiles.constFirst();
    const QDate today = calendar.dateOf(now);
    const QDateTime from = calendar.startOfDay(today);
    // The start of the next day, not 24 hours on, as a day with a clock change may last 23 or 25
    // hours.
    const QDateTime to = calendar.startOfDay(today.addDays(1));

    WidgetSnapshot::Focus focus;
    focus.minutesToday = ForestCatalog::focusMinutes(sessions, from, to);
    // A session belongs to the day it started: one begun at 23:50 and completed after midnight
    // isn't counted for the new day, while one begun exactly at midnight is.
    focus.sessionsToday = std::count_if(sessions.cbegin(), sessions.cend(), [&](const FocusSession *session) {
        return session->kind() == u"focus"_s && session->completed() && session->startedAt() >= from
            && session->startedAt() < to;
    });
    focus.grovePoints = profile ? profile->points() : 0;
    focus.streakDays =
        ForestCatalog::currentStreak(sessions, profile ? profile->protectedDays() : QList<QDateTime>(), now, calendar);
    focus.dailyGoalMinutes = profile ? profile->dailyGoalMinutes() : 0;
    return focus;
}

QList<WidgetSnapshot::Habit> habitFigures(ModelContext &context, const QDateTime &now, const Calendar &calendar,
                                          int firstWeekday)
{
    QList<Habit *> habits = fetchAllOf<Habit>(context);
    // Stable, so habits with the same sortOrder keep the order they were fetched in.
    std::stable_sort(habits.begin(), habits.end(),
                     [](const Habit *a, const Habit *b) { return a->sortOrder() < b->sortOrder(); });
    const HabitMetrics::Moment moment = HabitMetrics::Moment::at(calendar, firstWeekday, now);
    QList<WidgetSnapshot::Habit> records;
    for (const Habit *habit : habits) {
        if (habit->isArchived())
            continue;
        const HabitMetrics::HabitDays days(*habit, moment);
        // Habits not due today are left out altogether, not shown with a count of zero.
        if (days.isScheduled(moment.today))
            records.append(WidgetHabitFigures::figures(*habit, days));
    }
    return records;
}
} // namespace

WidgetSnapshot WidgetSnapshotContent::build(ModelContext &context, const Settings &settings)
{
    const Calendar calendar = Calendar::current();
    const QDateTime now = Clock::now();
    const QDate today = calendar.dateOf(now);
    const QList<TaskItem *> tasks = fetchAllOf<TaskItem>(context);

    WidgetSnapshot snapshot;
    snapshot.generatedAt = now;
    snapshot.accentHex = settings.accentHex;
    // Sorted before it is cut, so the limit keeps the first tasks of that order. The counts below
    // aren't cut: with 14 open tasks due today, todayCount is 14 while this list stops at 10.
    snapshot.todayTasks =
        taskRecords(TaskQueries::defaultSort(TaskQueries::tasks(SidebarItem::today(), tasks, {}, std::nullopt)),
                    maximumTodayTasks, calendar);

    QHash<QDate, QList<TaskItem *>> openByDay;
    for (TaskItem *task : tasks) {
        // An open task without a due date fits neither branch and is counted nowhere.
        if (isOpenTopLevel(*task) && task->dueDate()) {
            const QDate due = calendar.dateOf(*task->dueDate());
            openByDay[due].append(task);
            // Compares days, not times: a task due at 09:00 today still adds to todayCount at
            // 15:00.
            if (due < today)
                ++snapshot.overdueCount;
            else if (due == today)
                ++snapshot.todayCount;
        } else if (isTopLevelAndKept(*task) && task->isCompleted() && task->completedAt()
                   && calendar.dateOf(*task->completedAt()) == today) {
            // Goes by the day of completion, whatever the due date was.
            ++snapshot.completedTodayCount;
        }
    }
    for (int offset = 0; offset < upcomingDayCount; ++offset) {
        const QDate day = today.addDays(offset);
        // A day without tasks still gets its entry, since value() gives an empty list for an
        // unknown day; the snapshot therefore has seven days, today first.
        snapshot.upcomingDays.append(
            { day.toString(Qt::ISODate), dayLabel(day, today, calendar),
              taskRecords(TaskQueries::defaultSort(openByDay.value(day)), maximumTasksPerDay, calendar) });
    }
    snapshot.habits = habitFigures(context, now, calendar, settings.firstWeekday);
    snapshot.focus = focusFigures(context, now, calendar);
    return snapshot;
}
