#include "tag.h"
#include "taskdaywindow.h"
#include "taskitem.h"
#include "tasklist.h"
#include "taskqueries.h"
#include "uuidtext.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// The fields the orders compare, read once per task so that the sort itself touches no record.
struct SortEntry {
    TaskItem *task;
    bool pinned;
    double sortOrder;
    std::optional<qint64> due;
    int priority;
    qint64 createdAt;
};

// Negative, zero or positive as a comes before, ties with or comes after b.
int compareDue(const SortEntry &a, const SortEntry &b)
{
    if (a.due && b.due)
        return *a.due < *b.due ? -1 : (*b.due < *a.due ? 1 : 0);
    return int(bool(b.due)) - int(bool(a.due));
}

template<typename V> int compareAscending(const V &a, const V &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareKeys(const SortEntry &a, const SortEntry &b, TaskSortMode mode)
{
    int order = compareAscending(b.pinned, a.pinned);
    if (order != 0)
        return order;
    switch (mode) {
    case TaskSortMode::Custom:
        if ((order = compareAscending(a.sortOrder, b.sortOrder)) != 0)
            return order;
        if ((order = compareDue(a, b)) != 0)
            return order;
        if ((order = compareAscending(b.priority, a.priority)) != 0)
            return order;
        break;
    case TaskSortMode::Date:
        if ((order = compareDue(a, b)) != 0)
            return order;
        if ((order = compareAscending(b.priority, a.priority)) != 0)
            return order;
        break;
    case TaskSortMode::Priority:
        if ((order = compareAscending(b.priority, a.priority)) != 0)
            return order;
        if ((order = compareDue(a, b)) != 0)
            return order;
        break;
    case TaskSortMode::Title:
        break; // the title itself is compared by the caller
    }
    return compareAscending(a.createdAt, b.createdAt);
}

SortEntry entryOf(TaskItem *task)
{
    return { task,
             task->isPinned(),
             task->sortOrder(),
             TaskDayWindow::due(*task),
             task->priority(),
             task->createdAt().toMSecsSinceEpoch() };
}

// Titles in the order a file browser lists names: locale-aware, ignoring case, digit runs by
// their numeric value.
QCollator titleCollator()
{
    QCollator collator(Calendar::current().locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

QList<TaskItem *> sortedByTitle(const QList<TaskItem *> &tasks)
{
    const QCollator collator = titleCollator();
    struct TitleEntry {
        SortEntry entry;
        QCollatorSortKey key;
    };
    std::vector<TitleEntry> entries;
    entries.reserve(size_t(tasks.size()));
    for (TaskItem *task : tasks)
        entries.push_back({ entryOf(task), collator.sortKey(task->title()) });
    std::stable_sort(entries.begin(), entries.end(), [](const TitleEntry &a, const TitleEntry &b) {
        if (a.entry.pinned != b.entry.pinned)
            return a.entry.pinned;
        if (const int order = a.key.compare(b.key))
            return order < 0;
        return a.entry.createdAt < b.entry.createdAt;
    });
    QList<TaskItem *> result;
    result.reserve(tasks.size());
    for (const TitleEntry &e : entries)
        result.append(e.entry.task);
    return result;
}

QList<TaskGroup> groupByPriority(const QList<TaskItem *> &tasks)
{
    QList<TaskGroup> groups { { u"prio-3"_s, u"High"_s, std::nullopt, {} },
                              { u"prio-2"_s, u"Medium"_s, std::nullopt, {} },
                              { u"prio-1"_s, u"Low"_s, std::nullopt, {} },
                              { u"prio-0"_s, u"No priority"_s, std::nullopt, {} } };
    for (TaskItem *task : tasks) {
        const int priority = task->priority();
        if (priority >= 0 && priority <= 3)
            groups[3 - priority].tasks.append(task);
    }
    return groups;
}

QList<TaskGroup> groupByDate(const QList<TaskItem *> &tasks)
{
    QList<TaskGroup> groups {
        { u"date-overdue"_s, u"Overdue"_s, std::nullopt, {} },   { u"date-today"_s, u"Today"_s, std::nullopt, {} },
        { u"date-tomorrow"_s, u"Tomorrow"_s, std::nullopt, {} }, { u"date-week"_s, u"This week"_s, std::nullopt, {} },
        { u"date-later"_s, u"Later"_s, std::nullopt, {} },       { u"date-none"_s, u"No date"_s, std::nullopt, {} }
    };
    enum Bucket { Overdue, Today, Tomorrow, Week, Later, None };
    const TaskDayWindow window;
    for (TaskItem *task : tasks) {
        const auto due = TaskDayWindow::due(*task);
        Bucket bucket = Later;
        if (!due)
            bucket = None;
        else if (*due < window.startOfToday() && !task->isCompleted())
            bucket = Overdue;
        else if (*due < window.startOfDay(1))
            bucket = Today;
        else if (*due < window.startOfDay(2))
            bucket = Tomorrow;
        else if (*due < window.startOfDay(7))
            bucket = Week;
        groups[bucket].tasks.append(task);
    }
    groups.removeIf([](const TaskGroup &g) { return g.tasks.isEmpty(); });
    return groups;
}

QList<TaskGroup> groupByList(const QList<TaskItem *> &tasks)
{
    QList<TaskList *> lists;
    QHash<TaskList *, QList<TaskItem *>> byList;
    QList<TaskItem *> withoutList;
    for (TaskItem *task : tasks) {
        TaskList *list = task->list();
        if (!list) {
            withoutList.append(task);
            continue;
        }
        auto found = byList.find(list);
        if (found == byList.end()) {
            lists.append(list);
            found = byList.insert(list, {});
        }
        found->append(task);
    }
    // The Inbox first, then by sort order; equal ones by name and id so the order never flickers.
    std::sort(lists.begin(), lists.end(), [](const TaskList *a, const TaskList *b) {
        if (a->isInbox() != b->isInbox())
            return a->isInbox();
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        if (const int order = QString::compare(a->name(), b->name()))
            return order < 0;
        return UuidText::format(a->id()) < UuidText::format(b->id());
    });
    QList<TaskGroup> groups;
    for (TaskList *list : lists)
        groups.append(
            { u"list-"_s + UuidText::format(list->id()), list->name(), list->colorHex(), byList.value(list) });
    if (!withoutList.isEmpty())
        groups.append({ u"list-none"_s, u"No list"_s, std::nullopt, withoutList });
    return groups;
}

QList<TaskGroup> groupByTag(const QList<TaskItem *> &tasks)
{
    // QMap orders QString keys by UTF-16 code, so capitals come before small letters.
    QMap<QString, TaskGroup> byName;
    QList<TaskItem *> untagged;
    for (TaskItem *task : tasks) {
        const QList<Tag *> tags = task->tags();
        if (tags.isEmpty()) {
            untagged.append(task);
            continue;
        }
        const Tag *primary = tags.first();
        for (const Tag *tag : tags) {
            if (tag->name() < primary->name())
                primary = tag;
        }
        const QString name = primary->name();
        auto found = byName.find(name);
        if (found == byName.end())
            found = byName.insert(name, { u"tag-"_s + name.toLower(), u"#"_s + name, std::nullopt, {} });
        found->colorHex = primary->colorHex();
        found->tasks.append(task);
    }
    QList<TaskGroup> groups = byName.values();
    if (!untagged.isEmpty())
        groups.append({ u"tag-none"_s, u"No tag"_s, std::nullopt, untagged });
    return groups;
}
} // namespace

QList<TaskItem *> TaskQueries::defaultSort(const QList<TaskItem *> &tasks)
{
    return applySort(tasks, TaskSortMode::Custom);
}

QList<TaskItem *> TaskQueries::applySort(const QList<TaskItem *> &tasks, TaskSortMode mode)
{
    if (mode == TaskSortMode::Title)
        return sortedByTitle(tasks);
    std::vector<SortEntry> entries;
    entries.reserve(size_t(tasks.size()));
    for (TaskItem *task : tasks)
        entries.push_back(entryOf(task));
    std::stable_sort(entries.begin(), entries.end(),
                     [mode](const SortEntry &a, const SortEntry &b) { return compareKeys(a, b, mode) < 0; });
    QList<TaskItem *> result;
    result.reserve(tasks.size());
    for (const SortEntry &e : entries)
        result.append(e.task);
    return result;
}

QList<TaskGroup> TaskQueries::group(const QList<TaskItem *> &tasks, TaskGroupMode mode, TaskSortMode sort)
{
    QList<TaskGroup> groups;
    switch (mode) {
    case TaskGroupMode::None:
        groups = { { u"all"_s, QString(), std::nullopt, tasks } };
        break;
    case TaskGroupMode::Priority:
        groups = groupByPriority(tasks);
        break;
    case TaskGroupMode::List:
        groups = groupByList(tasks);
        break;
    case TaskGroupMode::Date:
        groups = groupByDate(tasks);
        break;
    case TaskGroupMode::Tag:
        groups = groupByTag(tasks);
        break;
    }
    for (TaskGroup &g : groups)
        g.tasks = applySort(g.tasks, sort);
    return groups;
}
