#pragma once

#include "platform/notifications/notificationrequest.h"

#include <QUuid>

// The record a notification is about, so a click on it can show that record: read from the
// engine's user info, else from the identifier of a task's own reminder ("<task id>-<offset>")
// or of a habit's ("habit-<habit id>-..."). None for the overdue digest and anything else.
struct ReminderTarget {
    enum class Kind { None, Task, Habit };

    Kind kind = Kind::None;
    QUuid id;

    [[nodiscard]] static ReminderTarget of(const NotificationRequest &request);
    // The task whose own reminder the identifier names; none for any other notification.
    [[nodiscard]] static std::optional<QUuid> taskOfReminder(QStringView identifier);

    friend bool operator==(const ReminderTarget &, const ReminderTarget &) = default;
};
