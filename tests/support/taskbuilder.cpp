/*
 * Fills in a task through chained calls and hands it to a store. The task exists from construction
 * on; each setter writes straight to it and returns the same builder, and build() passes it to the
 * context. build() ends the chain: the builder has no task left afterwards, so neither a setter
 * nor a second build() may follow.
 */
#include "tests/support/taskbuilder.h"

#include "core/models/taskitem.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

TaskBuilder::TaskBuilder(ModelContext &context)
    : m_context(context)
    , m_task(std::make_unique<TaskItem>())
{
}

// Defined here because deleting through the unique_ptr needs the complete TaskItem, which the
// header only declares.
TaskBuilder::~TaskBuilder() = default;

TaskBuilder &TaskBuilder::titled(const QString &title)
{
    m_task->setTitle(title);
    return *this;
}

TaskBuilder &TaskBuilder::notes(const QString &notes)
{
    m_task->setNotes(notes);
    return *this;
}

TaskBuilder &TaskBuilder::due(const QDateTime &date, bool hasTime)
{
    m_task->setDueDate(date);
    m_task->setHasDueTime(hasTime);
    return *this;
}

TaskBuilder &TaskBuilder::priority(int priority)
{
    m_task->setPriority(priority);
    return *this;
}

TaskBuilder &TaskBuilder::in(TaskList *list)
{
    m_task->setList(list);
    return *this;
}

// Adds to the tags already given, so it can be called once for each tag, whereas most setters
// replace the earlier value.
TaskBuilder &TaskBuilder::tagged(Tag *tag)
{
    m_task->addTag(tag);
    return *this;
}

TaskBuilder &TaskBuilder::sortOrder(double sortOrder)
{
    m_task->setSortOrder(sortOrder);
    return *this;
}

TaskBuilder &TaskBuilder::pinned()
{
    m_task->setIsPinned(true);
    return *this;
}

// Sets the flag and the time together. The time is read from Clock at this call, so a test that
// needs a fixed time must install its clock first.
TaskBuilder &TaskBuilder::completed()
{
    m_task->setIsCompleted(true);
    m_task->setCompletedAt(Clock::now());
    return *this;
}

TaskBuilder &TaskBuilder::trashed()
{
    m_task->setIsInTrash(true);
    m_task->setDeletedAt(Clock::now());
    return *this;
}

TaskBuilder &TaskBuilder::shared()
{
    m_task->setIsShared(true);
    return *this;
}

TaskBuilder &TaskBuilder::assignedTo(const QUuid &accountID)
{
    m_task->setAssigneeID(accountID);
    return *this;
}

TaskBuilder &TaskBuilder::subtaskOf(TaskItem *parent)
{
    m_task->setParentTask(parent);
    return *this;
}

TaskBuilder &TaskBuilder::createdAt(const QDateTime &date)
{
    m_task->setCreatedAt(date);
    return *this;
}

TaskBuilder &TaskBuilder::repeating(const RecurrenceRule &rule)
{
    m_task->setRecurrenceRule(rule);
    return *this;
}

TaskBuilder &TaskBuilder::reminders(const QList<double> &offsets)
{
    m_task->setReminderOffsets(offsets);
    return *this;
}

TaskBuilder &TaskBuilder::duration(int minutes)
{
    m_task->setDurationMinutes(minutes);
    return *this;
}

// release() gives up ownership before the insert, so the builder's destructor does not delete the
// stored task.
TaskItem *TaskBuilder::build()
{
    return m_context.insert(m_task.release());
}

QStringList titlesOf(const QList<TaskItem *> &tasks)
{
    QStringList titles;
    for (const TaskItem *task : tasks)
        titles.append(task->title());
    return titles;
}
