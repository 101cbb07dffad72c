#pragma once

#include <QList>
#include <QString>

class ExternalEvent;
class SharedBusyBlock;
class TaskItem;

// How much of a day is already planned, from the day's tasks, calendar events and the partner's
// busy times, which the caller picks. Overlaps are not merged: every item counts in full.
namespace DayLoad {
[[nodiscard]] qint64 minutes(const QList<TaskItem *> &tasks, const QList<ExternalEvent *> &events,
                             const QList<SharedBusyBlock *> &busy);
// "free", "45m planned", "2h planned" or "2h 5m planned".
[[nodiscard]] QString label(qint64 minutes);
} // namespace DayLoad
