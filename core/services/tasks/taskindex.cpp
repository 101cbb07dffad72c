/*
 * Keeps two facts about the tasks current: which task holds the smallest sort order, and which
 * tasks name a blocker. The constructor gathers both in one walk, then follow() applies each
 * published change set by difference. When the holder is deleted or raised it is only flagged as
 * unknown, and the walk for a new one waits until aboveAll() is asked.
 */
#include "core/services/tasks/taskindex.h"

#include "core/models/taskitem.h"
#include "platform/store/modelcontext.h"

namespace {
// Beyond this many changed tasks one walk over all of them is cheaper than following each.
constexpr qsizetype maxFollowedTasks = 64;

// A deleted task counts as naming no blocker, which is how refileDependent() comes to drop it from
// the list.
bool namesBlocker(const TaskItem &task)
{
    return !task.isDeleted() && !task.dependencyIDs().isEmpty();
}
} // namespace

TaskIndex::TaskIndex(ModelContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    connect(&context, &ModelContext::changesPublished, this, &TaskIndex::follow);
    rebuild();
}

// With a smallest order of 3 the answer is 2, and with -4 it is -5. Publishing has to come first,
// since follow() may clear m_smallestKnown.
double TaskIndex::aboveAll()
{
    m_context.publishChanges();
    if (!m_smallestKnown)
        findSmallest();
    return m_smallest ? m_smallestOrder - 1 : -1;
}

// The reference is to the live list, which later change sets alter, so copy it before editing
// tasks in a loop over it.
const QList<TaskItem *> &TaskIndex::dependentTasks()
{
    m_context.publishChanges();
    return m_dependents;
}

void TaskIndex::follow(const ModelChanges &changes)
{
    const EntityType &type = TaskItem::staticEntityType();
    if (!changes.touches(type))
        return;
    const QList<PersistentModel *> &inserted = changes.inserted(type);
    const QList<ModelChanges::Update> &updated = changes.updated(type);
    const QList<ModelChanges::Deletion> &deleted = changes.deleted(type);
    // 64 changes in total are still followed, 65 cause a rebuild. A rebuild also puts the
    // dependents back in the order of the context's records.
    if (inserted.size() + updated.size() + deleted.size() > maxFollowedTasks) {
        rebuild();
        return;
    }
    for (PersistentModel *record : inserted) {
        auto *task = static_cast<TaskItem *>(record);
        noteOrder(*task);
        refileDependent(task);
    }
    for (const ModelChanges::Update &update : updated) {
        auto *task = static_cast<TaskItem *>(update.record);
        if (update.properties.contains("sortOrder")) {
            // A holder lowered from 2 to 1 is still the smallest. Raised to 5, it may have been
            // passed by a task at 3.
            if (task != m_smallest)
                noteOrder(*task);
            else if (task->sortOrder() <= m_smallestOrder)
                m_smallestOrder = task->sortOrder();
            else
                m_smallestKnown = false; // another task may now hold it
        }
        if (update.properties.contains("dependencyIDs"))
            refileDependent(task);
    }
    for (const ModelChanges::Deletion &deletion : deleted) {
        auto *task = static_cast<TaskItem *>(deletion.record);
        if (task == m_smallest)
            m_smallestKnown = false;
        refileDependent(task);
    }
}

void TaskIndex::rebuild()
{
    m_dependents.clear();
    m_smallest = nullptr;
    // Must be set before the walk, because noteOrder() ignores every task while the smallest is
    // unknown.
    m_smallestKnown = true;
    for (PersistentModel *record : m_context.records(TaskItem::staticEntityType())) {
        auto *task = static_cast<TaskItem *>(record);
        noteOrder(*task);
        if (namesBlocker(*task))
            m_dependents.append(task);
    }
}

void TaskIndex::findSmallest()
{
    m_smallest = nullptr;
    m_smallestKnown = true;
    for (PersistentModel *record : m_context.records(TaskItem::staticEntityType()))
        noteOrder(static_cast<const TaskItem &>(*record));
}

void TaskIndex::noteOrder(const TaskItem &task)
{
    if (!m_smallestKnown || task.isDeleted())
        return;
    if (!m_smallest || task.sortOrder() < m_smallestOrder) {
        m_smallest = &task;
        m_smallestOrder = task.sortOrder();
    }
}

void TaskIndex::refileDependent(TaskItem *task)
{
    // A task that stays dependent keeps its place.
    const bool dependent = namesBlocker(*task);
    if (m_dependents.contains(task) != dependent) {
        if (dependent)
            m_dependents.append(task);
        else
            m_dependents.removeOne(task);
    }
}
