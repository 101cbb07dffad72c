#pragma once

#include <QDateTime>
#include <QString>

class LocalAccount;
class ModelContext;
class TaskItem;

// A task typed into the calendar on a day or a time slot: in the Inbox, due at the slot (an
// hour long) or all day, logged as created like a task added anywhere else, which saves it and
// queues it for sync.
namespace CalendarQuickCreate {
// The task made from the typed title, or nullptr when the title is blank or the store has no
// Inbox it could read.
TaskItem *create(const QString &title, const QDateTime &date, bool hasTime, ModelContext &context,
                 LocalAccount &localAccount);
// When the task will be due: "Mar 12, 2026, 14:30 · 1h" for a slot, "Mar 12, 2026" for a day.
[[nodiscard]] QString dateLabel(const QDateTime &date, bool hasTime);
} // namespace CalendarQuickCreate
