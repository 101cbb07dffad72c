#pragma once

#include <QList>
#include <QString>
#include <optional>

class TaskItem;

// One section of a task view: a stable id ("all", "prio-3", "list-<UUID>", "tag-<name>",
// "date-today", ...), its heading, the colour of its list or tag, and its tasks in order.
struct TaskGroup {
    QString id;
    QString title;
    std::optional<QString> colorHex;
    QList<TaskItem *> tasks;

    friend bool operator==(const TaskGroup &, const TaskGroup &) = default;
};
