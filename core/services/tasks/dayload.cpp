/*
 * Works out how many minutes of a day are already taken and words the result. Timed tasks, events
 * and busy blocks become millisecond spans, which are sorted, clipped to the day and merged in one
 * pass; the lengths of untimed tasks are summed apart and added last. The helpers return nullopt
 * for an item that takes no time, and the caller skips it. No state is kept between calls.
 */
#include "core/services/tasks/dayload.h"

#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "platform/calendar.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// In minutes; it stands in for a missing duration both on a timed task and on a busy block.
constexpr qint64 untimedLength = 60;
constexpr qint64 shortestBusyBlock = 15;
constexpr qint64 msPerMinute = 60'000;

// A stretch of the day in milliseconds since the epoch, start before end.
struct Busy {
    qint64 start;
    qint64 end;
};

std::optional<qint64> taskLength(const TaskItem &task)
{
    if (task.isCompleted() || task.isInTrash())
        return std::nullopt;
    // A duration of zero or less counts as none: a timed task then falls back to the hour below,
    // and an untimed one is left out.
    if (const std::optional<int> duration = task.durationMinutes(); duration && *duration >= 1)
        return *duration;
    // A timed task without a length holds an hour; an untimed one isn't placed in the day.
    return task.hasDueTime() ? std::optional<qint64>(untimedLength) : std::nullopt;
}

std::optional<Busy> eventSpan(const ExternalEvent &event)
{
    if (event.isAllDay())
        return std::nullopt;
    const qint64 start = event.startDate().toMSecsSinceEpoch();
    const qint64 end = event.endDate().toMSecsSinceEpoch();
    // This also drops an event that ends before it starts, so each span handed on has its start
    // before its end.
    if (end - start < msPerMinute)
        return std::nullopt;
    return Busy { start, end };
}

std::optional<Busy> busySpan(const SharedBusyBlock &block)
{
    if (!block.hasTime())
        return std::nullopt;
    const std::optional<int> duration = block.durationMinutes();
    // A missing duration counts as 60, and anything below 16 as 15: 5 becomes 15, while 16 stays
    // 16.
    const qint64 minutes = !duration ? untimedLength : *duration < 16 ? shortestBusyBlock : *duration;
    const qint64 start = block.start().toMSecsSinceEpoch();
    return Busy { start, start + minutes * msPerMinute };
}

// The milliseconds of the window that one span or more covers.
qint64 coveredLength(QList<Busy> spans, Busy window)
{
    std::sort(spans.begin(), spans.end(), [](const Busy &a, const Busy &b) { return a.start < b.start; });
    qint64 covered = 0;
    // The end of the time counted so far, which never moves back. With 9:00 to 10:00 and 9:30 to
    // 11:00, the second span counts from 10:00, so the sum is 60 + 60 = 120 minutes. A span inside
    // an earlier one ends before its clipped start and adds nothing.
    qint64 reached = window.start;
    for (const Busy &span : spans) {
        const qint64 start = std::max(span.start, reached);
        const qint64 end = std::min(span.end, window.end);
        if (end > start) {
            covered += end - start;
            reached = end;
        }
    }
    return covered;
}
} // namespace

qint64 DayLoad::minutes(QDate day, const QList<TaskItem *> &tasks, const QList<ExternalEvent *> &events,
                        const QList<SharedBusyBlock *> &busy)
{
    const Calendar calendar = Calendar::current();
    // Both ends come from the calendar and not from a fixed 24 hours, so a day with a clock change
    // has its real length.
    const Busy window { calendar.startOfDay(day).toMSecsSinceEpoch(),
                        calendar.startOfDay(day.addDays(1)).toMSecsSinceEpoch() };
    QList<Busy> spans;
    qint64 unplaced = 0;
    for (const TaskItem *task : tasks) {
        const std::optional<qint64> length = taskLength(*task);
        if (!length)
            continue;
        // A timed task adds just the part that falls inside the window, but an untimed one adds
        // its full length whatever its date, so the caller must pass only tasks that belong to the
        // day.
        if (task->hasDueTime() && task->dueDate()) {
            const qint64 start = task->dueDate()->toMSecsSinceEpoch();
            spans.append({ start, start + *length * msPerMinute });
        } else {
            unplaced += *length;
        }
    }
    for (const ExternalEvent *event : events) {
        if (const std::optional<Busy> span = eventSpan(*event))
            spans.append(*span);
    }
    for (const SharedBusyBlock *block : busy) {
        if (const std::optional<Busy> span = busySpan(*block))
            spans.append(*span);
    }
    // Rounding down happens once, on the merged total, so parts of a minute from several spans can
    // still add up.
    return coveredLength(spans, window) / msPerMinute + unplaced;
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
