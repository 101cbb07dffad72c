/*
 * Writes dragged tasks as their ids, one per line, and looks the ids up again in the context on
 * drop. The payload holds no pointers, so a task the context no longer finds at the drop is simply
 * left out.
 */
#include "core/services/tasks/taskdragpayload.h"

#include "core/models/taskitem.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString TaskDragPayload::mimeType()
{
    return u"text/x-quorvale-task-ids"_s;
}

QString TaskDragPayload::encode(const QList<const TaskItem *> &tasks)
{
    QStringList lines;
    for (const TaskItem *task : tasks) {
        if (task)
            lines.append(UuidText::format(task->id()));
    }
    return lines.join(u'\n');
}

QList<TaskItem *> TaskDragPayload::decode(const QString &text, ModelContext &context)
{
    QList<TaskItem *> tasks;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // Trimming drops a carriage return left by CR LF line ends, which would otherwise be part
        // of the id text.
        const std::optional<QUuid> id = UuidText::parse(line.trimmed());
        if (TaskItem *task = id ? context.find<TaskItem>(*id) : nullptr; task && !tasks.contains(task))
            tasks.append(task);
    }
    return tasks;
}
