#pragma once

#include "platform/notifications/notificationrequest.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

class NotificationCenter;
class PersistentModel;
class TaskItem;

// One pass of the launch's catch-up of the tasks' reminders, taken a slice at a time so that no
// turn of the event loop holds the window for long: first the pending task reminders are indexed,
// then each task is compared with them, and then what differs is handed to the notification
// centre. Tasks edited while the pass runs are left out of what it hands over; they need a
// replacement of their own.
class TaskReminderCatchUp {
public:
    // `tasks`: the store's tasks as the pass begins; deleted records stay readable, so the
    // pointers outlive the pass as long as the context does.
    TaskReminderCatchUp(QList<NotificationRequest> pending, QList<PersistentModel *> tasks);

    // Goes through up to `budget` more pending requests or tasks, passing over the edited ones;
    // true once every task was compared.
    [[nodiscard]] bool advance(qsizetype budget, const QSet<QUuid> &edited);
    // Once every task was compared, hands up to `budget` more changes to the centre: first the
    // removal of the task reminders no task called for, then the addition of what the tasks call
    // for and is not pending, leaving the edited tasks' alone; true once all was handed over.
    [[nodiscard]] bool handOver(NotificationCenter &center, qsizetype budget, const QSet<QUuid> &edited);

private:
    struct Kept {
        QUuid taskID;
        std::optional<QDateTime> fireDate;
    };
    void compare(const TaskItem &task);

    QList<NotificationRequest> m_pending;
    qsizetype m_nextPending = 0;
    QList<PersistentModel *> m_tasks;
    qsizetype m_nextTask = 0;
    // Pending task reminders by identifier; what stays here once every task was compared is no
    // task's reminder any more.
    QHash<QString, Kept> m_kept;
    QList<NotificationRequest> m_missing;
    QList<QUuid> m_missingTasks; // the task of each of m_missing
    qsizetype m_nextMissing = 0;
};
