#include "core/services/reminders/taskreminderreconciler.h"

#include "core/models/taskitem.h"
#include "core/services/reminders/remindertarget.h"
#include "core/services/tasks/notificationservice.h"
#include "platform/notifications/notificationcenter.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QHash>

TaskReminderReconciler::TaskReminderReconciler(NotificationCenter &center, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_launchTimer(timers.createTimer(Qt::CoarseTimer))
{
    m_launchTimer->setSingleShot(true);
    m_launchTimer->setInterval(launchDelay);
    connect(m_launchTimer.get(), &Timer::timeout, this, &TaskReminderReconciler::catchUp);
}

TaskReminderReconciler::~TaskReminderReconciler() = default;

void TaskReminderReconciler::start(ModelContainer &container)
{
    m_container = &container;
    m_launchTimer->start();
}

void TaskReminderReconciler::catchUp()
{
    m_launchTimer->stop();
    reconcile(std::nullopt);
}

void TaskReminderReconciler::followTasks(const QList<QUuid> &taskIDs)
{
    if (!taskIDs.isEmpty())
        reconcile(QSet<QUuid>(taskIDs.cbegin(), taskIDs.cend()));
}

void TaskReminderReconciler::reconcile(std::optional<QSet<QUuid>> tasks)
{
    if (!m_container)
        return;
    // Worked out when the pending list arrives, so edits made meanwhile are seen.
    m_center.pendingRequests(
        [guard = QPointer(this), tasks = std::move(tasks)](const QList<NotificationRequest> &pending) {
            if (guard && guard->m_container)
                guard->apply(pending, tasks);
        });
}

void TaskReminderReconciler::apply(const QList<NotificationRequest> &pending, const std::optional<QSet<QUuid>> &tasks)
{
    QHash<QString, std::optional<QDateTime>> pendingReminders;
    for (const NotificationRequest &request : pending) {
        const auto taskID = ReminderTarget::taskOfReminder(request.identifier);
        if (taskID && (!tasks || tasks->contains(*taskID)))
            pendingReminders.insert(request.identifier, request.fireDate);
    }
    // Whatever stays in pendingReminders afterwards is no task's reminder any more.
    QList<NotificationRequest> missing;
    const auto compare = [&](const TaskItem &task) {
        // Only a reminder that is not pending as it should be gets its text written.
        for (const NotificationService::ReminderMoment &moment : NotificationService::momentsFor(task)) {
            const auto kept = tasks ? pendingReminders.cend() : pendingReminders.constFind(moment.identifier);
            if (kept != pendingReminders.cend() && *kept == moment.fireDate)
                pendingReminders.erase(kept);
            else
                missing.append(NotificationService::requestFor(task, moment));
        }
    };
    ModelContext &context = m_container->mainContext();
    if (tasks) {
        for (const QUuid &id : *tasks) {
            if (const TaskItem *task = context.find<TaskItem>(id); task && !task->isDeleted())
                compare(*task);
        }
    } else {
        for (const TaskItem *task : context.fetch<TaskItem>().valueOr({}))
            compare(*task);
    }
    if (!pendingReminders.isEmpty())
        m_center.removePendingRequests(pendingReminders.keys());
    if (!missing.isEmpty())
        m_center.add(missing);
}
