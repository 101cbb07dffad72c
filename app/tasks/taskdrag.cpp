/*
 * Passes what views need for dragging on to TaskDragPayload, which owns the format.
 */
#include "app/tasks/taskdrag.h"

#include "core/models/taskitem.h"
#include "core/services/tasks/taskdragpayload.h"

QString TaskDrag::mimeType()
{
    return TaskDragPayload::mimeType();
}

QString TaskDrag::textOf(const QObject *task)
{
    // Any other kind of object reaches encode() as a null task.
    return TaskDragPayload::encode({ qobject_cast<const TaskItem *>(task) });
}
