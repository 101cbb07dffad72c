#pragma once

#include <QList>
#include <QString>

class ModelContext;
class TaskItem;

// The one form in which dragged tasks travel between views: a type of our own and the tasks'
// UUID texts, one per line. Rows, board cards and every later drag source write it; the sidebar,
// the board and every drop target read it back, so no view invents a payload of its own.
namespace TaskDragPayload {
// "text/x-quorvale-task-ids": the key drag sources offer and drop areas accept.
[[nodiscard]] QString mimeType();
[[nodiscard]] QString encode(const QList<const TaskItem *> &tasks);
// The tasks the text names, in its order and each once; unknown ids and other lines are skipped.
[[nodiscard]] QList<TaskItem *> decode(const QString &text, ModelContext &context);
} // namespace TaskDragPayload
