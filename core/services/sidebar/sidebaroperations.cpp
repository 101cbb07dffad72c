/*
 * Carries out the sidebar's edits on the store. Names pass through validName() before a record is
 * touched, so a refused edit leaves everything as it was. Accepted edits change the records first
 * and then save once for the whole step. Deleting a list, tag or filter moves the selection off it
 * while its id can still be read, and then removes the record. leaveList() prepares the tasks and
 * leaves the rest, saving included, to deleteList().
 */
#include "core/services/sidebar/sidebaroperations.h"

#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
// A deleted list, tag or filter that was selected gives way to Today.
void deselect(const SidebarItem &item, AppState &state)
{
    // Any other selection stands, so deleting a record the user is not looking at does not change
    // the view.
    if (state.sidebarSelection() != item)
        return;
    state.setSidebarSelection(SidebarItem::today());
    // The task was selected in the view that is going away, so its selection goes too.
    state.setSelectedTaskID(std::nullopt);
}

void cancelRemindersWithSubtasks(const TaskItem &task)
{
    NotificationService::cancelReminders(task);
    for (const TaskItem *subtask : TaskDependencyHelper::descendants(task))
        NotificationService::cancelReminders(*subtask);
}

template<typename T> QList<T *> fetchEvery(ModelContext &context)
{
    // A failed fetch reads as no records, so the callers that look for the largest sort order then
    // start at 1.
    return context.fetch(FetchDescriptor<T> {}).valueOr({});
}
} // namespace

std::optional<QString> SidebarOperations::validName(const QString &name)
{
    // "  Work " gives "Work", and three spaces give none. White space inside the name stays.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// nextSortOrder is used for a new list alone; an edited one keeps its place.
TaskList *SidebarOperations::saveList(TaskList *existing, const ListDraft &draft, double nextSortOrder,
                                      ModelContext &context)
{
    const std::optional<QString> name = validName(draft.name);
    if (!name)
        return nullptr;
    TaskList *list = existing;
    if (list) {
        list->setName(*name);
        list->setColorHex(draft.colorHex);
        list->setIcon(draft.icon);
    } else {
        list = context.insert(new TaskList(*name, draft.colorHex, draft.icon, nextSortOrder, false));
    }
    // Set for new and existing lists alike, so a draft without a folder takes an existing list out
    // of the one it was in.
    list->setGroup(draft.group);
    saveOrKeepPending(context);
    return list;
}

Tag *SidebarOperations::saveTag(Tag *existing, const QString &name, const QString &colorHex, ModelContext &context)
{
    const std::optional<QString> trimmed = validName(name);
    if (!trimmed)
        return nullptr;
    // From here on a new tag and an existing one are handled alike.
    Tag *tag = existing ? existing : context.insert(new Tag(*trimmed, colorHex));
    tag->setName(*trimmed);
    tag->setColorHex(colorHex);
    saveOrKeepPending(context);
    return tag;
}

bool SidebarOperations::renameGroup(ListGroup &group, const QString &name, ModelContext &context)
{
    const std::optional<QString> trimmed = validName(name);
    if (!trimmed)
        return false;
    group.setName(*trimmed);
    saveOrKeepPending(context);
    return true;
}

ListGroup *SidebarOperations::addGroup(ModelContext &context)
{
    const QList<ListGroup *> groups = fetchEvery<ListGroup>(context);
    double sortOrder = 1;
    if (!groups.isEmpty()) {
        // The largest order is used and not the number of folders, because deletions leave gaps:
        // orders 1, 2 and 5 give 6, where counting would give 4 and put the new folder before the
        // last one.
        const auto last = std::max_element(groups.cbegin(), groups.cend(), [](const ListGroup *a, const ListGroup *b) {
            return a->sortOrder() < b->sortOrder();
        });
        sortOrder = (*last)->sortOrder() + 1;
    }
    ListGroup *group = context.insert(new ListGroup(u"New Folder"_s, sortOrder));
    saveOrKeepPending(context);
    return group;
}

// Nothing is reserved by asking: two calls with no list added or changed between them give the
// same number.
double SidebarOperations::nextListSortOrder(ModelContext &context)
{
    const QList<TaskList *> lists = fetchEvery<TaskList>(context);
    if (lists.isEmpty())
        return 1;
    const auto last = std::max_element(lists.cbegin(), lists.cend(), [](const TaskList *a, const TaskList *b) {
        return a->sortOrder() < b->sortOrder();
    });
    return (*last)->sortOrder() + 1;
}

void SidebarOperations::deleteList(TaskList &list, AppState &state, ModelContext &context)
{
    deselect(SidebarItem::list(list.id()), state);
    // The reminders are reached through the tasks, which go with the list, so they must be
    // cancelled before remove().
    for (const TaskItem *task : list.tasks())
        cancelRemindersWithSubtasks(*task);
    context.remove(&list);
    saveOrKeepPending(context);
}

void SidebarOperations::leaveList(TaskList &list, AppState &state, ModelContext &context)
{
    // Held in a list of its own, because setList(nullptr) below changes which tasks belong to the
    // list.
    const QList<TaskItem *> tasks = list.tasks();
    for (TaskItem *task : tasks) {
        if (task->receivedFromPartner()) {
            cancelRemindersWithSubtasks(*task);
        } else {
            // The user's own tasks must be out before deleteList() runs, or they would be deleted
            // with the list. A task without a list counts as being in the Inbox.
            task->setList(nullptr);
            task->setModifiedAt(Clock::now());
        }
    }
    // The save in here also covers the tasks moved out above, so they and the list's removal are
    // saved together.
    deleteList(list, state, context);
}

// The tasks are not stamped as modified for losing the tag, unlike in tagTasks(), where they gain
// one.
void SidebarOperations::deleteTag(Tag &tag, AppState &state, ModelContext &context)
{
    deselect(SidebarItem::tag(tag.id()), state);
    context.remove(&tag);
    saveOrKeepPending(context);
}

void SidebarOperations::deleteFilter(SavedFilter &filter, AppState &state, ModelContext &context)
{
    deselect(SidebarItem::filter(filter.id()), state);
    context.remove(&filter);
    saveOrKeepPending(context);
}

void SidebarOperations::deleteGroup(ListGroup &group, ModelContext &context)
{
    // The lists are let go before the folder is removed, so none still refers to it. They keep
    // their sort orders.
    for (TaskList *list : group.lists())
        list->setGroup(nullptr);
    context.remove(&group);
    saveOrKeepPending(context);
}

// Changes the folder alone; the list's sort order stays, so its place among the lists there
// follows from the number it already has.
void SidebarOperations::moveList(TaskList &list, ListGroup *group, ModelContext &context)
{
    list.setGroup(group);
    saveOrKeepPending(context);
}

void SidebarOperations::toggleShare(TaskList &list, ModelContext &context)
{
    // Only its owner shares a list or stops sharing it.
    if (list.isInbox() || list.receivedFromPartner())
        return;
    // From here isShared() gives the new state, and the entry below picks its action by it: a list
    // that was private logs shared, and one that was shared logs unshared.
    list.setIsShared(!list.isShared());
    saveOrKeepPending(context);
    // Shared, so the partner sees the entry.
    ActivityLogger::log(u"list"_s, list.id(), list.name(),
                        list.isShared() ? ActivityLogger::Action::shared : ActivityLogger::Action::unshared, {}, true,
                        context);
}

int SidebarOperations::moveTasks(const QList<TaskItem *> &tasks, TaskList &list, ModelContext &context)
{
    int moved = 0;
    // Tasks already in the list are neither stamped nor counted: of 5 dropped with 2 already
    // there, 3 change and 3 is returned. A task given twice counts once, as it is in the list by
    // its second turn.
    for (TaskItem *task : tasks) {
        if (task->list() == &list)
            continue;
        task->setList(&list);
        task->setModifiedAt(Clock::now());
        ++moved;
    }
    // When no task moved there is nothing to write, so the save is left out.
    if (moved > 0)
        saveOrKeepPending(context);
    return moved;
}

int SidebarOperations::tagTasks(const QList<TaskItem *> &tasks, Tag &tag, ModelContext &context)
{
    int tagged = 0;
    for (TaskItem *task : tasks) {
        // The same rule as in moveTasks(): a task that has the tag keeps its modified time and is
        // left out of the number returned.
        if (task->tags().contains(&tag))
            continue;
        task->addTag(&tag);
        task->setModifiedAt(Clock::now());
        ++tagged;
    }
    if (tagged > 0)
        saveOrKeepPending(context);
    return tagged;
}

QString SidebarOperations::deleteListMessage(const TaskList &list)
{
    // The two texts follow what leaveList() and deleteList() do: the first keeps the user's own
    // tasks, the second takes all of them along.
    if (list.receivedFromPartner()) {
        return QCoreApplication::translate("SidebarOperations",
                                           "“%1” and its tasks will be removed from your devices. The person who "
                                           "shared it keeps the list and every task in it; tasks you added move to "
                                           "your Inbox.")
            .arg(list.name());
    }
    return QCoreApplication::translate("SidebarOperations",
                                       "“%1” and all of its tasks will be permanently deleted. This cannot be undone.")
        .arg(list.name());
}

QString SidebarOperations::deleteTagMessage(const Tag &tag)
{
    // The name goes in after translation, so a translation may put %1 anywhere. With a single
    // arg() call, a % sign in the name itself is kept as typed.
    return QCoreApplication::translate("SidebarOperations", "The “%1” tag will be removed from all of its tasks.")
        .arg(tag.name());
}

// Promises that the tasks stay, which holds because deleteFilter() removes the filter record and
// touches no task.
QString SidebarOperations::deleteFilterMessage(const SavedFilter &filter)
{
    return QCoreApplication::translate("SidebarOperations",
                                       "The “%1” saved filter will be removed. Your tasks stay where they are.")
        .arg(filter.name());
}
