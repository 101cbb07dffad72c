/*
 * Turns the group id of a board column into one edit of the dropped task. The prefix of the id
 * picks a handler and the rest is its argument: priorities, lists and days go through TaskActions,
 * while tags are edited here and so stamp modifiedAt and write their own activity entry. The ids
 * are the ones TaskGrouping gives its groups, so the two must keep the same format. An id that
 * cannot be read, or names nothing among the lists and tags passed in, leaves the task alone.
 */
#include "core/services/tasks/taskboarddrop.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/taskactions.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {
void applyPriority(TaskItem &task, QStringView rest, ModelContext &context)
{
    bool ok = false;
    const int level = rest.toInt(&ok);
    // Without this check, text that is no number would count as level 0 and clear the priority.
    if (ok)
        TaskActions::setPriority(task, level, context);
}

void applyList(TaskItem &task, QStringView rest, const QList<TaskList *> &lists, ModelContext &context)
{
    const QUuid id = QUuid::fromString(rest);
    // Text that is no UUID gives a null id; "none" of the "No list" column ends here.
    if (id.isNull())
        return;
    const auto found =
        std::find_if(lists.cbegin(), lists.cend(), [&id](const TaskList *list) { return list->id() == id; });
    if (found != lists.cend())
        TaskActions::move(task, **found, context);
}

void applyDay(TaskItem &task, QStringView rest, ModelContext &context)
{
    // Each offset falls inside the range TaskGrouping gives that column: "week" holds days 2 to 6
    // after today and "later" starts at day 7, so 2 and 8 keep the task where it was dropped.
    static const QHash<QString, int> offsets {
        { u"today"_s, 0 }, { u"tomorrow"_s, 1 }, { u"week"_s, 2 }, { u"later"_s, 8 }
    };
    if (rest == u"none") {
        TaskActions::setDueDay(task, std::nullopt, context);
        return;
    }
    const auto offset = offsets.constFind(rest.toString());
    if (offset == offsets.cend())
        return; // "overdue" and unknown columns only display
    const Calendar calendar = Calendar::current();
    TaskActions::setDueDay(task, calendar.dateOf(Clock::now()).addDays(*offset), context);
}

// The tag by which the tag grouping files the task: its smallest name, the earlier one on ties.
const Tag *primaryTag(const QList<Tag *> &tags)
{
    // Must follow the same rule as primaryTagOf in TaskGrouping, or a drop would replace another
    // tag than the one whose column the task left.
    const Tag *primary = nullptr;
    for (const Tag *tag : tags) {
        if (!primary || tag->name() < primary->name())
            primary = tag;
    }
    return primary;
}

// The column's tag: the name after "#" as the column shows it, or any name that lower-cases to the key.
Tag *targetTag(QStringView key, const QList<Tag *> &tags)
{
    // "tag-#Work" arrives here as "#Work" and matches by exact case. A key without "#" is compared
    // with lower-cased names, so "work" finds a tag named "Work".
    if (key.startsWith(u'#')) {
        const QStringView name = key.sliced(1);
        const auto exact =
            std::find_if(tags.cbegin(), tags.cend(), [name](const Tag *tag) { return tag->name() == name; });
        return exact == tags.cend() ? nullptr : *exact;
    }
    const auto folded =
        std::find_if(tags.cbegin(), tags.cend(), [key](const Tag *tag) { return tag->name().toLower() == key; });
    return folded == tags.cend() ? nullptr : *folded;
}

QSet<QUuid> idsOf(const QList<Tag *> &tags)
{
    QSet<QUuid> ids;
    for (const Tag *tag : tags)
        ids.insert(tag->id());
    return ids;
}

// Replaces only the tag that files the task in its present column: "Errand" and "Home" dropped on
// "#Work" become "Home" and "Work". A drop on "none" removes every tag.
void applyTag(TaskItem &task, QStringView key, const QList<Tag *> &tags, ModelContext &context)
{
    const QList<Tag *> current = task.tags();
    QList<Tag *> updated;
    if (key != u"none") {
        Tag *target = targetTag(key, tags);
        if (!target)
            return;
        updated = current;
        if (const Tag *primary = primaryTag(current); primary && primary->id() != target->id()) {
            const QUuid replaced = primary->id();
            updated.removeIf([&replaced](const Tag *tag) { return tag->id() == replaced; });
        }
        if (!idsOf(updated).contains(target->id()))
            updated.append(target);
    }
    // Compared as sets, so order does not matter; a drop on the task's own column stops here,
    // unstamped and unlogged.
    if (idsOf(updated) == idsOf(current))
        return;
    task.setTags(updated);
    task.setModifiedAt(Clock::now());
    ActivityLogger::logTask(task, ActivityLogger::Action::edited, u"tags"_s, context);
}
} // namespace

bool TaskBoardDrop::accepts(const QString &groupID)
{
    return groupID != u"list-none" && groupID != u"date-overdue";
}

void TaskBoardDrop::apply(TaskItem &task, const QString &groupID, const QList<TaskList *> &lists,
                          const QList<Tag *> &tags, ModelContext &context)
{
    const QStringView id(groupID);
    // Each slice is as long as its prefix: "prio-3" leaves "3" and "tag-none" leaves "none".
    if (id.startsWith(u"prio-"))
        applyPriority(task, id.sliced(5), context);
    else if (id.startsWith(u"list-"))
        applyList(task, id.sliced(5), lists, context);
    else if (id.startsWith(u"date-"))
        applyDay(task, id.sliced(5), context);
    else if (id.startsWith(u"tag-"))
        applyTag(task, id.sliced(4), tags, context);
}
