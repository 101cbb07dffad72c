/*
 * Picks the imported events that may be seen, spreads them over days and supplies the colour,
 * provider key, name and time text of a single one. eventsByDay doesn't check visibility again, so
 * its callers pass it the result of visibleEvents. The helpers for one event accept an event
 * without a calendar and fall back to a default.
 */
#include "core/services/calendar/calendarexternal.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/support/colorhex.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
// Counted from the event's first day, whether or not that day is in the requested set: an all-day
// event of 90 days reaches only its first 60.
constexpr int maxDaysListed = 60;
}

QList<ExternalEvent *> CalendarExternal::visibleEvents(const QList<ExternalEvent *> &events, bool showExternalEvents)
{
    if (!showExternalEvents)
        return {};
    QList<ExternalEvent *> shown;
    for (ExternalEvent *event : events) {
        const ExternalCalendar *calendar = event->calendar();
        const CalendarAccount *account = calendar ? calendar->account() : nullptr;
        // An account is found only through a calendar, so testing the account also covers the
        // calendar read after it.
        if (account && account->isEnabled() && calendar->isVisible() && calendar->syncMode() != u"off"_s)
            shown.append(event);
    }
    return shown;
}

QMap<QDateTime, QList<ExternalEvent *>> CalendarExternal::eventsByDay(const QList<ExternalEvent *> &events,
                                                                      const QSet<QDateTime> &days)
{
    const Calendar calendar = Calendar::current();
    QMap<QDateTime, QList<ExternalEvent *>> byDay;
    for (ExternalEvent *event : events) {
        QDateTime day = calendar.startOfDay(event->startDate());
        // An end before the start counts as the start, so the event keeps its first day. The end's
        // own day is included: an all-day event from the 3rd to the 5th is listed on three days.
        const QDateTime last = calendar.startOfDay(std::max(event->startDate(), event->endDate()));
        for (int step = 0; step < maxDaysListed && day <= last; ++step) {
            if (days.contains(day))
                byDay[day].append(event);
            // A timed event stops after its first day, even when it runs past midnight.
            if (!event->isAllDay())
                break;
            day = calendar.addDays(day, 1);
        }
    }
    for (QList<ExternalEvent *> &list : byDay) {
        // Stable, so events with the same start stay in the order they were given.
        std::stable_sort(list.begin(), list.end(), [](const ExternalEvent *a, const ExternalEvent *b) {
            if (a->isAllDay() != b->isAllDay())
                return a->isAllDay();
            return a->startDate() < b->startDate();
        });
    }
    return byDay;
}

QColor CalendarExternal::displayColor(const ExternalEvent &event)
{
    return ColorHex::color(event.calendar() ? event.calendar()->colorHex() : u"5AC8FA"_s);
}

QString CalendarExternal::providerKey(const ExternalEvent &event)
{
    const ExternalCalendar *calendar = event.calendar();
    return calendar && calendar->account() ? calendar->account()->provider() : QString();
}

QString CalendarExternal::calendarName(const ExternalEvent &event)
{
    return event.calendar() ? event.calendar()->name() : QCoreApplication::translate("CalendarExternal", "Calendar");
}

QString CalendarExternal::timeRangeText(const ExternalEvent &event)
{
    if (event.isAllDay())
        return QCoreApplication::translate("CalendarExternal", "All-day");
    const Calendar calendar = Calendar::current();
    if (event.endDate() <= event.startDate())
        return DateHelpers::shortTime(event.startDate(), calendar);
    // Only times are shown, so an event ending on a later day reads like "22:00 – 01:00".
    return QCoreApplication::translate("CalendarExternal", "%1 – %2")
        .arg(DateHelpers::shortTime(event.startDate(), calendar), DateHelpers::shortTime(event.endDate(), calendar));
}
