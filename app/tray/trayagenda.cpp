/*
 * Sorts tasks and events into one bucket per day by their start instant, then turns the first
 * entries of each filled bucket into display items. Records travel as light candidates until the
 * sort has picked the ones to list, and only those become items with copied text, times and
 * colour. The calendar and the current moment come in as arguments, so one call works with a
 * single notion of today. Items still point at their records and do not own them.
 */
#include "app/tray/trayagenda.h"

#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/calendar/calendarexternal.h"
#include "core/services/tasks/taskqueries.h"
#include "core/support/colorhex.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int agendaDays = 7;

// What a day's entries are ordered by before any of them is built: a crowded day reads only
// these for most of its entries, and titles only where two entries start together.
struct Candidate {
    PersistentModel *record = nullptr;
    // Milliseconds since the epoch, comparable directly with the day bounds in build.
    qint64 start = 0;
    bool isAllDay = false;
};

// Whatever is not a TaskItem is cast to ExternalEvent unchecked, so candidates may hold only these
// two types. The placeholder also serves as sort key, so untitled events sort under the text they
// show.
QString titleOf(const PersistentModel *record)
{
    if (const auto *task = qobject_cast<const TaskItem *>(record))
        return task->title();
    const auto *event = static_cast<const ExternalEvent *>(record);
    return event->title().isEmpty() ? QCoreApplication::translate("TrayAgenda", "Untitled event") : event->title();
}

bool isAgendaOrder(const Candidate &a, const Candidate &b)
{
    if (a.isAllDay != b.isAllDay)
        return a.isAllDay;
    // Normalizing makes an accented letter compare equal whether stored as one code point or as
    // letter plus combining mark. The comparison goes by code unit, not by locale, so "Z" comes
    // before "a".
    if (a.start == b.start)
        return titleOf(a.record).normalized(QString::NormalizationForm_C)
            < titleOf(b.record).normalized(QString::NormalizationForm_C);
    return a.start < b.start;
}

TrayAgenda::Item itemOf(const Candidate &candidate, const TrayAgenda::Inputs &inputs)
{
    if (auto *task = qobject_cast<TaskItem *>(candidate.record)) {
        const QColor color = task->list() ? ColorHex::color(task->list()->colorHex()) : inputs.accent;
        // The due date is dereferenced unchecked, because build lets no task without one through.
        // A task without a calendar end date ends where it starts.
        return { task,
                 task->title(),
                 *task->dueDate(),
                 task->calendarEndDate().value_or(*task->dueDate()),
                 !task->hasDueTime(),
                 color,
                 true };
    }
    auto *event = static_cast<ExternalEvent *>(candidate.record);
    return { event,
             titleOf(event),
             event->startDate(),
             event->endDate(),
             event->isAllDay(),
             ColorHex::color(event->calendar()->colorHex()),
             false };
}
} // namespace

QList<TrayAgenda::Day> TrayAgenda::build(const QList<ExternalEvent *> &events, const QList<TaskItem *> &tasks,
                                         const Inputs &inputs, const Calendar &calendar, const QDateTime &now)
{
    // The bounds of the seven days as instants, so that an entry finds its day without a time
    // zone conversion of its own.
    std::array<qint64, agendaDays + 1> bounds {};
    std::array<QDateTime, agendaDays> dayStarts;
    const QDateTime today = calendar.startOfDay(now);
    // Seven days need eight bounds; the last is the exclusive end of the week. Each comes from the
    // calendar, not from adding 24 hours, as a day with a clock change is shorter or longer.
    for (int offset = 0; offset <= agendaDays; ++offset) {
        const QDateTime day = calendar.startOfDay(calendar.addDays(today, offset));
        bounds[size_t(offset)] = day.toMSecsSinceEpoch();
        if (offset < agendaDays)
            dayStarts[size_t(offset)] = day;
    }
    std::array<std::vector<Candidate>, agendaDays> byDay;
    const auto add = [&](PersistentModel *record, const QDateTime &start, bool isAllDay) {
        const qint64 at = start.toMSecsSinceEpoch();
        // Only the start counts: an event that began yesterday and is still running is left out,
        // and so is one starting exactly at the last bound.
        if (at < bounds.front() || at >= bounds.back())
            return;
        // Finds the first bound after the start and steps back one. A start equal to bounds[2]
        // yields index 3, hence day 2; the range check above keeps the result within 0 to 6.
        const auto day = std::upper_bound(bounds.begin(), bounds.end(), at) - bounds.begin() - 1;
        byDay[size_t(day)].push_back({ record, at, isAllDay });
    };
    for (ExternalEvent *event : CalendarExternal::visibleEvents(events, inputs.showExternalEvents))
        add(event, event->startDate(), event->isAllDay());
    for (TaskItem *task : TaskQueries::applyScope(inputs.scope, tasks)) {
        if (task->parentTask() || task->isInTrash() || task->isCompleted() || !task->dueDate())
            continue;
        add(task, *task->dueDate(), !task->hasDueTime());
    }

    QList<Day> days;
    for (int offset = 0; offset < agendaDays; ++offset) {
        std::vector<Candidate> &candidates = byDay[size_t(offset)];
        if (candidates.empty())
            continue;
        // A crowded day sorts only the entries it lists, and builds only those.
        const auto listed = std::min<qsizetype>(qsizetype(candidates.size()), maxEntriesPerDay);
        // With 15 candidates, 12 are put in order, the other three stay unsorted behind them, and
        // moreCount becomes 3.
        std::partial_sort(candidates.begin(), candidates.begin() + listed, candidates.end(), isAgendaOrder);
        Day day { dayStarts[size_t(offset)], {}, qsizetype(candidates.size()) - listed };
        day.items.reserve(listed);
        for (qsizetype i = 0; i < listed; ++i)
            day.items.append(itemOf(candidates[size_t(i)], inputs));
        days.append(day);
    }
    return days;
}

QString TrayAgenda::dayLabel(const QDateTime &day, const Calendar &calendar, const QDateTime &now)
{
    // Dates are compared, not elapsed time: at 23:30, an entry at 00:10 is already "Tomorrow".
    const QDate date = calendar.dateOf(day);
    const QDate today = calendar.dateOf(now);
    if (date == today)
        return QCoreApplication::translate("TrayAgenda", "Today");
    if (date == today.addDays(1))
        return QCoreApplication::translate("TrayAgenda", "Tomorrow");
    return calendar.locale().toString(date, u"ddd d MMM"_s);
}

QString TrayAgenda::timeText(const Item &item, const Calendar &calendar)
{
    if (item.isAllDay)
        return QCoreApplication::translate("TrayAgenda", "all-day");
    return DateHelpers::shortTime(item.start, calendar);
}

bool TrayAgenda::isPast(const Item &item, const Calendar &calendar, const QDateTime &now)
{
    // An entry ending exactly now is not past yet.
    return calendar.dateOf(item.start) == calendar.dateOf(now) && !item.isAllDay && item.end < now;
}
