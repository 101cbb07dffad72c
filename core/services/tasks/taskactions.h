#pragma once

#include "platform/notifications/notificationdelegate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class ModelContext;
class TaskItem;
class TaskList;
class UserAccount;

// The one road for a single user edit of a task, whichever view it comes from. An edit whose
// guard fails (the value is already the one asked for) changes, logs and records nothing; an
// accepted edit stamps modifiedAt and ends with one activity entry, which saves the context and
// queues the task for sync. allTasks are the tasks the calling view holds: the dependents a
// completion may unblock, announced as the notices presentation says.
namespace TaskActions {
void toggleCompleted(TaskItem &task, ModelContext &context, const QList<TaskItem *> &allTasks,
                     const NotificationPresentation &notices);
// Keeps the due time of a timed task on the new day; no day clears the due date and its time.
void setDueDay(TaskItem &task, const std::optional<QDate> &day, ModelContext &context);
// Gives the task exactly this due date, with its time of day or as an all-day task; the same due
// date and kind again is no edit.
void setDue(TaskItem &task, const QDateTime &due, bool hasDueTime, ModelContext &context);
// A time puts the due date at that time of its day; no time keeps the stored instant and drops
// only the flag. An undated task stays undated.
void setDueTime(TaskItem &task, const std::optional<QTime> &time, ModelContext &context);
void rename(TaskItem &task, const QString &title, ModelContext &context);
// No account unassigns.
void assign(TaskItem &task, const UserAccount *account, ModelContext &context);
// Completes an open task without rolling a repeating one forward; its rule stays on it.
void markWontDo(TaskItem &task, ModelContext &context, const QList<TaskItem *> &allTasks,
                const NotificationPresentation &notices);
void setShared(TaskItem &task, bool shared, ModelContext &context);
void togglePin(TaskItem &task, ModelContext &context);
// 0 none, 1 low, 2 medium, 3 high.
void setPriority(TaskItem &task, int level, ModelContext &context);
void setDuration(TaskItem &task, std::optional<int> minutes, ModelContext &context);
// Planned focus sessions; 0 is none.
void setEstimatedPomos(TaskItem &task, int count, ModelContext &context);
// Trashes the task with its direct subtasks and logs it as deleted. A task a partner shares goes
// from the user's devices only, with nothing logged: the partner keeps it where it is.
void moveToTrash(TaskItem &task, ModelContext &context);
// Moves the task with its direct subtasks.
void move(TaskItem &task, TaskList &list, ModelContext &context);

// What a duplicate keeps of its source's live subtasks.
enum class SubtaskCopy {
    // Their dates and completion; they join the copy's list.
    WithProgress,
    // Only their titles, notes, priorities and lists; they start open and undated.
    Fresh,
};
// Where the ways to duplicate a task differ.
struct DuplicateOptions {
    // How far after its source the copy sorts.
    double orderStep = 0;
    SubtaskCopy subtasks = SubtaskCopy::WithProgress;
};
// Copies the task and its subtasks not in the trash, schedules the copy's reminders and logs it.
// The copy is open and has no dependencies, assignee or comments.
TaskItem &duplicate(const TaskItem &source, const DuplicateOptions &options, ModelContext &context);

// "1h", "1.5h", "45m" or "1h 40m".
[[nodiscard]] QString durationLabel(int minutes);
// Whether an open task's start date lies on a later day than today.
[[nodiscard]] bool notYetStarted(const TaskItem &task);
} // namespace TaskActions
