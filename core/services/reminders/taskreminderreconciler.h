#pragma once

#include "platform/notifications/notificationrequest.h"
#include "platform/timer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <chrono>
#include <memory>
#include <optional>

class ModelContainer;
class NotificationCenter;

// Brings the pending reminders of tasks in line with the store where no edit of the task did:
// at launch, since the pending file may have been lost or restored from an older copy, and for
// the tasks a sync pull brought. A task's reminders are those NotificationService::reschedule()
// leaves pending for it.
class TaskReminderReconciler : public QObject {
    Q_OBJECT
public:
    // Long enough after the launch step for the first window to be on the screen.
    static constexpr std::chrono::milliseconds launchDelay { 500 };

    explicit TaskReminderReconciler(NotificationCenter &center, TimerSource &timers = TimerSource::system(),
                                    QObject *parent = nullptr);
    ~TaskReminderReconciler() override;

    // Keeps the store and catches up with it once the launch delay is over.
    void start(ModelContainer &container);
    // The catch-up, as the delay would end: every reminder an open, dated task calls for is added
    // unless one of its identifier and fire date is pending, and a task's pending reminder that
    // no task calls for any more is removed. Other notifications are left alone.
    void catchUp();
    // Replaces the pending reminders of these tasks with those they call for now; a task that is
    // gone loses its own.
    void followTasks(const QList<QUuid> &taskIDs);

private:
    // `tasks`: only these, each replaced whole; none: every task, what is pending kept.
    void reconcile(std::optional<QSet<QUuid>> tasks);
    void apply(const QList<NotificationRequest> &pending, const std::optional<QSet<QUuid>> &tasks);

    NotificationCenter &m_center;
    QPointer<ModelContainer> m_container;
    std::unique_ptr<Timer> m_launchTimer;
};
