/*
 * Files tasks into the sections of a view and keeps each section sorted while single tasks change.
 * The sort keys of a task are copied into an entry, and groups hold the slot numbers of entries in
 * sorted order. A reset builds everything with one sort; refile takes a task out by its stored
 * keys and files it again with fresh ones. The copies are what makes this work: with live values,
 * an edited task would no longer be where a binary search looks for it. Day boundaries are taken
 * at a reset and stay until the next.
 */
#include "core/services/tasks/taskgrouping.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/recordprefetch.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <algorithm>
#include <numeric>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {
template<typename V> int compareAscending(const V &a, const V &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Dated before undated, then earlier first.
int compareDue(const std::optional<qint64> &a, const std::optional<qint64> &b)
{
    if (a && b)
        return compareAscending(*a, *b);
    // With both undated this is 0. With only a dated it is 0 - 1 = -1, which puts a first.
    return int(bool(b)) - int(bool(a));
}

// The tag by which the tag grouping files a task: its smallest name, the earlier one on ties.
const Tag *primaryTagOf(const TaskItem &task)
{
    const QList<Tag *> tags = task.tags();
    const Tag *primary = nullptr;
    for (const Tag *tag : tags) {
        if (!primary || tag->name() < primary->name())
            primary = tag;
    }
    return primary;
}

// The Inbox first, then by sort order; equal ones by name and id so the order never flickers.
bool isListBefore(const TaskList &a, const TaskList &b)
{
    if (a.isInbox() != b.isInbox())
        return a.isInbox();
    if (a.sortOrder() != b.sortOrder())
        return a.sortOrder() < b.sortOrder();
    if (const int order = QString::compare(a.name(), b.name()))
        return order < 0;
    return UuidText::format(a.id()) < UuidText::format(b.id());
}

// Used as indexes into the groups of the Date mode, so the order must match the one in which
// setModes adds them.
enum DateBucket { Overdue, Today, Tomorrow, Week, Later, NoDate };
} // namespace

TaskGrouping::TaskGrouping(TaskGroupMode mode, TaskSortMode sort)
{
    setModes(mode, sort);
}

// Rebuilds the groups without members and leaves the entries alone, so tasks must be filed again
// by a reset afterwards. The order in which groups are added is a rule: groupFor finds priorities
// and dates by index, and the list and tag groups rely on their "none" group being last.
void TaskGrouping::setModes(TaskGroupMode mode, TaskSortMode sort)
{
    m_mode = mode;
    m_sort = sort;
    // A collator exists only in the Title mode; entryOf takes its presence as the sign to compute
    // the title key that this mode's comparison dereferences.
    m_collator.reset();
    if (sort == TaskSortMode::Title) {
        // Titles in the order a file browser lists names: locale-aware, ignoring case, digit runs
        // by their numeric value. The C locale collates by code unit; English stands in for it.
        QLocale locale = Calendar::current().locale();
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English);
        m_collator.emplace(locale);
        m_collator->setCaseSensitivity(Qt::CaseInsensitive);
        m_collator->setNumericMode(true);
    }
    m_groups.clear();
    // A fixed group is shown even when empty, an optional one only while it has members.
    const auto fixed = [this](const QString &id, const QString &title) {
        m_groups.push_back({ { id, title, std::nullopt, {} }, {}, nullptr, true, false });
    };
    const auto optional = [this](const QString &id, const QString &title) {
        m_groups.push_back({ { id, title, std::nullopt, {} }, {}, nullptr, false, false });
    };
    switch (m_mode) {
    case TaskGroupMode::None:
        fixed(u"all"_s, QString());
        break;
    case TaskGroupMode::Priority:
        // Highest first, so that priority p sits at index 3 - p.
        fixed(u"prio-3"_s, QCoreApplication::translate("TaskGrouping", "High"));
        fixed(u"prio-2"_s, QCoreApplication::translate("TaskGrouping", "Medium"));
        fixed(u"prio-1"_s, QCoreApplication::translate("TaskGrouping", "Low"));
        fixed(u"prio-0"_s, QCoreApplication::translate("TaskGrouping", "No priority"));
        // Takes tasks whose priority lies outside 0 to 3. They stay filed and can be found and
        // taken out, but no view is shown the group.
        m_groups.push_back({ {}, {}, nullptr, false, true });
        break;
    case TaskGroupMode::Date:
        optional(u"date-overdue"_s, QCoreApplication::translate("TaskGrouping", "Overdue"));
        optional(u"date-today"_s, QCoreApplication::translate("TaskGrouping", "Today"));
        optional(u"date-tomorrow"_s, QCoreApplication::translate("TaskGrouping", "Tomorrow"));
        optional(u"date-week"_s, QCoreApplication::translate("TaskGrouping", "This week"));
        optional(u"date-later"_s, QCoreApplication::translate("TaskGrouping", "Later"));
        optional(u"date-none"_s, QCoreApplication::translate("TaskGrouping", "No date"));
        break;
    case TaskGroupMode::List:
        optional(u"list-none"_s, QCoreApplication::translate("TaskGrouping", "No list"));
        break;
    case TaskGroupMode::Tag:
        optional(u"tag-none"_s, QCoreApplication::translate("TaskGrouping", "No tag"));
        break;
    }
}

// Copies the values the order depends on as they are now, so it must run after an edit and not
// before. The caller passes the sequence, which lets a refiled task keep its old one.
TaskGrouping::Entry TaskGrouping::entryOf(TaskItem *task, quint64 sequence) const
{
    Entry entry { task,
                  sequence,
                  TaskDayWindow::due(*task),
                  task->sortOrder(),
                  task->createdAt().toMSecsSinceEpoch(),
                  task->priority(),
                  task->isPinned(),
                  task->isCompleted(),
                  std::nullopt };
    // Computed once per task, as a sort compares each title many times and collating the text each
    // time would be costly.
    if (m_collator)
        entry.titleKey = m_collator->sortKey(task->title());
    return entry;
}

// Pinned tasks come first, then the keys of the mode, then creation time and sequence. Sequences
// are unique, so no two entries tie; std::sort, which does not keep the order of equals, and the
// exact search in positionIn both depend on that.
template<TaskSortMode sort> bool TaskGrouping::isBefore(const Entry &a, const Entry &b)
{
    if (a.pinned != b.pinned)
        return a.pinned;
    int order = 0;
    if constexpr (sort == TaskSortMode::Custom) {
        // Each key is tried only while the ones before it are equal. With the same sort order, a
        // dated task precedes an undated one whatever their priorities. Priorities are compared
        // with the arguments swapped, which puts the higher first.
        if ((order = compareAscending(a.sortOrder, b.sortOrder)) == 0 && (order = compareDue(a.due, b.due)) == 0)
            order = compareAscending(b.priority, a.priority);
    } else if constexpr (sort == TaskSortMode::Date) {
        if ((order = compareDue(a.due, b.due)) == 0)
            order = compareAscending(b.priority, a.priority);
    } else if constexpr (sort == TaskSortMode::Priority) {
        if ((order = compareAscending(b.priority, a.priority)) == 0)
            order = compareDue(a.due, b.due);
    } else {
        order = a.titleKey->compare(*b.titleKey);
    }
    if (order != 0)
        return order < 0;
    if (a.createdAt != b.createdAt)
        return a.createdAt < b.createdAt;
    return a.sequence < b.sequence;
}

// Chooses the order at run time for the few comparisons of a binary search; sortedSlots chooses
// once for a whole sort.
bool TaskGrouping::isBefore(const Entry &a, const Entry &b) const
{
    switch (m_sort) {
    case TaskSortMode::Custom:
        return isBefore<TaskSortMode::Custom>(a, b);
    case TaskSortMode::Date:
        return isBefore<TaskSortMode::Date>(a, b);
    case TaskSortMode::Priority:
        return isBefore<TaskSortMode::Priority>(a, b);
    case TaskSortMode::Title:
        break;
    }
    return isBefore<TaskSortMode::Title>(a, b);
}

std::vector<quint32> TaskGrouping::sortedSlots() const
{
    // Sorts slot numbers instead of entries: they are cheap to swap, and the entries stay where
    // m_slots says they are.
    std::vector<quint32> order(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Each mode its own instance of the sort, with its order inlined.
    const auto sortBy = [&](auto mode) {
        // The mode is read from the argument's type, since a template argument must be known when
        // compiling.
        std::sort(order.begin(), order.end(),
                  [&](quint32 a, quint32 b) { return isBefore<decltype(mode)::value>(m_entries[a], m_entries[b]); });
    };
    switch (m_sort) {
    case TaskSortMode::Custom:
        sortBy(std::integral_constant<TaskSortMode, TaskSortMode::Custom>());
        break;
    case TaskSortMode::Date:
        sortBy(std::integral_constant<TaskSortMode, TaskSortMode::Date>());
        break;
    case TaskSortMode::Priority:
        sortBy(std::integral_constant<TaskSortMode, TaskSortMode::Priority>());
        break;
    case TaskSortMode::Title:
        sortBy(std::integral_constant<TaskSortMode, TaskSortMode::Title>());
        break;
    }
    return order;
}

// Finds the group of an entry, and in the List and Tag modes adds it if it is new. Adding can move
// the other groups in memory, so the returned reference holds only until the next call.
TaskGrouping::Group &TaskGrouping::groupFor(const Entry &entry)
{
    switch (m_mode) {
    case TaskGroupMode::None:
        break;
    case TaskGroupMode::Priority:
        return entry.priority >= 0 && entry.priority <= 3 ? m_groups[size_t(3 - entry.priority)] : m_groups.back();
    case TaskGroupMode::Date: {
        // Bounds are tested from the earliest on, so each test needs only its upper end; Week ends
        // up with days 2 to 6 after today. A completed task is not Overdue: one that was due
        // yesterday falls through to Today. A timed task due earlier today also stays in Today,
        // although isOverdue is true for it.
        DateBucket bucket = Later;
        if (!entry.due)
            bucket = NoDate;
        else if (*entry.due < m_window.startOfToday() && !entry.completed)
            bucket = Overdue;
        else if (*entry.due < m_window.startOfDay(1))
            bucket = Today;
        else if (*entry.due < m_window.startOfDay(2))
            bucket = Tomorrow;
        else if (*entry.due < m_window.startOfDay(7))
            bucket = Week;
        return m_groups[size_t(bucket)];
    }
    case TaskGroupMode::List:
        return listGroup(entry.task->list());
    case TaskGroupMode::Tag: {
        const Tag *primary = primaryTagOf(*entry.task);
        return primary ? tagGroup(*primary) : m_groups.back();
    }
    }
    return m_groups.front();
}

TaskGrouping::Group &TaskGrouping::listGroup(const TaskList *list)
{
    if (!list)
        return m_groups.back();
    // The groups of lists come in list order, "No list" last.
    auto place = m_groups.begin();
    // Stops before the last group, "No list", whose list is null and must not be dereferenced by
    // the comparison below.
    for (; place + 1 != m_groups.end(); ++place) {
        if (place->list == list)
            return *place;
        if (isListBefore(*list, *place->list))
            break;
    }
    // A group made here stays until the modes are set again, even after its last task leaves;
    // groups() leaves it out while it is empty.
    const Group group {
        { u"list-"_s + UuidText::format(list->id()), list->name(), list->colorHex(), {} }, {}, list, false, false
    };
    return *m_groups.insert(place, group);
}

TaskGrouping::Group &TaskGrouping::tagGroup(const Tag &primary)
{
    // One group per name, in character order (capitals first), "No tag" last. The id is "tag-"
    // and the title: it keeps the name's case, so "Work" and "work" are two groups, and a tag
    // named "none" cannot take the id of the untagged group.
    const QString title = u"#"_s + primary.name();
    auto place = m_groups.begin();
    // The last group is the untagged one and takes no part in the search. Stopping at the first
    // larger title keeps the rest sorted: "#b" goes in between "#a" and "#c".
    for (; place + 1 != m_groups.end(); ++place) {
        if (place->group.title == title)
            return *place;
        if (title < place->group.title)
            break;
    }
    return *m_groups.insert(place, Group { { u"tag-"_s + title, title, std::nullopt, {} }, {}, nullptr, false, false });
}

void TaskGrouping::reset(const QList<TaskItem *> &tasks, TaskGroupMode mode, TaskSortMode sort)
{
    setModes(mode, sort);
    reset(tasks);
}

void TaskGrouping::reset(const QList<TaskItem *> &tasks)
{
    // Only the members go; groups already made for lists and tags are kept, so they can be empty
    // afterwards.
    for (Group &group : m_groups)
        group.members.clear();
    m_freeSlots.clear();
    m_entries.clear();
    m_entries.reserve(size_t(tasks.size()));
    // Renewed before any task is filed, so that all date buckets of this reset use the same day.
    m_window = TaskDayWindow();
    // The counter runs on across resets, so a task filed later has a higher sequence than those
    // before it.
    forEachPrefetched(tasks, [this](TaskItem *task) { m_entries.push_back(entryOf(task, m_nextSequence++)); });
    m_slots.clear();
    m_slots.reserve(tasks.size());
    // A task has one slot in this map, so tasks must name each task once; of two entries for the
    // same task, find would reach only the later.
    for (quint32 slot = 0; slot < m_entries.size(); ++slot)
        m_slots.insert(m_entries[slot].task, slot);
    // Slots arrive in sorted order, so appending leaves every group sorted without a sort of its
    // own.
    for (quint32 slot : sortedSlots())
        groupFor(m_entries[slot]).members.push_back(slot);
    m_taskCount = tasks.size();
}

qsizetype TaskGrouping::positionIn(const Group &group, quint32 slot) const
{
    // Members are in sort order by their stored values, and no two are equal on every key.
    const auto member = std::lower_bound(group.members.cbegin(), group.members.cend(), slot,
                                         [this](quint32 a, quint32 b) { return isBefore(m_entries[a], m_entries[b]); });
    // The search gives the place where the slot would belong; it is a member only if that very
    // slot is there. Otherwise the result is -1, which find takes as a sign to try the next group.
    return member != group.members.cend() && *member == slot ? member - group.members.cbegin() : -1;
}

std::optional<TaskGrouping::Filed> TaskGrouping::find(const TaskItem *task) const
{
    const auto slot = m_slots.constFind(task);
    if (slot == m_slots.cend())
        return std::nullopt;
    // A task's group may depend on links it no longer has (its list, its tags): each group is
    // searched, and there are few.
    for (std::size_t group = 0; group < m_groups.size(); ++group) {
        if (const qsizetype position = positionIn(m_groups[group], *slot); position >= 0)
            return Filed { *slot, group, position };
    }
    Q_ASSERT_X(false, "TaskGrouping::find", "a filed task is in a group");
    return std::nullopt;
}

std::optional<TaskGrouping::Place> TaskGrouping::placeIn(const Group &group, qsizetype position)
{
    // A task in the hidden group has no place, so moving into or out of that group looks to
    // callers like leaving or entering the view.
    return group.hidden ? std::nullopt : std::optional(Place { group.group.id, position });
}

std::optional<TaskGrouping::Place> TaskGrouping::placeOf(const TaskItem *task) const
{
    const std::optional<Filed> filed = find(task);
    return filed ? placeIn(m_groups[filed->group], filed->position) : std::nullopt;
}

// Removes a task using its pointer only as a key; its position comes from the stored entry, so a
// task edited since it was filed is still found. The sequence is handed back for refiling.
std::optional<TaskGrouping::TakenOut> TaskGrouping::takeOut(const TaskItem *task)
{
    const std::optional<Filed> filed = find(task);
    if (!filed)
        return std::nullopt;
    Group &group = m_groups[filed->group];
    // Taken before the erase, so the position is the one the caller's view still shows.
    const std::optional<Place> place = placeIn(group, filed->position);
    group.members.erase(group.members.cbegin() + filed->position);
    Entry &entry = m_entries[filed->slot];
    entry.task = nullptr;
    m_slots.remove(task);
    m_freeSlots.push_back(filed->slot);
    --m_taskCount;
    return TakenOut { entry.sequence, place };
}

std::optional<TaskGrouping::Place> TaskGrouping::fileSorted(Entry entry)
{
    quint32 slot = 0;
    // Reuses a freed slot where there is one, so that repeated refiling does not make the entries
    // grow.
    if (m_freeSlots.empty()) {
        slot = quint32(m_entries.size());
        m_entries.push_back(std::move(entry));
    } else {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_entries[slot] = std::move(entry);
    }
    m_slots.insert(m_entries[slot].task, slot);
    // The entry must already be in its slot here, since the comparisons below read both sides by
    // slot number.
    Group &group = groupFor(m_entries[slot]);
    std::vector<quint32> &members = group.members;
    const auto place = std::upper_bound(members.cbegin(), members.cend(), slot,
                                        [this](quint32 a, quint32 b) { return isBefore(m_entries[a], m_entries[b]); });
    const qsizetype position = place - members.cbegin();
    members.insert(place, slot);
    ++m_taskCount;
    return placeIn(group, position);
}

// Handles one task at a time and reports after each, so a view can replay the moves in order. The
// old position counts with the task still in place, the new one after its removal: moving A to the
// end of A, B, C reports 0 and then 2.
void TaskGrouping::refile(const QList<TaskItem *> &tasks, const std::function<bool(const TaskItem &)> &isMember,
                          const Refiled &refiled)
{
    for (TaskItem *task : tasks) {
        const std::optional<TakenOut> taken = takeOut(task);
        std::optional<Place> to;
        // Keeping the sequence stops a task from changing places with those equal on every other
        // key; a task that was not filed gets the next number.
        if (isMember(*task))
            to = fileSorted(entryOf(task, taken ? taken->sequence : m_nextSequence++));
        const std::optional<Place> from = taken ? taken->place : std::nullopt;
        // Nothing is reported when the task had no visible place and gains none.
        if (refiled && (from || to))
            refiled(task, from, to);
    }
}

std::optional<QString> TaskGrouping::colorOf(const Group &group) const
{
    // Read from the list itself rather than from the copy in the group, which dates from when the
    // group was made.
    if (group.list)
        return group.list->colorHex();
    if (m_mode != TaskGroupMode::Tag || group.members.empty())
        return std::nullopt;
    // A name shared by several tags takes the colour of the tag of the task filed last.
    const auto last = std::max_element(group.members.cbegin(), group.members.cend(), [this](quint32 a, quint32 b) {
        return m_entries[a].sequence < m_entries[b].sequence;
    });
    const Tag *primary = primaryTagOf(*m_entries[*last].task);
    return primary ? std::optional(primary->colorHex()) : std::nullopt;
}

// Includes groups without members, unlike groups(); only the hidden one is left out.
QStringList TaskGrouping::groupIDs() const
{
    QStringList ids;
    ids.reserve(qsizetype(m_groups.size()));
    for (const Group &group : m_groups) {
        if (!group.hidden)
            ids.append(group.group.id);
    }
    return ids;
}

TaskGroup TaskGrouping::heading(const QString &groupID) const
{
    const auto group = std::find_if(m_groups.cbegin(), m_groups.cend(),
                                    [&groupID](const Group &candidate) { return candidate.group.id == groupID; });
    Q_ASSERT_X(group != m_groups.cend(), "TaskGrouping::heading", "a group of the grouping");
    // The assertion is active only in debug builds; elsewhere an unknown id gives an empty
    // heading.
    if (group == m_groups.cend())
        return {};
    // The stored group has no tasks of its own, as members are kept apart, so a heading comes with
    // an empty task list.
    TaskGroup shown = group->group;
    shown.colorHex = colorOf(*group);
    return shown;
}

QList<TaskGroup> TaskGrouping::groups() const
{
    QList<TaskGroup> groups;
    for (const Group &group : m_groups) {
        if (group.hidden || (group.members.empty() && !group.fixed))
            continue;
        TaskGroup shown = group.group;
        shown.colorHex = colorOf(group);
        shown.tasks.reserve(qsizetype(group.members.size()));
        // takeOut removes a slot from its group before freeing it, so the entries read here still
        // have their tasks.
        for (quint32 slot : group.members)
            shown.tasks.append(m_entries[slot].task);
        groups.append(std::move(shown));
    }
    return groups;
}
