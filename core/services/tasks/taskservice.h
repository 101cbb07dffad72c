#pragma once

class LocalAccount;
class ModelContext;
class TaskItem;
class TaskList;

// The task operations whose rules must be the same wherever they are triggered: completing (with
// the roll-forward of a repeating task), reopening, the trash, deleting for good, and making sure
// the Inbox exists. Callers log their edits through ActivityLogger and save; only the seed saves.
namespace TaskService {
// Completes the task and its open direct subtasks; a repeating task with a due date leaves a new
// open occurrence at its next date, which alone keeps the rule.
void complete(TaskItem &task, ModelContext &context);
void toggleCompleted(TaskItem &task, ModelContext &context);
// Trashes the task with its direct subtasks.
void moveToTrash(TaskItem &task, ModelContext &context);
void restoreFromTrash(TaskItem &task);
// Removes the task with its subtasks and comments from the store.
void deleteForever(TaskItem &task, ModelContext &context);
void emptyTrash(ModelContext &context);
// The Inbox, created with the welcome tasks when the store has none; nullptr when the store
// could not be read, since seeding then could make a second Inbox. The store's own account, when
// it has one, becomes the local account. The Inbox's id begins with the time it was seeded, so
// that where devices of one account meet with an Inbox each, the lowest id is the first seeded.
[[nodiscard]] TaskList *ensureSeedData(ModelContext &context, LocalAccount &localAccount);
// Whether the task reads as one of the welcome tasks did when they were seeded.
[[nodiscard]] bool readsAsSeeded(const TaskItem &task);
} // namespace TaskService
