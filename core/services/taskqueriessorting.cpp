/*
 * Sorts tasks and splits them into titled sections. Both applySort and group first read what they
 * compare from the tasks into SortEntry values, which sorted() later turns back into task
 * pointers. For sections, a function for the chosen mode spreads the entries over buckets and
 * settles the order of the sections; each bucket is then sorted on its own. Pinned tasks lead in
 * every sort mode, within their section, and ties go to the older task, then to the order the
 * entries came in.
 */
#include "recordprefetch.h"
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
// The fields the orders and sections look at, read once per task so that sorting and grouping
// touch each record only once.
struct SortEntry {
    TaskItem *task;
    bool pinned;
    double sortOrder;
    // Empty for a task without a date; otherwise on the same scale as the day starts of
    // TaskDayWindow.
    std::optional<qint64> due;
    int priority;
    // Milliseconds since the epoch; the last tie-break in every order.
    qint64 createdAt;
    bool completed;
};
using Entries = std::vector<SortEntry>;

// A section before its tasks are sorted.
struct Bucket {
    TaskGroup group;
    Entries entries;
};

Entries entriesOf(const QList<TaskItem *> &tasks)
{
    Entries entries;
    entries.reserve(size_t(tasks.size()));
    forEachPrefetched(tasks, [&entries](TaskItem *task) {
        entries.push_back({ task, task->isPinned(), task->sortOrder(), TaskDayWindow::due(*task), task->priority(),
                            task->createdAt().toMSecsSinceEpoch(), task->isCompleted() });
    });
    return entries;
}

// Negative, zero or positive, as a three-way comparison. Swapping the arguments gives descending
// order: for priorities 3 and 1, compareAscending(1, 3) is -1, so the task with 3 comes first.
template<typename V> int compareAscending(const V &a, const V &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Dated before undated, then earlier first.
int compareDue(const SortEntry &a, const SortEntry &b)
{
    if (a.due && b.due)
        return compareAscending(*a.due, *b.due);
    // At least one date is absent here. With only a dated this is 0 - 1 = -1, so a comes first;
    // with neither dated it is 0 and the next rule decides.
    return int(bool(b.due)) - int(bool(a.due));
}

// The mode is a template argument, so each instance is a plain two-argument comparator that
// std::stable_sort can take. Title has no branch here because sortByTitle compares prepared keys
// instead.
template<TaskSortMode mode> bool isBefore(const SortEntry &a, const SortEntry &b)
{
    if (a.pinned != b.pinned)
        return a.pinned;
    int order = 0;
    if constexpr (mode == TaskSortMode::Custom) {
        // Each assignment runs only if the one before gave 0, so order ends up holding the first
        // difference: sort order, then due date, then priority.
        if ((order = compareAscending(a.sortOrder, b.sortOrder)) == 0 && (order = compareDue(a, b)) == 0)
            order = compareAscending(b.priority, a.priority);
    } else if constexpr (mode == TaskSortMode::Date) {
        if ((order = compareDue(a, b)) == 0)
            order = compareAscending(b.priority, a.priority);
    } else if constexpr (mode == TaskSortMode::Priority) {
        if ((order = compareAscending(b.priority, a.priority)) == 0)
            order = compareDue(a, b);
    }
    // Must stay strict: two tasks equal in everything are before each other in neither direction,
    // which the sort requires and which keeps their given order.
    return order != 0 ? order < 0 : a.createdAt < b.createdAt;
}

// Titles in the order a file browser lists names: locale-aware, ignoring case, digit runs by
// their numeric value; equal titles older first.
void sortByTitle(Entries &entries)
{
    // The C locale collates by code unit ("Zebra" before "apple"); English stands in for it.
    QLocale locale = Calendar::current().locale();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // One key per title, made up front, so that the many comparisons of the sort do not collate
    // the same titles again.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        keys.push_back(collator.sortKey(entries[i].task->title()));
        order[i] = i;
    }
    // Sorts positions, not entries, because keys[i] belongs to entries[i] and moving the entries
    // would break that pairing. Titles "b", "a" turn order from 0, 1 into 1, 0.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const SortEntry &x = entries[a];
        const SortEntry &y = entries[b];
        if (x.pinned != y.pinned)
            return x.pinned;
        if (const int byTitle = keys[a].compare(keys[b]))
            return byTitle < 0;
        return x.createdAt < y.createdAt;
    });
    Entries sorted;
    sorted.reserve(entries.size());
    for (size_t i : order)
        sorted.push_back(entries[i]);
    entries = std::move(sorted);
}

QList<TaskItem *> sorted(Entries entries, TaskSortMode mode)
{
    switch (mode) {
    case TaskSortMode::Custom:
        std::stable_sort(entries.begin(), entries.end(), isBefore<TaskSortMode::Custom>);
        break;
    case TaskSortMode::Date:
        std::stable_sort(entries.begin(), entries.end(), isBefore<TaskSortMode::Date>);
        break;
    case TaskSortMode::Priority:
        std::stable_sort(entries.begin(), entries.end(), isBefore<TaskSortMode::Priority>);
        break;
    case TaskSortMode::Title:
        sortByTitle(entries);
        break;
    }
    QList<TaskItem *> tasks;
    tasks.reserve(qsizetype(entries.size()));
    for (const SortEntry &e : entries)
        tasks.append(e.task);
    return tasks;
}

QList<Bucket> byPriority(Entries entries)
{
    // Highest first, so a priority p belongs at index 3 - p: 3 goes to index 0, High, and 0 to
    // index 3, No priority. Empty sections stay in the result, unlike in byDate.
    QList<Bucket> buckets { { { u"prio-3"_s, u"High"_s, std::nullopt, {} }, {} },
                            { { u"prio-2"_s, u"Medium"_s, std::nullopt, {} }, {} },
                            { { u"prio-1"_s, u"Low"_s, std::nullopt, {} }, {} },
                            { { u"prio-0"_s, u"No priority"_s, std::nullopt, {} }, {} } };
    for (const SortEntry &e : entries) {
        if (e.priority >= 0 && e.priority <= 3)
            buckets[3 - e.priority].entries.push_back(e);
    }
    return buckets;
}

QList<Bucket> byDate(Entries entries)
{
    QList<Bucket> buckets { { { u"date-overdue"_s, u"Overdue"_s, std::nullopt, {} }, {} },
                            { { u"date-today"_s, u"Today"_s, std::nullopt, {} }, {} },
                            { { u"date-tomorrow"_s, u"Tomorrow"_s, std::nullopt, {} }, {} },
                            { { u"date-week"_s, u"This week"_s, std::nullopt, {} }, {} },
                            { { u"date-later"_s, u"Later"_s, std::nullopt, {} }, {} },
                            { { u"date-none"_s, u"No date"_s, std::nullopt, {} }, {} } };
    // These are positions in the list above, so both must keep the same order.
    enum { Overdue, Today, Tomorrow, Week, Later, None };
    const TaskDayWindow window;
    for (const SortEntry &e : entries) {
        // The bounds are tried from the earliest on, and the first that fits wins; what passes
        // them all stays in Later. A task due in 6 days is before startOfDay(7) and lands in This
        // week, one due in 7 days in Later. A completed task from a past day is not overdue and
        // falls to Today.
        int bucket = Later;
        if (!e.due)
            bucket = None;
        else if (*e.due < window.startOfToday() && !e.completed)
            bucket = Overdue;
        else if (*e.due < window.startOfDay(1))
            bucket = Today;
        else if (*e.due < window.startOfDay(2))
            bucket = Tomorrow;
        else if (*e.due < window.startOfDay(7))
            bucket = Week;
        buckets[bucket].entries.push_back(e);
    }
    // Only after the loop, since removing a section earlier would shift the positions the enum
    // names.
    buckets.removeIf([](const Bucket &b) { return b.entries.empty(); });
    return buckets;
}

QList<Bucket> byList(Entries entries)
{
    // Keeps each list once, as the hash has no order of its own to sort.
    QList<TaskList *> lists;
    QHash<TaskList *, Entries> perList;
    Entries withoutList;
    for (const SortEntry &e : entries) {
        TaskList *list = e.task->list();
        if (!list) {
            withoutList.push_back(e);
            continue;
        }
        // Keyed by the list object, so two lists of the same name stay two sections.
        auto found = perList.find(list);
        if (found == perList.end()) {
            lists.append(list);
            found = perList.insert(list, {});
        }
        found->push_back(e);
    }
    // The Inbox first, then by sort order; equal ones by name and id so the order never flickers.
    std::sort(lists.begin(), lists.end(), [](const TaskList *a, const TaskList *b) {
        if (a->isInbox() != b->isInbox())
            return a->isInbox();
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        if (const int order = QString::compare(a->name(), b->name()))
            return order < 0;
        // The last word between equal lists: std::sort is not stable and could otherwise leave
        // them in either order.
        return UuidText::format(a->id()) < UuidText::format(b->id());
    });
    QList<Bucket> buckets;
    for (TaskList *list : lists) {
        // The entries can be moved out because each list occurs once in lists, so its hash value
        // is not read again.
        buckets.append({ { u"list-"_s + UuidText::format(list->id()), list->name(), list->colorHex(), {} },
                         std::move(perList[list]) });
    }
    if (!withoutList.empty())
        buckets.append({ { u"list-none"_s, u"No list"_s, std::nullopt, {} }, std::move(withoutList) });
    return buckets;
}

QList<Bucket> byTag(Entries entries)
{
    // QMap orders QString keys by UTF-16 code, so capitals come before small letters.
    QMap<QString, Bucket> perName;
    Entries untagged;
    for (const SortEntry &e : entries) {
        const QList<Tag *> tags = e.task->tags();
        if (tags.isEmpty()) {
            untagged.push_back(e);
            continue;
        }
        // A task goes into one section only, that of its tag whose name sorts first, whatever
        // order the tags come in: "work" and "Home" give "Home", as capitals sort first.
        const Tag *primary = tags.first();
        for (const Tag *tag : tags) {
            if (tag->name() < primary->name())
                primary = tag;
        }
        const QString name = primary->name();
        auto found = perName.find(name);
        // The id keeps the name's case: "Work" and "work" are two columns that each take their own tag.
        if (found == perName.end())
            found = perName.insert(name, { { u"tag-"_s + name, u"#"_s + name, std::nullopt, {} }, {} });
        // Set again for each task, so where tags share a name the last task's tag gives the
        // colour.
        found->group.colorHex = primary->colorHex();
        found->entries.push_back(e);
    }
    // Comes out in the map's key order, by name; the untagged section is added after it and so
    // stays last.
    QList<Bucket> buckets = perName.values();
    if (!untagged.empty())
        buckets.append({ { u"tag-none"_s, u"No tag"_s, std::nullopt, {} }, std::move(untagged) });
    return buckets;
}
} // namespace

QList<TaskItem *> TaskQueries::defaultSort(const QList<TaskItem *> &tasks)
{
    return applySort(tasks, TaskSortMode::Custom);
}

QList<TaskItem *> TaskQueries::applySort(const QList<TaskItem *> &tasks, TaskSortMode mode)
{
    return sorted(entriesOf(tasks), mode);
}

QList<TaskGroup> TaskQueries::group(const QList<TaskItem *> &tasks, TaskGroupMode mode, TaskSortMode sort)
{
    Entries entries = entriesOf(tasks);
    QList<Bucket> buckets;
    switch (mode) {
    case TaskGroupMode::None:
        // One untitled section holds everything, and it is there even when there are no tasks.
        buckets = { { { u"all"_s, QString(), std::nullopt, {} }, std::move(entries) } };
        break;
    case TaskGroupMode::Priority:
        buckets = byPriority(std::move(entries));
        break;
    case TaskGroupMode::List:
        buckets = byList(std::move(entries));
        break;
    case TaskGroupMode::Date:
        buckets = byDate(std::move(entries));
        break;
    case TaskGroupMode::Tag:
        buckets = byTag(std::move(entries));
        break;
    }
    QList<TaskGroup> groups;
    groups.reserve(buckets.size());
    for (Bucket &bucket : buckets) {
        // Sorting changes the order within a section only; the sections stay in the order their
        // function gave them.
        bucket.group.tasks = sorted(std::move(bucket.entries), sort);
        groups.append(std::move(bucket.group));
    }
    return groups;
}
