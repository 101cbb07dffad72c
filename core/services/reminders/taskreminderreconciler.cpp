/*
 * Aligns the tasks' pending reminders with the store in two ways. catchUp() covers all tasks: it
 * asks for the pending list, and beginPass() and the slice timer then drive a TaskReminderCatchUp
 * to its end. reconcile() covers a given set of tasks and replaces their reminders in one go. The
 * two meet in finishPass(), which sends the tasks noted by noteEdits() during the pass through
 * reconcile().
 */
#include "core/services/reminders/taskreminderreconciler.h"

#include "core/models/taskitem.h"
#include "core/services/reminders/remindertarget.h"
#include "core/services/reminders/taskremindercatchup.h"
#include "core/services/tasks/notificationservice.h"
#include "platform/notifications/notificationcenter.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QStringList>
#include <utility>

TaskReminderReconciler::TaskReminderReconciler(NotificationCenter &center, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_launchTimer(timers.createTimer(Qt::CoarseTimer))
    , m_sliceTimer(timers.createTimer(Qt::PreciseTimer))
{
    m_launchTimer->setSingleShot(true);
    m_launchTimer->setInterval(launchDelay);
    connect(m_launchTimer.get(), &Timer::timeout, this, &TaskReminderReconciler::catchUp);
    m_sliceTimer->setSingleShot(true);
    m_sliceTimer->setInterval(sliceGap);
    connect(m_sliceTimer.get(), &Timer::timeout, this, &TaskReminderReconciler::runSlice);
}

// Defined here because the unique_ptr needs the complete TaskReminderCatchUp, which the header
// only declares.
TaskReminderReconciler::~TaskReminderReconciler() = default;

void TaskReminderReconciler::start(ModelContainer &container)
{
    m_container = &container;
    m_launchTimer->start();
}

void TaskReminderReconciler::catchUp()
{
    // A direct call replaces the one the launch delay would bring.
    m_launchTimer->stop();
    // One under way starts over.
    endPass();
    if (!m_container)
        return;
    m_catchingUp = true;
    ModelContext &context = m_container->mainContext();
    // Edits made before now are in the store the pass reads, not edits it must leave alone.
    context.publishChanges();
    // Connected before the list is requested, so edits made while waiting for it are noted too.
    m_editsConnection = connect(&context, &ModelContext::changesPublished, this, &TaskReminderReconciler::noteEdits);
    m_center.pendingRequests(
        [guard = QPointer(this), pass = ++m_passNumber](const QList<NotificationRequest> &pending) {
            // If catchUp() runs twice before a list arrives, the passes are 1 and 2; the list for
            // pass 1 no longer matches m_passNumber and is dropped.
            if (guard && guard->m_catchingUp && guard->m_passNumber == pass)
                guard->beginPass(pending);
        });
}

void TaskReminderReconciler::beginPass(const QList<NotificationRequest> &pending)
{
    if (!m_container) {
        endPass();
        return;
    }
    // The task list is fixed at this point; tasks inserted later reach m_edited instead.
    m_pass = std::make_unique<TaskReminderCatchUp>(pending,
                                                   m_container->mainContext().records(TaskItem::staticEntityType()));
    runSlice();
}

void TaskReminderReconciler::runSlice()
{
    if (!m_container || !m_pass) {
        endPass();
        return;
    }
    if (!m_compared) {
        m_compared = m_pass->advance(m_sliceSize, m_edited);
        // The timer starts even when the comparison has just ended, so handing over begins in a
        // later turn.
        m_sliceTimer->start();
        return;
    }
    // The edits of this turn reach m_edited before anything is handed over.
    m_container->mainContext().publishChanges();
    // The default slice of 2000 allows 500 changes. A slice size of 3 would divide to 0, and the
    // pass would never end, hence the minimum of 1.
    if (m_pass->handOver(m_center, std::max<qsizetype>(1, m_sliceSize / changeCost), m_edited))
        finishPass();
    else
        m_sliceTimer->start();
}

void TaskReminderReconciler::finishPass()
{
    // Taken out first, because endPass() clears the set. The pass is also closed before caughtUp()
    // is emitted, so a receiver may start another.
    const QSet<QUuid> edited = std::exchange(m_edited, {});
    endPass();
    if (!edited.isEmpty())
        reconcile(edited);
    Q_EMIT caughtUp();
}

void TaskReminderReconciler::endPass()
{
    // Also runs when no pass is active, where these steps change nothing.
    disconnect(m_editsConnection);
    m_sliceTimer->stop();
    m_pass.reset();
    m_compared = false;
    m_edited.clear();
    m_catchingUp = false;
}

void TaskReminderReconciler::noteEdits(const ModelChanges &changes)
{
    const EntityType &type = TaskItem::staticEntityType();
    if (!changes.touches(type))
        return;
    for (const PersistentModel *record : changes.inserted(type))
        m_edited.insert(record->id());
    for (const ModelChanges::Update &update : changes.updated(type))
        m_edited.insert(update.record->id());
    // Deleted tasks are noted as well, so that reconcile() removes their reminders.
    for (const ModelChanges::Deletion &deletion : changes.deleted(type))
        m_edited.insert(deletion.id);
}

void TaskReminderReconciler::followTasks(const QList<QUuid> &taskIDs)
{
    if (!taskIDs.isEmpty())
        reconcile(QSet<QUuid>(taskIDs.cbegin(), taskIDs.cend()));
}

void TaskReminderReconciler::reconcile(QSet<QUuid> tasks)
{
    if (!m_container)
        return;
    // Worked out when the pending list arrives, so edits made meanwhile are seen.
    m_center.pendingRequests(
        [guard = QPointer(this), tasks = std::move(tasks)](const QList<NotificationRequest> &pending) {
            // The list may arrive after the reconciler or the container is gone.
            if (guard && guard->m_container)
                guard->replace(pending, tasks);
        });
}

void TaskReminderReconciler::replace(const QList<NotificationRequest> &pending, const QSet<QUuid> &tasks)
{
    QStringList stale;
    for (const NotificationRequest &request : pending) {
        const auto taskID = ReminderTarget::taskOfReminder(request.identifier);
        if (taskID && tasks.contains(*taskID))
            stale.append(request.identifier);
    }
    QList<NotificationRequest> current;
    ModelContext &context = m_container->mainContext();
    for (const QUuid &id : tasks) {
        // A task that is gone adds nothing here, while its pending reminders are already in the
        // stale list.
        if (const TaskItem *task = context.find<TaskItem>(id); task && !task->isDeleted())
            current.append(NotificationService::requestsFor(*task));
    }
    // Removing first matters: a current request can have the same identifier as a stale one.
    if (!stale.isEmpty())
        m_center.removePendingRequests(stale);
    if (!current.isEmpty())
        m_center.add(current);
}
