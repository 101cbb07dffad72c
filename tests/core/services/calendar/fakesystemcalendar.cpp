/*
 * Answers as a calendar source from lists a test fills in. Each fetch or push first records that
 * it was asked, then returns the failure if one is set, and otherwise the data. A set failure
 * stays in force until the test resets it.
 */
#include "tests/core/services/calendar/fakesystemcalendar.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

QString FakeSystemCalendar::mode() const
{
    return access ? u"live"_s : u"demo"_s;
}

CalendarResult<QList<CalendarDTO>> FakeSystemCalendar::fetchCalendars()
{
    ++calendarFetchesRunning;
    // Lowers the count on the failure return as well as on success.
    const auto ended = qScopeGuard([this] { --calendarFetchesRunning; });
    // The running count is already raised while this waits, so a test can see the blocked fetch;
    // calendarFetches grows only after the release.
    if (gate)
        gate->acquire();
    ++calendarFetches;
    if (failCalendars)
        return CalendarResult<QList<CalendarDTO>>::failure(*failCalendars);
    return calendars;
}

CalendarResult<FetchedEvents> FakeSystemCalendar::fetchEvents(const QStringList &calendarExternalIDs,
                                                              const DateInterval &)
{
    eventFetches.append(calendarExternalIDs);
    if (failEvents)
        return CalendarResult<FetchedEvents>::failure(*failEvents);
    // Events of calendars it does not offer come along whatever was asked, as a source that
    // reports stray records would.
    QList<EventDTO> kept;
    for (const EventDTO &event : events) {
        const bool offered = std::any_of(calendars.cbegin(), calendars.cend(), [&event](const CalendarDTO &calendar) {
            return calendar.externalID == event.calendarExternalID;
        });
        // With A and B offered and only A asked for, events of A and of an unknown X are kept, and
        // those of B are held back.
        if (calendarExternalIDs.contains(event.calendarExternalID) || !offered)
            kept.append(event);
    }
    QList<UnreadFileDTO> unread;
    for (const UnreadFileDTO &file : unreadFiles) {
        if (calendarExternalIDs.contains(file.calendarExternalID))
            unread.append(file);
    }
    QList<CutFileDTO> cut;
    for (const CutFileDTO &file : cutFiles) {
        if (calendarExternalIDs.contains(file.calendarExternalID))
            cut.append(file);
    }
    return FetchedEvents { kept, unread, cut };
}

CalendarStatus FakeSystemCalendar::push(const EventDTO &event)
{
    pushed.append(event);
    if (failPush)
        return CalendarStatus::failure(*failPush);
    return std::monostate {};
}
