/*
 * Turns stored model objects into the plain SyncDTO records that sync works with, through one
 * from() overload per model type, picked by the argument. The overloads share no state and don't
 * call each other, so they can run in any order. Links to other records are flattened to an id,
 * sometimes with a name, and a missing link leaves those fields as they were initialised.
 */
#include "core/services/sync/syncdtobuilder.h"

#include "core/models/activityevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"

namespace {
// An unset value stays unset instead of turning into 0, so "no duration" and "0 minutes" remain
// distinct.
template<typename T> std::optional<qint64> widened(std::optional<T> value)
{
    return value ? std::optional<qint64>(*value) : std::nullopt;
}

// Converts element by element, keeping order and duplicates: {1, 3, 3} gives three qint64 values,
// and an empty list stays empty.
template<typename T> QList<qint64> widened(const QList<T> &values)
{
    return QList<qint64>(values.begin(), values.end());
}
} // namespace

namespace SyncDTOBuilder {
SyncDTO::Task from(const TaskItem &task)
{
    SyncDTO::Task t;
    t.id = task.id();
    t.title = task.title();
    t.notes = task.notes();
    t.isCompleted = task.isCompleted();
    t.completedAt = task.completedAt();
    t.wontDo = task.wontDo();
    t.createdAt = task.createdAt();
    t.modifiedAt = task.modifiedAt();
    t.dueDate = task.dueDate();
    t.hasDueTime = task.hasDueTime();
    t.durationMinutes = widened(task.durationMinutes());
    t.estimatedPomos = task.estimatedPomos();
    t.startDate = task.startDate();
    t.priority = task.priority();
    t.isInTrash = task.isInTrash();
    t.deletedAt = task.deletedAt();
    t.isPinned = task.isPinned();
    t.sortOrder = task.sortOrder();
    t.recurrenceData = task.recurrenceData();
    t.reminderOffsets = task.reminderOffsets();
    t.isShared = task.isShared();
    t.assigneeID = task.assigneeID();
    t.creatorID = task.creatorID();
    t.sharesAvailability = task.sharesAvailability();
    t.hadAvailabilityShadow = task.hadAvailabilityShadow();
    t.attachmentPaths = task.attachmentPaths();
    t.dependencyIDs = task.dependencyIDs();
    // The list pointer may be null; listID and listName are then left unset together.
    if (const TaskList *list = task.list()) {
        t.listID = list->id();
        t.listName = list->name();
    }
    // Ids and names are gathered in one loop, so tagIDs[i] and tagNames[i] describe the same tag.
    QStringList tagNames;
    for (const Tag *tag : task.tags()) {
        t.tagIDs.append(tag->id());
        tagNames.append(tag->name());
    }
    t.tagNames = tagNames;
    // Only the parent's id is taken; the parent task itself is not converted, so there is no
    // recursion up the chain.
    if (const TaskItem *parent = task.parentTask())
        t.parentID = parent->id();
    return t;
}

SyncDTO::List from(const TaskList &list)
{
    // Values are matched to fields by position, so this order must follow the struct's
    // declaration; swapping two neighbours of the same type would still compile.
    SyncDTO::List l {
        list.id(), list.name(), list.colorHex(), list.icon(), list.sortOrder(), list.isInbox(), list.isShared(), {}, {}
    };
    if (const ListGroup *group = list.group()) {
        l.groupID = group->id();
        l.groupName = group->name();
    }
    return l;
}

SyncDTO::Group from(const ListGroup &group)
{
    return { group.id(), group.name(), group.sortOrder(), group.isExpanded() };
}

SyncDTO::Tag from(const Tag &tag)
{
    return { tag.id(), tag.name(), tag.colorHex() };
}

SyncDTO::Habit from(const Habit &habit)
{
    // widened() picks its overload by whether the getter returns a list or an optional.
    return { habit.id(),
             habit.name(),
             habit.icon(),
             habit.colorHex(),
             habit.createdAt(),
             habit.sortOrder(),
             widened(habit.scheduledWeekdays()),
             habit.checkInDays(),
             habit.isArchived(),
             habit.dailyTarget(),
             widened(habit.weeklyGoalDays()),
             widened(habit.reminderMinutes()),
             habit.isShared() };
}

SyncDTO::Comment from(const TaskComment &comment)
{
    SyncDTO::Comment c { comment.id(), comment.text(), comment.authorID(), comment.createdAt(), {}, false };
    if (const TaskItem *task = comment.task()) {
        c.taskID = task->id();
        // A comment counts as shared through its task or the task's list: an unshared task in a
        // shared list gives true. A comment without a task keeps the false set above.
        c.isShared = task->isShared() || (task->list() && task->list()->isShared());
    }
    return c;
}

SyncDTO::Filter from(const SavedFilter &filter)
{
    return { filter.id(), filter.name(), filter.icon(), filter.colorHex(), filter.sortOrder(), filter.criteriaData() };
}

SyncDTO::Template from(const TaskTemplate &taskTemplate)
{
    return { taskTemplate.id(), taskTemplate.name(), taskTemplate.icon(), taskTemplate.sortOrder(),
             taskTemplate.payloadData() };
}

SyncDTO::Activity from(const ActivityEvent &event)
{
    return { event.id(),     event.entityKind(), event.entityID(),  event.entityTitle(), event.action(),
             event.detail(), event.authorID(),   event.createdAt(), event.isShared() };
}

SyncDTO::FocusSession from(const FocusSession &session)
{
    // Task and list details come from the session's own fields, not from a lookup of the live
    // records.
    return { session.id(),       session.startedAt(),   session.endedAt(),   session.durationSeconds(),
             session.kind(),     session.taskID(),      session.taskTitle(), session.subjectName(),
             session.listID(),   session.listName(),    session.plantID(),   session.completed(),
             session.withered(), session.pointsEarned() };
}

SyncDTO::Account from(const UserAccount &account)
{
    return { account.id(), account.email(), account.displayName(), account.colorHex(), account.isMe() };
}
} // namespace SyncDTOBuilder
