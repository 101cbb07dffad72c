/*
 * Carries out a user's edits to a task and does the bookkeeping that goes with them: the modified
 * stamp, the reminders where the due date or completion is involved, and an activity entry.
 * Setters compare with the present value first, so setting the same value again neither stamps nor
 * logs. The fields are changed before the reminders are planned and the entry is logged, because
 * both read the task as it then stands. Completing, trashing and deleting are handed to
 * TaskService. No function here calls save on the context itself.
 */
#include "core/services/tasks/taskactions.h"

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/services/tasks/taskservice.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "platform/store/recordedit.h"

using namespace Qt::StringLiterals;

namespace {
const QString arrow = u" \u2192 "_s;

void logEdit(TaskItem &task, const QString &detail, ModelContext &context)
{
    task.setModifiedAt(Clock::now());
    ActivityLogger::logTask(task, ActivityLogger::Action::edited, detail, context);
}

QString priorityName(int level)
{
    switch (level) {
    case 1:
        return u"Low"_s;
    case 2:
        return u"Medium"_s;
    case 3:
        return u"High"_s;
    default:
        return u"None"_s;
    }
}

// Carries the task's clock time over to another day: due Monday at 14:30 and moved to Thursday, it
// is due Thursday at 14:30, with any seconds dropped. A task without a due time or date gets the
// start of the day.
QDateTime dueOnDay(const TaskItem &task, QDate day, const Calendar &calendar)
{
    if (!task.hasDueTime() || !task.dueDate())
        return calendar.startOfDay(day);
    const QTime time = calendar.timeOf(*task.dueDate());
    return calendar.instant(day, QTime(time.hour(), time.minute()));
}

// Stamps, re-plans the reminders and logs the due date as it now stands.
void logDueEdit(TaskItem &task, ModelContext &context)
{
    task.setModifiedAt(Clock::now());
    // Reminder moments are worked out from the due date during this call, so the new date must
    // already be set.
    NotificationService::reschedule(task);
    const auto due = task.dueDate();
    const QString label = due ? DateHelpers::taskDueLabel(*due, task.hasDueTime(), Calendar::current()) : u"none"_s;
    ActivityLogger::logTask(task, ActivityLogger::Action::edited, u"due"_s + arrow + label, context);
}

// A start date never lies on a later day than the due date.
void applyDue(TaskItem &task, const QDateTime &due, bool hasDueTime, ModelContext &context)
{
    const Calendar calendar = Calendar::current();
    task.setDueDate(due);
    task.setHasDueTime(hasDueTime);
    // Days are compared, not instants: with a due date on the 5th at 9:00, a start on the 5th at
    // 18:00 stays, while a start on the 7th is pulled back to the start of the 5th.
    const QDateTime dueDayStart = calendar.startOfDay(due);
    if (const auto start = task.startDate(); start && calendar.startOfDay(*start) > dueDayStart)
        task.setStartDate(dueDayStart);
    logDueEdit(task, context);
}
} // namespace

void TaskActions::toggleCompleted(TaskItem &task, ModelContext &context, const QList<TaskItem *> &allTasks,
                                  const NotificationPresentation &notices)
{
    // Read before the toggle, since both the logged action and the notice to dependents depend on
    // the state the task had.
    const bool wasCompleted = task.isCompleted();
    TaskService::toggleCompleted(task, context);
    ActivityLogger::logTask(task,
                            wasCompleted ? ActivityLogger::Action::uncompleted : ActivityLogger::Action::completed,
                            QString(), context);
    // Reopening a task unblocks nothing, so dependents are looked at only after a completion.
    if (!wasCompleted)
        TaskDependencyHelper::notifyUnblockedDependents(task, allTasks, context, notices);
}

void TaskActions::setDueDay(TaskItem &task, const std::optional<QDate> &day, ModelContext &context)
{
    const RecordEdit edit(task);
    if (!day) {
        // The time flag is cleared together with the date, so the task can't claim a due time
        // without a day.
        task.setDueDate(std::nullopt);
        task.setHasDueTime(false);
        logDueEdit(task, context);
        return;
    }
    // The new instant is worked out from the old due date before applyDue overwrites it.
    applyDue(task, dueOnDay(task, *day, Calendar::current()), task.hasDueTime(), context);
}

void TaskActions::setDue(TaskItem &task, const QDateTime &due, bool hasDueTime, ModelContext &context)
{
    // A task without a due date never equals the given one, so the first date set always goes
    // through.
    if (task.dueDate() == due && task.hasDueTime() == hasDueTime)
        return;
    const RecordEdit edit(task);
    applyDue(task, due, hasDueTime, context);
}

void TaskActions::setDueTime(TaskItem &task, const std::optional<QTime> &time, ModelContext &context)
{
    const auto due = task.dueDate();
    // A time needs a day to belong to, so a task without a due date is left alone.
    if (!due)
        return;
    const RecordEdit edit(task);
    const Calendar calendar = Calendar::current();
    // The day is kept and only the clock time replaced: due on the 5th at 14:30 and given 9:00,
    // the task is due on the 5th at 9:00. With no time given, just the flag below changes.
    if (time)
        task.setDueDate(calendar.instant(calendar.dateOf(*due), *time));
    task.setHasDueTime(time.has_value());
    task.setModifiedAt(Clock::now());
    NotificationService::reschedule(task);
    ActivityLogger::logTask(task, ActivityLogger::Action::edited,
                            u"due"_s + arrow + DateHelpers::taskDueLabel(*task.dueDate(), task.hasDueTime(), calendar),
                            context);
}

void TaskActions::rename(TaskItem &task, const QString &title, ModelContext &context)
{
    if (task.title() == title)
        return;
    task.setTitle(title);
    logEdit(task, u"title"_s + arrow + u"\u201C"_s + title + u"\u201D"_s, context);
}

void TaskActions::assign(TaskItem &task, const UserAccount *account, ModelContext &context)
{
    // A null account means unassign. Turning it into nullopt first lets one comparison also catch
    // clearing a task that has no assignee.
    const std::optional<QUuid> accountID = account ? std::optional(account->id()) : std::nullopt;
    if (task.assigneeID() == accountID)
        return;
    task.setAssigneeID(accountID);
    task.setModifiedAt(Clock::now());
    ActivityLogger::logTask(task, ActivityLogger::Action::assigned,
                            account ? u"assigned to "_s + account->displayName() : u"unassigned"_s, context);
}

void TaskActions::markWontDo(TaskItem &task, ModelContext &context, const QList<TaskItem *> &allTasks,
                             const NotificationPresentation &notices)
{
    if (task.isCompleted())
        return;
    task.setWontDo(true);
    // The rule is taken off while TaskService completes the task, so that completion is handled as
    // that of a task that doesn't repeat, and is put back afterwards so the record keeps it.
    // Restoring it before the call would undo the point of removing it.
    const auto rule = task.recurrenceRule();
    task.setRecurrenceRule(std::nullopt);
    TaskService::complete(task, context);
    task.setRecurrenceRule(rule);
    task.setModifiedAt(Clock::now());
    // A completed task has no reminders to plan, so this comes down to removing the pending ones.
    NotificationService::reschedule(task);
    ActivityLogger::logTask(task, ActivityLogger::Action::completed, u"won't do"_s, context);
    TaskDependencyHelper::notifyUnblockedDependents(task, allTasks, context, notices);
}

void TaskActions::moveToTrash(TaskItem &task, ModelContext &context)
{
    // A task that came from the partner skips the trash: it is deleted for good, and no entry is
    // logged here. Return before the code below, which would go on using the task.
    if (task.receivedFromPartner()) {
        TaskService::deleteForever(task, context);
        return;
    }
    TaskService::moveToTrash(task, context);
    ActivityLogger::logTask(task, ActivityLogger::Action::deleted, QString(), context);
}

void TaskActions::setShared(TaskItem &task, bool shared, ModelContext &context)
{
    // Only its owner shares a task or stops sharing it.
    if (task.isShared() == shared || task.receivedFromPartner())
        return;
    // The log call below takes its action from the requested value, which by now is also the
    // task's own.
    task.setIsShared(shared);
    task.setModifiedAt(Clock::now());
    ActivityLogger::logTask(task, shared ? ActivityLogger::Action::shared : ActivityLogger::Action::unshared, QString(),
                            context);
}

void TaskActions::togglePin(TaskItem &task, ModelContext &context)
{
    task.setIsPinned(!task.isPinned());
    task.setModifiedAt(Clock::now());
    // Whether a task is pinned is each person's own view of it: the entry is the user's alone,
    // as nothing of the task anyone shares with them changed.
    ActivityLogger::log(u"task"_s, task.id(), task.title(), ActivityLogger::Action::edited,
                        task.isPinned() ? u"pinned"_s : u"unpinned"_s, false, context);
}

void TaskActions::setPriority(TaskItem &task, int level, ModelContext &context)
{
    if (task.priority() == level)
        return;
    task.setPriority(level);
    logEdit(task, u"priority"_s + arrow + priorityName(level), context);
}

void TaskActions::setDuration(TaskItem &task, std::optional<int> minutes, ModelContext &context)
{
    if (task.durationMinutes() == minutes)
        return;
    task.setDurationMinutes(minutes);
    logEdit(task, u"duration"_s + arrow + (minutes ? durationLabel(*minutes) : u"none"_s), context);
}

void TaskActions::setEstimatedPomos(TaskItem &task, int count, ModelContext &context)
{
    if (task.estimatedPomos() == count)
        return;
    task.setEstimatedPomos(count);
    // Zero stands for no estimate and is logged as "none".
    logEdit(task, u"focus estimate"_s + arrow + (count == 0 ? u"none"_s : QString::number(count)), context);
}

void TaskActions::move(TaskItem &task, TaskList &list, ModelContext &context)
{
    // Lists are compared by id, and a task without a list always goes on to the move.
    if (task.list() && task.list()->id() == list.id())
        return;
    task.setList(&list);
    // Subtasks follow their parent into the new list, without a stamp or an activity entry of
    // their own.
    for (TaskItem *subtask : task.subtasks())
        subtask->setList(&list);
    logEdit(task, u"moved to "_s + list.name(), context);
}

// Builds a second task from the source, then copies its subtasks in sorted order, leaving out
// those in the trash. The source's completion and assignee are not carried over. The returned
// reference is to the copy inserted into the context.
TaskItem &TaskActions::duplicate(const TaskItem &source, const DuplicateOptions &options, ModelContext &context)
{
    // The step is added to the source's position: 10 with a step of 1 puts the copy at 11.
    auto *copy = new TaskItem(source.title(), source.notes(), source.dueDate(), source.hasDueTime(), source.priority(),
                              source.list(), source.sortOrder() + options.orderStep);
    copy->setTags(source.tags());
    copy->setReminderOffsets(source.reminderOffsets());
    copy->setDurationMinutes(source.durationMinutes());
    copy->setEstimatedPomos(source.estimatedPomos());
    copy->setRecurrenceRule(source.recurrenceRule());
    copy->setIsPinned(source.isPinned());
    copy->setStartDate(source.startDate());
    copy->setIsShared(source.isShared());
    context.insert(copy);
    const bool withProgress = options.subtasks == SubtaskCopy::WithProgress;
    for (const TaskItem *subtask : source.sortedSubtasks()) {
        if (subtask->isInTrash())
            continue;
        // With progress, a subtask keeps its due date and completion and joins the copy's list;
        // otherwise it comes without either and in the list the original subtask has.
        auto *copied =
            new TaskItem(subtask->title(), subtask->notes(), withProgress ? subtask->dueDate() : std::nullopt,
                         withProgress && subtask->hasDueTime(), subtask->priority(),
                         withProgress ? copy->list() : subtask->list(), subtask->sortOrder());
        if (withProgress) {
            copied->setIsCompleted(subtask->isCompleted());
            copied->setCompletedAt(subtask->completedAt());
        }
        copied->setParentTask(copy);
        context.insert(copied);
    }
    // Comes after the due date and offsets are set, since the copy's reminders are planned from
    // them.
    NotificationService::reschedule(*copy);
    ActivityLogger::logTask(*copy, ActivityLogger::Action::created,
                            u"duplicate of \u201C"_s + source.title() + u"\u201D"_s, context);
    return *copy;
}

// The order of the tests decides the form: 120 gives "2h", 90 gives "1.5h", 45 gives "45m" and 80
// gives "1h 20m". Because the hour tests come first, 30 gives "0.5h" and 0 gives "0h".
QString TaskActions::durationLabel(int minutes)
{
    if (minutes % 60 == 0)
        return QString::number(minutes / 60) + u'h';
    if (minutes % 30 == 0)
        return QString::asprintf("%gh", minutes / 60.0);
    if (minutes <= 60)
        return QString::number(minutes) + u'm';
    return QString::number(minutes / 60) + u"h "_s + QString::number(minutes % 60) + u'm';
}

bool TaskActions::notYetStarted(const TaskItem &task)
{
    const auto start = task.startDate();
    if (!start || task.isCompleted())
        return false;
    const Calendar calendar = Calendar::current();
    // Both sides are cut to the start of their day, so a task that starts later today already
    // counts as started.
    return calendar.startOfDay(*start) > calendar.startOfDay(Clock::now());
}
