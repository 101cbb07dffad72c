/*
 * Merges calendar events and due tasks of seven days, today included, into one agenda, and gives
 * the wording of its days and times. build() filters both sources by the same window, turns them
 * into common Items, groups these by the start of their day and sorts each day as far as its entry
 * limit. Nothing is kept between calls: calendar, current time and filters all come in as
 * arguments.
 */
#include "app/tray/menubaragenda.h"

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
#include <QHash>

using namespace Qt::StringLiterals;

namespace {
constexpr int agendaDays = 7;

// All-day entries come first, then earlier starts. Equal starts are ordered by title, normalised
// so that composed and decomposed forms of the same letter compare alike.
bool isAgendaOrder(const MenuBarAgenda::Item &a, const MenuBarAgenda::Item &b)
{
    if (a.isAllDay != b.isAllDay)
        return a.isAllDay;
    if (a.start == b.start)
        return a.title.normalized(QString::NormalizationForm_C) < b.title.normalized(QString::NormalizationForm_C);
    return a.start < b.start;
}
} // namespace

QList<MenuBarAgenda::Day> MenuBarAgenda::build(const QList<ExternalEvent *> &events, const QList<TaskItem *> &tasks,
                                               const Inputs &inputs, const Calendar &calendar, const QDateTime &now)
{
    const QDateTime today = calendar.startOfDay(now);
    const QDateTime windowEnd = calendar.addDays(today, agendaDays);
    // Only the start counts, and the end is exclusive: if today is the 10th, entries starting from
    // the 10th to the 16th are in, and one at midnight on the 17th is out.
    const auto inWindow = [&](const QDateTime &start) { return start >= today && start < windowEnd; };

    QList<Item> items;
    for (ExternalEvent *event : CalendarExternal::visibleEvents(events, inputs.showExternalEvents)) {
        if (!inWindow(event->startDate()))
            continue;
        const QString title =
            event->title().isEmpty() ? QCoreApplication::translate("MenuBarAgenda", "Untitled event") : event->title();
        items.append(Item { event, title, event->startDate(), event->endDate(), event->isAllDay(),
                            ColorHex::color(event->calendar()->colorHex()), false });
    }
    for (TaskItem *task : TaskQueries::applyScope(inputs.scope, tasks)) {
        // The due date must be known to exist before inWindow() dereferences it, so that test
        // stays ahead of the window check.
        if (task->parentTask() || task->isInTrash() || task->isCompleted() || !task->dueDate()
            || !inWindow(*task->dueDate()))
            continue;
        const QColor color = task->list() ? ColorHex::color(task->list()->colorHex()) : inputs.accent;
        // A task without a due time is treated as all-day. One without a calendar end gets its due
        // date as the end, so a timed one counts as past as soon as that moment is over.
        items.append(Item { task, task->title(), *task->dueDate(), task->calendarEndDate().value_or(*task->dueDate()),
                            !task->hasDueTime(), color, true });
    }

    QHash<QDateTime, QList<Item>> byDay;
    for (const Item &item : std::as_const(items))
        byDay[calendar.startOfDay(item.start)].append(item);
    QList<Day> days;
    for (int offset = 0; offset < agendaDays; ++offset) {
        const QDateTime day = calendar.addDays(today, offset);
        // take() moves the day's entries out of the hash; a day that has none yields an empty list
        // and gets no Day at all.
        QList<Item> dayItems = byDay.take(day);
        if (dayItems.isEmpty())
            continue;
        // A crowded day sorts only the entries it lists.
        const qsizetype listed = std::min(dayItems.size(), maxEntriesPerDay);
        std::partial_sort(dayItems.begin(), dayItems.begin() + listed, dayItems.end(), isAgendaOrder);
        // Counted before the resize drops the unsorted tail. Were the limit 5, a day of 8 entries
        // would list 5 and report 3 more.
        const qsizetype more = dayItems.size() - listed;
        dayItems.resize(listed);
        days.append(Day { day, dayItems, more });
    }
    return days;
}

QString MenuBarAgenda::dayLabel(const QDateTime &day, const Calendar &calendar, const QDateTime &now)
{
    const QDate date = calendar.dateOf(day);
    const QDate today = calendar.dateOf(now);
    if (date == today)
        return QCoreApplication::translate("MenuBarAgenda", "Today");
    if (date == today.addDays(1))
        return QCoreApplication::translate("MenuBarAgenda", "Tomorrow");
    return calendar.locale().toString(date, u"ddd d MMM"_s);
}

QString MenuBarAgenda::timeText(const Item &item, const Calendar &calendar)
{
    if (item.isAllDay)
        return QCoreApplication::translate("MenuBarAgenda", "all-day");
    return DateHelpers::shortTime(item.start, calendar);
}

bool MenuBarAgenda::isPast(const Item &item, const Calendar &calendar, const QDateTime &now)
{
    // Only a timed entry that starts today can be past. One that ended at 09:00 is past at 09:01,
    // while one ending exactly now is not.
    return calendar.dateOf(item.start) == calendar.dateOf(now) && !item.isAllDay && item.end < now;
}
