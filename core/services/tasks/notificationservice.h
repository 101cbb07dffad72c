#pragma once

#include "platform/notifications/notificationrequest.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TaskItem;

// A task's reminders as pending notifications, one per future offset before its due date,
// named by the task's UUID text, "-" and the offset in whole seconds.
namespace NotificationService {
// Replaces the task's pending reminders with those its offsets, due date and state call for.
void reschedule(const TaskItem &task);
// Removes the task's pending reminders; the removal lands after this call has returned.
void cancelReminders(const TaskItem &task);
// The reminders reschedule() leaves pending for the task now; none for a task that can't remind.
[[nodiscard]] QList<NotificationRequest> requestsFor(const TaskItem &task);

// One of those reminders before its text is written, for comparing with what is pending
// without formatting every task's notification.
struct ReminderMoment {
    QString identifier;
    QDateTime fireDate;
    double offset = 0;
};
[[nodiscard]] QList<ReminderMoment> momentsFor(const TaskItem &task);
[[nodiscard]] NotificationRequest requestFor(const TaskItem &task, const ReminderMoment &moment);
} // namespace NotificationService
