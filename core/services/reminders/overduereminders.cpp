/*
 * Decides which tasks are overdue and builds the notifications about them: one repeating digest
 * and a limited number of dated follow-ups. Open tasks with a due date come from the store, an
 * OverdueRule picks the overdue ones, and follow-up times are counted in whole intervals from the
 * due date. The follow-ups are then cut to the soonest across all tasks before any text is made.
 */
#include "core/services/reminders/overduereminders.h"

#include "core/models/taskitem.h"
#include "core/services/reminders/reminderpayload.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/datehelpers.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 minutesPerDay = 24 * 60;
const QString taskCategory = u"TASK_REMINDER"_s;

// One follow-up of one task, kept without its texts while the soonest are chosen.
struct Candidate {
    qsizetype order; // in the store
    const TaskItem *task;
    OverdueReminders::FollowUpTime time;
};

// The first whole number of intervals after the due date that can fall after now.
qint64 firstStepAfter(const QDateTime &lastDue, qint64 intervalSeconds, const QDateTime &now)
{
    // Division rounds down, so one more step passes now: 10000 seconds at an interval of 3600 give
    // 2 + 1 = 3, due at 10800. At exactly 7200 the result is also 3, since step 2 would fall on
    // now itself. A due date still ahead starts at step 1.
    const qint64 elapsed = lastDue.secsTo(now);
    return elapsed > 0 ? elapsed / intervalSeconds + 1 : 1;
}

// The task must have a due date, since the body reads it unchecked; openDatedTasks() returns only
// such tasks.
NotificationRequest followUpOf(const TaskItem &task, const OverdueReminders::FollowUpTime &time, bool playsSound)
{
    NotificationRequest request;
    request.identifier = OverdueReminders::followUpIdentifier(task.id(), time.step);
    request.title =
        task.title().isEmpty() ? QCoreApplication::translate("OverdueReminders", "Overdue task") : task.title();
    request.body = QCoreApplication::translate("OverdueReminders", "Still overdue. Was due %1.")
                       .arg(DateHelpers::taskDueLabel(*task.dueDate(), task.hasDueTime()));
    request.playsSound = playsSound;
    request.categoryIdentifier = taskCategory;
    request.userInfo = { { ReminderKeys::kind, ReminderKinds::followUp },
                         { ReminderKeys::taskID, UuidText::format(task.id()) } };
    request.fireDate = time.date;
    return request;
}
} // namespace

StoreResult<QList<TaskItem *>> OverdueReminders::openDatedTasks(ModelContext &context)
{
    FetchDescriptor<TaskItem> open;
    open.predicate = [](const TaskItem &task) { return !task.isCompleted() && !task.isInTrash() && task.dueDate(); };
    return context.fetch(open);
}

// A rule judges by the moment it was built with, so one kept past midnight would still count from
// the old day.
OverdueReminders::OverdueRule::OverdueRule(const QDateTime &now, const Calendar &calendar)
    : m_now(now)
    , m_startOfToday(calendar.startOfDay(now))
{
}

// A timed task due exactly at now isn't overdue yet. An untimed one due on Monday, whatever time
// its date holds, becomes overdue when Tuesday starts.
bool OverdueReminders::OverdueRule::isOverdue(const TaskItem &task) const
{
    if (task.isCompleted() || task.isInTrash())
        return false;
    const std::optional<QDateTime> due = task.dueDate();
    if (!due)
        return false;
    // The due day starts before today exactly when the due date lies before today's start.
    return *due < (task.hasDueTime() ? m_now : m_startOfToday);
}

bool OverdueReminders::isOverdue(const TaskItem &task, const QDateTime &now, const Calendar &calendar)
{
    return OverdueRule(now, calendar).isOverdue(task);
}

qsizetype OverdueReminders::overdueCount(ModelContext &context, const QDateTime &now, const Calendar &calendar)
{
    const OverdueRule rule(now, calendar);
    const QList<TaskItem *> tasks = openDatedTasks(context).valueOr({});
    return std::count_if(tasks.cbegin(), tasks.cend(), [&rule](const TaskItem *task) { return rule.isOverdue(*task); });
}

std::optional<RepeatingTime> OverdueReminders::dailyTime(qint64 minutesSinceMidnight)
{
    // 1439 gives 23:59, while 1440 would be midnight of the next day and gives none.
    if (minutesSinceMidnight < 0 || minutesSinceMidnight >= minutesPerDay)
        return std::nullopt;
    return RepeatingTime { int(minutesSinceMidnight / 60), int(minutesSinceMidnight % 60), std::nullopt };
}

std::optional<NotificationRequest> OverdueReminders::digestRequest(const SettingsStore &settings)
{
    // Minutes outside the day are how the digest counts as off. The request itself doesn't look at
    // the tasks, so it is built even when none is overdue.
    const auto time = dailyTime(settings.overdueDigestMinutes());
    if (!time)
        return std::nullopt;
    NotificationRequest request { digestIdentifier, QCoreApplication::translate("OverdueReminders", "Overdue tasks"),
                                  QCoreApplication::translate("OverdueReminders", "Review your overdue tasks."),
                                  settings.notificationSound() };
    request.userInfo = { { ReminderKeys::kind, ReminderKinds::digest } };
    request.repeats = time;
    return request;
}

QList<OverdueReminders::FollowUpTime>
OverdueReminders::followUpFireDates(const QDateTime &lastDue, qint64 intervalHours, const QDateTime &now, int maxCount)
{
    if (intervalHours <= 0 || maxCount <= 0)
        return {};
    const qint64 interval = intervalHours * 3600;
    const qint64 firstStep = firstStepAfter(lastDue, interval, now);
    QList<FollowUpTime> times;
    // Steps are tried in order until maxCount times are found. With step 3 first and maxCount 3,
    // these are steps 3, 4 and 5; the few spare steps make up for a date that isn't after now, and
    // the bound ends the loop regardless.
    for (qint64 step = firstStep; step <= firstStep + maxCount + 2 && times.size() < maxCount; ++step) {
        const QDateTime date = lastDue.addSecs(step * interval);
        if (date > now)
            times.append({ int(step), date });
    }
    return times;
}

QString OverdueReminders::followUpIdentifier(const QUuid &taskID, int step)
{
    // The step counts from the due date, not from now, so a follow-up keeps its identifier when
    // the list is built again later, as long as the due date and interval stay the same.
    return followUpPrefix + UuidText::format(taskID) + u'.' + QString::number(step);
}

QList<NotificationRequest> OverdueReminders::soonestFollowUps(ModelContext &context, const SettingsStore &settings,
                                                              const QDateTime &now, qsizetype limit)
{
    const qint64 hours = settings.overdueFollowUpHours();
    if (hours <= 0 || limit <= 0)
        return {};
    const auto tasks = openDatedTasks(context);
    if (!tasks.isOk())
        return {};
    // One rule and one now serve the whole run, so all tasks are judged at the same moment.
    const OverdueRule rule(now, Calendar::current());
    // Each task's follow-ups come no earlier than its first, so the soonest all belong to the
    // `limit` tasks whose first follow-up comes soonest (the store's order breaking ties).
    const qint64 interval = hours * 3600;
    QList<Candidate> firsts;
    const QList<TaskItem *> &all = tasks.value();
    for (qsizetype order = 0; order < all.size(); ++order) {
        if (!rule.isOverdue(*all[order]))
            continue;
        const QDateTime due = *all[order]->dueDate();
        // Must agree with followUpFireDates(), which works out the first step the same way;
        // otherwise the cut below could drop a task whose follow-up belongs in the result.
        const qint64 step = firstStepAfter(due, interval, now);
        firsts.append({ order, all[order], { int(step), due.addSecs(step * interval) } });
    }
    const auto byDate = [](const Candidate &a, const Candidate &b) { return a.time.date < b.time.date; };
    std::stable_sort(firsts.begin(), firsts.end(), byDate);
    // With a limit of 2 and first follow-ups at 10:00, 11:00 and 12:00, the third task goes: two
    // earlier times already fill the result.
    firsts.resize(std::min(limit, firsts.size()));
    // Back in the store's order, which breaks ties among the follow-ups of different tasks.
    std::sort(firsts.begin(), firsts.end(), [](const Candidate &a, const Candidate &b) { return a.order < b.order; });
    // Texts only for those that make the cut: labels cost far more than dates.
    QList<Candidate> candidates;
    for (const Candidate &first : std::as_const(firsts)) {
        for (const FollowUpTime &time : followUpFireDates(*first.task->dueDate(), hours, now, followUpsPerTask))
            candidates.append({ first.order, first.task, time });
    }
    // The candidates went in by store order and, within a task, by ascending step. The sort must
    // be stable to keep that order among equal dates.
    std::stable_sort(candidates.begin(), candidates.end(), byDate);
    // Up to three follow-ups per remaining task can exceed the limit, so the list is cut a second
    // time, now by single follow-ups.
    const auto cut = candidates.begin() + std::min(limit, candidates.size());
    QList<NotificationRequest> requests;
    for (auto it = candidates.begin(); it != cut; ++it)
        requests.append(followUpOf(*it->task, it->time, settings.notificationSound()));
    return requests;
}
