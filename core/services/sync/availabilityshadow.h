#pragma once

#include <QByteArray>
#include <QUuid>
#include <optional>

class TaskItem;

// A task that shares only its busy time travels a second time as its shadow: a task record of
// its own id with the dates and duration but none of the content, which partners show as busy.
namespace AvailabilityShadow {
// Shares availability, is not shared itself, has a due date and is neither done nor trashed.
[[nodiscard]] bool wants(const TaskItem &task);
// Derived from the task's id alone, so every device names the same shadow.
[[nodiscard]] QUuid shadowID(const QUuid &taskID);
// None when the task's record cannot be encoded.
[[nodiscard]] std::optional<QByteArray> payload(const TaskItem &task);
} // namespace AvailabilityShadow
