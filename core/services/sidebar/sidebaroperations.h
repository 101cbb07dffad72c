#pragma once

#include <QList>
#include <QString>
#include <optional>

class AppState;
class ListGroup;
class ModelContext;
class SavedFilter;
class Tag;
class TaskItem;
class TaskList;

// What the Tasks sidebar does to the store: creating, editing, moving, sharing and deleting
// lists, folders, tags and saved filters. Every edit reaches the sync outbox through the
// context's change sets, a list's deletion with a delete for each task it takes along.
namespace SidebarOperations {
// The name with white space trimmed at both ends; none when nothing is left.
[[nodiscard]] std::optional<QString> validName(const QString &name);

// What the list editor saves.
struct ListDraft {
    QString name;
    QString colorHex;
    QString icon;
    ListGroup *group = nullptr;
};
// Edits the list, or creates one at nextSortOrder when there is none. Nothing happens, and
// null comes back, while the name is empty.
TaskList *saveList(TaskList *existing, const ListDraft &draft, double nextSortOrder, ModelContext &context);
// Edits the tag, or creates one; null while the name is empty.
Tag *saveTag(Tag *existing, const QString &name, const QString &colorHex, ModelContext &context);
// False, changing nothing, while the name is empty.
bool renameGroup(ListGroup &group, const QString &name, ModelContext &context);
// A new expanded folder named "New Folder", after every other folder.
ListGroup *addGroup(ModelContext &context);
// One above the largest sortOrder of every list (Inbox and lists in folders included), or 1.
[[nodiscard]] double nextListSortOrder(ModelContext &context);

// Deletes the list with its tasks, their subtasks and comments, and cancels their reminders.
void deleteList(TaskList &list, AppState &state, ModelContext &context);
// A list a partner shares with the user goes from the user's devices with the partner's tasks in
// it; the partner keeps it all, and the user's own tasks in it go to the Inbox.
void leaveList(TaskList &list, AppState &state, ModelContext &context);
// Deletes the tag; its tasks only lose it.
void deleteTag(Tag &tag, AppState &state, ModelContext &context);
void deleteFilter(SavedFilter &filter, AppState &state, ModelContext &context);
// Deletes the folder; its lists stay, outside any folder.
void deleteGroup(ListGroup &group, ModelContext &context);
// Into the folder, or out of every folder for none.
void moveList(TaskList &list, ListGroup *group, ModelContext &context);
// Shares or unshares the user's own list (never the Inbox) with an activity entry, and queues its tasks'
// comments so the partner's copy follows.
void toggleShare(TaskList &list, ModelContext &context);

// Dropping tasks on a list moves them into it; on a tag, gives them the tag. Both stamp the
// tasks as modified. The number of tasks that changed.
int moveTasks(const QList<TaskItem *> &tasks, TaskList &list, ModelContext &context);
int tagTasks(const QList<TaskItem *> &tasks, Tag &tag, ModelContext &context);

// What deleting the list does; for a partner's list, what leaving it does for whom.
[[nodiscard]] QString deleteListMessage(const TaskList &list);
[[nodiscard]] QString deleteTagMessage(const Tag &tag);
[[nodiscard]] QString deleteFilterMessage(const SavedFilter &filter);
} // namespace SidebarOperations
