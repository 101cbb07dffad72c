#pragma once

#include "platform/notifications/pendingnotificationfile.h"

#include <QList>

// Habit reminders come from two schedulers: the habits' own ("habit-<habit id>-...", no buttons)
// and the reminder engine's (with the habit's id in "quorvale.habitID" and a "Check In" button).
// When both fall due for one habit in the same minute, only the engine's is shown.
namespace RepeatedReminders {
// The requests of the due notifications in their order, without those another of them stands for.
[[nodiscard]] QList<NotificationRequest> withoutDuplicates(const QList<PendingNotification> &due);
} // namespace RepeatedReminders
