#pragma once

#include "platform/notifications/notificationrequest.h"
#include "platform/timer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <memory>

class ModelChanges;
class ModelContainer;
class NotificationCenter;
class TaskReminderCatchUp;

// Brings the pending reminders of tasks in line with the store where no edit of the task did:
// at launch, since the pending file may have been lost or restored from an older copy, and for
// the tasks a sync pull brought. A task's reminders are those NotificationService::reschedule()
// leaves pending for it.
class TaskReminderReconciler : public QObject {
    Q_OBJECT
public:
    // Long enough after the launch step for the first window to be on the screen.
    static constexpr std::chrono::milliseconds launchDelay { 500 };
    // The catch-up goes through this many pending requests or tasks in one turn of the event
    // loop (a few milliseconds' work), then leaves the window this long to draw and answer.
    static constexpr qsizetype defaultSliceSize = 2000;
    // A change handed to the notification centre costs about as much as comparing this many
    // tasks (it is copied into the centre's list, its index and its file's), so a slice hands
    // over that many times fewer.
    static constexpr qsizetype changeCost = 4;
    static constexpr std::chrono::milliseconds sliceGap { 1 };

    explicit TaskReminderReconciler(NotificationCenter &center, TimerSource &timers, QObject *parent = nullptr);
    ~TaskReminderReconciler() override;

    // Keeps the store and catches up with it once the launch delay is over.
    void start(ModelContainer &container);
    // Starts the catch-up, as the delay would end: every reminder an open, dated task calls for
    // is added unless one of its identifier and fire date is pending, and a task's pending
    // reminder that no task calls for any more is removed. Other notifications are left alone.
    // It runs in slices, the changes handed to the centre too; the tasks edited meanwhile have
    // their reminders replaced at its end.
    void catchUp();
    [[nodiscard]] bool isCatchingUp() const { return m_catchingUp; }
    void setSliceSize(qsizetype size) { m_sliceSize = std::max<qsizetype>(1, size); }
    // Replaces the pending reminders of these tasks with those they call for now; a task that is
    // gone loses its own.
    void followTasks(const QList<QUuid> &taskIDs);

Q_SIGNALS:
    // The catch-up's changes went to the notification centre; those of the tasks edited while it
    // ran follow once the pending list comes back.
    void caughtUp();

private:
    void beginPass(const QList<NotificationRequest> &pending);
    void runSlice();
    void finishPass();
    void endPass();
    void noteEdits(const ModelChanges &changes);
    // Replaces these tasks' pending reminders whole once the pending list arrives.
    void reconcile(QSet<QUuid> tasks);
    void replace(const QList<NotificationRequest> &pending, const QSet<QUuid> &tasks);

    NotificationCenter &m_center;
    QPointer<ModelContainer> m_container;
    std::unique_ptr<Timer> m_launchTimer;
    std::unique_ptr<Timer> m_sliceTimer;
    qsizetype m_sliceSize = defaultSliceSize;
    bool m_catchingUp = false;
    // Tells a pending list that arrives for an abandoned catch-up from the current one's.
    quint64 m_passNumber = 0;
    std::unique_ptr<TaskReminderCatchUp> m_pass; // once the pending list is there
    bool m_compared = false; // every task was compared; what differs is being handed over
    QSet<QUuid> m_edited; // tasks inserted, changed or deleted since the catch-up began
    QMetaObject::Connection m_editsConnection;
};
