/*
 * Changes a task's state together with what hangs on it: its subtasks, its reminders and the next
 * occurrence of a repeating task. Completion and trash flags reach the task and its direct
 * subtasks, while reminders are cancelled down to every depth. Subtask edits open a RecordEdit
 * before their first setter; complete() opens none for the task itself, and toggleCompleted()
 * holds that one across the call. Seeding stands apart: it saves by itself, and readsAsSeeded()
 * compares tasks with the same welcome texts.
 */
#include "core/services/tasks/taskservice.h"

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/localaccount.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/store/recordedit.h"

using namespace Qt::StringLiterals;

namespace {
// Reminders follow the task to its subtasks at every depth.
void forTaskAndEverySubtask(const TaskItem &task, void (*apply)(const TaskItem &))
{
    apply(task);
    for (const TaskItem *subtask : TaskDependencyHelper::descendants(task))
        apply(*subtask);
}

// The copy starts open, since completion is not carried over, and it has no subtasks. It keeps the
// sort order, so it takes the same place in the custom order as the task it follows.
TaskItem *createNextOccurrence(const TaskItem &task, const RecurrenceRule &rule, const QDateTime &dueDate,
                               ModelContext &context)
{
    auto *next = new TaskItem(task.title(), task.notes(), dueDate, task.hasDueTime(), task.priority(), task.list(),
                              task.sortOrder());
    next->setRecurrenceRule(rule);
    next->setReminderOffsets(task.reminderOffsets());
    next->setDurationMinutes(task.durationMinutes());
    next->setTags(task.tags());
    next->setIsShared(task.isShared());
    next->setAssigneeID(task.assigneeID());
    next->setCreatorID(task.creatorID());
    next->setIsPinned(task.isPinned());
    next->setEstimatedPomos(task.estimatedPomos());
    return context.insert(next);
}

// readsAsSeeded() compares stored tasks with these texts word for word, so after a change here
// tasks seeded with the old wording no longer match.
const QString welcomeNotes = u"Press Ctrl+N to quickly add a task. Try typing things like:\n\n"
                             u"\u201CBuy groceries tomorrow 5pm #errands !high\u201D\n\n"
                             u"Dates, times, #tags, @lists, priorities and \u201Cevery day\u201D repeats are parsed "
                             u"automatically."_s;
const QString welcomeTitle = u"Welcome to Quorvale \U0001F44B"_s;
const QStringList welcomeSubtaskTitles { u"Create a list from the sidebar"_s, u"Drag a task onto the calendar"_s };

// A UUID whose first 48 bits are the milliseconds since 1970, as version 7 has them, so that ids
// made later sort after it.
QUuid timeOrderedID(const QDateTime &now)
{
    QByteArray bytes = QUuid::createUuid().toRfc4122();
    const quint64 msecs = quint64(now.toMSecsSinceEpoch());
    // Writes the low 48 bits with the highest byte first: the shift runs from 40 for byte 0 down
    // to 0 for byte 5. That order is what makes a byte-wise comparison follow time.
    for (int i = 0; i < 6; ++i)
        bytes[i] = char((msecs >> (8 * (5 - i))) & 0xFF);
    // The upper half of byte 6 holds the version and the lower half stays random, so 0x4A becomes
    // 0x7A.
    bytes[6] = char((bytes[6] & 0x0F) | 0x70);
    return QUuid::fromRfc4122(bytes);
}
} // namespace

void TaskService::complete(TaskItem &task, ModelContext &context)
{
    if (const auto rule = task.recurrenceRule(); rule && task.dueDate()) {
        // When the rule gives no further date nothing is created and the task keeps its rule. A
        // task without a due date has nothing to count from and is simply completed.
        if (const auto nextDate = rule->nextDate(*task.dueDate(), Calendar::current())) {
            TaskItem *next = createNextOccurrence(task, *rule, *nextDate, context);
            NotificationService::reschedule(*next);
            // Only the newest occurrence repeats.
            task.setRecurrenceRule(std::nullopt);
        }
    }
    // One instant is shared by the task and the subtasks completed with it.
    const QDateTime now = Clock::now();
    task.setIsCompleted(true);
    task.setCompletedAt(now);
    NotificationService::cancelReminders(task);
    for (TaskItem *subtask : task.subtasks()) {
        // A subtask that was already done keeps its own completion time.
        if (!subtask->isCompleted()) {
            const RecordEdit subtaskEdit(*subtask);
            subtask->setIsCompleted(true);
            subtask->setCompletedAt(now);
        }
        // Runs for completed subtasks too, because open tasks may sit below them; those deeper
        // tasks lose their reminders but are not completed.
        forTaskAndEverySubtask(*subtask, NotificationService::cancelReminders);
    }
}

// Reopening clears the marks on this task alone; subtasks completed along with it stay completed.
void TaskService::toggleCompleted(TaskItem &task, ModelContext &context)
{
    const RecordEdit edit(task);
    if (task.isCompleted()) {
        task.setIsCompleted(false);
        task.setCompletedAt(std::nullopt);
        task.setWontDo(false);
    } else {
        complete(task, context);
    }
    task.setModifiedAt(Clock::now());
    NotificationService::reschedule(task);
}

void TaskService::moveToTrash(TaskItem &task, ModelContext &)
{
    const RecordEdit edit(task);
    const QDateTime now = Clock::now();
    task.setIsInTrash(true);
    task.setDeletedAt(now);
    task.setModifiedAt(now);
    NotificationService::cancelReminders(task);
    for (TaskItem *subtask : task.subtasks()) {
        // One already in the trash keeps when it went there, as a completed one keeps when it was
        // done: that date follows the edit that put it there and is never edited alone.
        if (!subtask->isInTrash()) {
            const RecordEdit subtaskEdit(*subtask);
            subtask->setIsInTrash(true);
            subtask->setDeletedAt(now);
        }
        // Outside the check above, so reminders are also cancelled below a subtask that was in the
        // trash before.
        forTaskAndEverySubtask(*subtask, NotificationService::cancelReminders);
    }
}

void TaskService::restoreFromTrash(TaskItem &task)
{
    const RecordEdit edit(task);
    task.setIsInTrash(false);
    task.setDeletedAt(std::nullopt);
    task.setModifiedAt(Clock::now());
    // Comes after the trash flag is cleared, so the reminders are worked out for a task that is
    // active again.
    NotificationService::reschedule(task);
    for (TaskItem *subtask : task.subtasks()) {
        const RecordEdit subtaskEdit(*subtask);
        subtask->setIsInTrash(false);
        subtask->setDeletedAt(std::nullopt);
        // Reaches as deep as the cancelling in moveToTrash(), so deeper subtasks that lost their
        // reminders there are covered as well.
        forTaskAndEverySubtask(*subtask, NotificationService::reschedule);
    }
}

void TaskService::deleteForever(TaskItem &task, ModelContext &context)
{
    // Cancelled before the removal, while the subtasks can still be reached through the task.
    forTaskAndEverySubtask(task, NotificationService::cancelReminders);
    context.remove(&task);
}

void TaskService::emptyTrash(ModelContext &context)
{
    FetchDescriptor<TaskItem> trashed;
    trashed.predicate = [](const TaskItem &task) { return task.isInTrash(); };
    const auto fetched = context.fetch(trashed);
    if (!fetched.isOk()) {
        qCWarning(lcStore, "emptying the trash skipped: %s", qUtf8Printable(fetched.error()));
        return;
    }
    for (TaskItem *task : fetched.value()) {
        // The fetched list can hold a parent and its subtask, and removing the first deletes the
        // second. The flag is read on a task removed earlier in this loop, so remove() has to
        // leave the object readable.
        if (task->isDeleted())
            continue; // went with its parent
        forTaskAndEverySubtask(*task, NotificationService::cancelReminders);
        context.remove(task);
    }
}

TaskList *TaskService::ensureSeedData(ModelContext &context, LocalAccount &localAccount)
{
    FetchDescriptor<TaskList> inboxes;
    inboxes.predicate = [](const TaskList &list) { return list.isInbox(); };
    const auto found = context.fetch(inboxes);

    // Done before the Inbox result is looked at, so the local account is set even when the Inbox
    // exists already or its lookup failed.
    FetchDescriptor<UserAccount> me;
    me.predicate = [](const UserAccount &account) { return account.isMe(); };
    if (const auto accounts = context.fetch(me); accounts.isOk() && !accounts.value().isEmpty())
        localAccount.setID(accounts.value().first()->id());

    if (!found.isOk()) {
        qCWarning(lcStore, "Inbox lookup failed, not seeding: %s", qUtf8Printable(found.error()));
        return nullptr;
    }
    if (!found.value().isEmpty())
        return found.value().first();

    auto *seeded = new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, -1.0, true);
    // The id is set before the insert, so the list enters the store under its final one.
    seeded->setId(timeOrderedID(Clock::now()));
    auto *inbox = context.insert(seeded);
    const QDateTime today = Calendar::current().startOfDay(Clock::now());
    // The welcome task is due today without a time. It is inserted before its subtasks, which need
    // it as their parent.
    auto *welcome = context.insert(new TaskItem(welcomeTitle, welcomeNotes, today, false, 0, inbox, 0));
    for (qsizetype i = 0; i < welcomeSubtaskTitles.size(); ++i) {
        auto *subtask = new TaskItem(welcomeSubtaskTitles[i], QString(), std::nullopt, false, 0, inbox, double(i));
        subtask->setParentTask(welcome);
        context.insert(subtask);
    }
    // A failed save is only logged; the caller still gets the Inbox that was inserted in the
    // context.
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore, "seed save failed: %s", qUtf8Printable(saved.error()));
    return inbox;
}

bool TaskService::readsAsSeeded(const TaskItem &task)
{
    if (task.isCompleted() || task.isInTrash())
        return false;
    // A subtask is judged by its own title and empty notes plus the parent's title; the parent's
    // notes are not compared. The same subtask title under another parent does not match.
    if (const TaskItem *parent = task.parentTask())
        return parent->title() == welcomeTitle && welcomeSubtaskTitles.contains(task.title()) && task.notes().isEmpty();
    return task.title() == welcomeTitle && task.notes() == welcomeNotes;
}
