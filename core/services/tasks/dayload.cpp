#include "core/services/tasks/dayload.h"

#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 untimedLength = 60;
constexpr qint64 shortestBusyBlock = 15;

qint64 taskMinutes(const TaskItem &task)
{
    if (task.isCompleted() || task.isInTrash())
        return 0;
    if (const std::optional<int> duration = task.durationMinutes(); duration && *duration >= 1)
        return *duration;
    // A timed task without a length holds an hour; an untimed one isn't placed in the day.
    return task.hasDueTime() ? untimedLength : 0;
}

qint64 eventMinutes(const ExternalEvent &event)
{
    if (event.isAllDay())
        return 0;
    const qint64 minutes = event.startDate().msecsTo(event.endDate()) / 60000;
    return minutes >= 1 ? minutes : 0;
}

qint64 busyMinutes(const SharedBusyBlock &block)
{
    if (!block.hasTime())
        return 0;
    const std::optional<int> duration = block.durationMinutes();
    if (!duration)
        return untimedLength;
    return *duration < 16 ? shortestBusyBlock : *duration;
}
} // namespace

qint64 DayLoad::minutes(const QList<TaskItem *> &tasks, const QList<ExternalEvent *> &events,
                        const QList<SharedBusyBlock *> &busy)
{
    qint64 total = 0;
    for (const TaskItem *task : tasks)
        total += taskMinutes(*task);
    for (const ExternalEvent *event : events)
        total += eventMinutes(*event);
    for (const SharedBusyBlock *block : busy)
        total += busyMinutes(*block);
    return total;
}

QString DayLoad::label(qint64 minutes)
{
    if (minutes < 1)
        return QCoreApplication::translate("DayLoad", "free");
    if (minutes < 60)
        return QCoreApplication::translate("DayLoad", "%1m planned").arg(minutes);
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    return rest == 0 ? QCoreApplication::translate("DayLoad", "%1h planned").arg(hours)
                     : QCoreApplication::translate("DayLoad", "%1h %2m planned").arg(hours).arg(rest);
}
