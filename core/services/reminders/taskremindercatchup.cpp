/*
 * Works out which task reminders to remove and which to add, in steps limited by a budget.
 * advance() indexes the pending reminders and lets each task claim its own from m_kept; handOver()
 * then removes the unclaimed and adds the missing. advance() must have returned true first, since
 * until then m_kept holds reminders a later task may still claim.
 */
#include "core/services/reminders/taskremindercatchup.h"

#include "core/models/taskitem.h"
#include "core/services/reminders/remindertarget.h"
#include "core/services/tasks/notificationservice.h"
#include "platform/notifications/notificationcenter.h"

#include <QStringList>

TaskReminderCatchUp::TaskReminderCatchUp(QList<NotificationRequest> pending, QList<PersistentModel *> tasks)
    : m_pending(std::move(pending))
    , m_tasks(std::move(tasks))
{
}

bool TaskReminderCatchUp::advance(qsizetype budget, const QSet<QUuid> &edited)
{
    for (; budget > 0 && m_nextPending < m_pending.size(); --budget) {
        const NotificationRequest &request = m_pending.at(m_nextPending++);
        if (const auto taskID = ReminderTarget::taskOfReminder(request.identifier))
            m_kept.insert(request.identifier, { *taskID, request.fireDate });
    }
    // Both loops share the budget, and tasks start only after the last pending request is indexed.
    // With a budget of 2000 and 1500 pending requests, the first call also compares 500 tasks.
    for (; budget > 0 && m_nextTask < m_tasks.size(); --budget) {
        const auto *task = static_cast<const TaskItem *>(m_tasks.at(m_nextTask++));
        // A deleted task claims nothing, so its reminders stay in m_kept and are removed later.
        if (!task->isDeleted() && !edited.contains(task->id()))
            compare(*task);
    }
    return m_nextPending == m_pending.size() && m_nextTask == m_tasks.size();
}

void TaskReminderCatchUp::compare(const TaskItem &task)
{
    // Only a reminder that is not pending as it should be gets its text written.
    for (const NotificationService::ReminderMoment &moment : NotificationService::momentsFor(task)) {
        const auto kept = m_kept.constFind(moment.identifier);
        // A reminder pending at another time counts as missing and is built anew.
        const bool pendingAsItShould = kept != m_kept.cend() && kept->fireDate == moment.fireDate;
        // A request added under the identifier replaces the pending one.
        if (kept != m_kept.cend())
            m_kept.erase(kept);
        if (!pendingAsItShould) {
            m_missing.append(NotificationService::requestFor(task, moment));
            m_missingTasks.append(task.id());
        }
    }
}

bool TaskReminderCatchUp::handOver(NotificationCenter &center, qsizetype budget, const QSet<QUuid> &edited)
{
    QStringList stale;
    for (auto it = m_kept.begin(); budget > 0 && it != m_kept.end(); --budget) {
        // An edited task's entry is dropped from m_kept without removing its request; it still
        // uses budget.
        if (!edited.contains(it->taskID))
            stale.append(it.key());
        // QHash erases by const_iterator and hands back the next as an iterator.
        it = m_kept.erase(it); // clazy:exclude=strict-iterators
    }
    if (!stale.isEmpty())
        center.removePendingRequests(stale);
    QList<NotificationRequest> missing;
    // Additions get what the removals left of the budget.
    for (; budget > 0 && m_nextMissing < m_missing.size(); --budget, ++m_nextMissing) {
        if (!edited.contains(m_missingTasks.at(m_nextMissing)))
            missing.append(m_missing.at(m_nextMissing));
    }
    if (!missing.isEmpty())
        center.add(missing);
    return m_kept.isEmpty() && m_nextMissing == m_missing.size();
}
