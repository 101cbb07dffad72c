#pragma once

#include "core/models/taskviewmodes.h"
#include "core/services/tasks/taskdaywindow.h"
#include "core/services/tasks/taskgroup.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Tag;
class TaskItem;
class TaskList;

// The groups of a task view, each in its sort order, kept current one task at a time: a changed
// task leaves its group and is filed again where its new values place it, so an edit costs a
// search instead of a new sort of the whole view. Tasks equal on every key keep the order in
// which they were first filed. TaskQueries::group() is a grouping filed in one go.
class TaskGrouping {
public:
    // Where a task is filed: its group's id and its position among the group's tasks.
    struct Place {
        QString groupID;
        qsizetype position = 0;

        friend bool operator==(const Place &, const Place &) = default;
    };
    // Told of each task filed again, once it is: where it was before and where it is now, each in
    // the groups as they were then (no value: in no group that is shown).
    using Refiled =
        std::function<void(TaskItem *task, const std::optional<Place> &from, const std::optional<Place> &to)>;

    TaskGrouping(TaskGroupMode mode, TaskSortMode sort);

    // Files the tasks from scratch, in this order.
    void reset(const QList<TaskItem *> &tasks);
    // The same in another grouping and order. The memory of the earlier filing serves the new
    // one, which spares a view of many tasks the page faults of fresh memory.
    void reset(const QList<TaskItem *> &tasks, TaskGroupMode mode, TaskSortMode sort);
    // Files each task again: where its values place it now when it is a member, nowhere otherwise.
    // A task new to the grouping comes after every task filed so far on ties.
    void refile(const QList<TaskItem *> &tasks, const std::function<bool(const TaskItem &)> &isMember,
                const Refiled &refiled = {});

    // The groups in display order: every priority group, the date, list and tag groups that hold
    // tasks, or the one group "all". A task whose priority is none of 0 to 3 is in none of them.
    [[nodiscard]] QList<TaskGroup> groups() const;
    // The tasks filed, those in no group included.
    [[nodiscard]] qsizetype taskCount() const { return m_taskCount; }
    // Where the task is filed; no value when it is not or in no group that is shown.
    [[nodiscard]] std::optional<Place> placeOf(const TaskItem *task) const;
    // The ids of the groups that can be shown, held tasks or not, in display order.
    [[nodiscard]] QStringList groupIDs() const;
    // The group of the id as groups() shows it, without its tasks.
    [[nodiscard]] TaskGroup heading(const QString &groupID) const;

private:
    // What the orders and groups look at, read once when a task is filed.
    struct Entry {
        TaskItem *task;
        quint64 sequence;
        std::optional<qint64> due;
        double sortOrder;
        qint64 createdAt;
        int priority;
        bool pinned;
        bool completed;
        std::optional<QCollatorSortKey> titleKey; // in title order only
    };
    // A group stays once made; one without tasks is shown only when fixed (priority, "all").
    struct Group {
        TaskGroup group; // its tasks stay empty: the members name them
        std::vector<quint32> members; // slots of m_entries, in sort order
        const TaskList *list = nullptr;
        bool fixed = false;
        bool hidden = false; // holds the tasks no group shows
    };

    [[nodiscard]] Entry entryOf(TaskItem *task, quint64 sequence) const;
    // The order of one sort mode, made for each so that sorting many entries inlines it.
    template<TaskSortMode sort> [[nodiscard]] static bool isBefore(const Entry &a, const Entry &b);
    [[nodiscard]] bool isBefore(const Entry &a, const Entry &b) const;
    // The slots of m_entries in sort order.
    [[nodiscard]] std::vector<quint32> sortedSlots() const;
    [[nodiscard]] Group &groupFor(const Entry &entry);
    [[nodiscard]] Group &listGroup(const TaskList *list);
    [[nodiscard]] Group &tagGroup(const Tag &primary);
    void setModes(TaskGroupMode mode, TaskSortMode sort);
    // The task's slot in m_entries, its group and its position there; no group when hidden.
    struct Filed {
        quint32 slot;
        std::size_t group;
        qsizetype position;
    };
    [[nodiscard]] std::optional<Filed> find(const TaskItem *task) const;
    [[nodiscard]] static std::optional<Place> placeIn(const Group &group, qsizetype position);
    // The position of the slot among the group's members, or -1; a search by its stored values.
    [[nodiscard]] qsizetype positionIn(const Group &group, quint32 slot) const;
    // Takes the task out of its group; its sequence when it was filed and where it was.
    struct TakenOut {
        quint64 sequence;
        std::optional<Place> place;
    };
    std::optional<TakenOut> takeOut(const TaskItem *task);
    // Files the entry where its values place it; where that is.
    std::optional<Place> fileSorted(Entry entry);
    [[nodiscard]] std::optional<QString> colorOf(const Group &group) const;

    TaskGroupMode m_mode = TaskGroupMode::None;
    TaskSortMode m_sort = TaskSortMode::Custom;
    TaskDayWindow m_window;
    std::optional<QCollator> m_collator;
    // Every filed task's entry; groups name them by slot, so sorting and filing move only slots.
    // A freed slot has no task until a task is filed into it.
    std::vector<Entry> m_entries;
    std::vector<quint32> m_freeSlots;
    // The slot of each filed task, so that filing one again never walks them all.
    QHash<const TaskItem *, quint32> m_slots;
    std::vector<Group> m_groups;
    qsizetype m_taskCount = 0;
    quint64 m_nextSequence = 0;
};
