#pragma once

#include <QDate>
#include <QList>
#include <QString>

class ExternalEvent;
class SharedBusyBlock;
class TaskItem;

// How much of a day is already planned, from the day's tasks, calendar events and the partner's
// busy times, which the caller picks. Timed items count the time the day is busy: overlaps count
// once and nothing counts beyond the day's end; an untimed task's length has no place in the day
// and adds in full.
namespace DayLoad {
[[nodiscard]] qint64 minutes(QDate day, const QList<TaskItem *> &tasks, const QList<ExternalEvent *> &events,
                             const QList<SharedBusyBlock *> &busy);
// "free", "45m planned", "2h planned" or "2h 5m planned".
[[nodiscard]] QString label(qint64 minutes);
} // namespace DayLoad
