/*
 * Answers calendar and event requests from constant lists in memory, so a fetch here never returns
 * an error. Each concrete provider hands its two static lists to the shared base class, which
 * expands the templates over the requested window and then keeps the events of the requested
 * calendars. The dates follow the current week, while ids, titles and times of day stay the same.
 */
#include "core/services/calendar/democalendarproviders.h"

using namespace Qt::StringLiterals;

// Only references are kept, so both lists must outlive the provider. The subclasses pass
// function-local statics, which last until the program ends; a temporary list here would leave the
// members dangling.
DemoCalendarProvider::DemoCalendarProvider(const QList<CalendarDTO> &calendars,
                                           const QList<DemoCalendarEvent> &templates)
    : m_calendars(calendars)
    , m_templates(templates)
{
}

QString DemoCalendarProvider::mode() const
{
    return u"demo"_s;
}

CalendarResult<QList<CalendarDTO>> DemoCalendarProvider::fetchCalendars()
{
    return m_calendars;
}

CalendarResult<FetchedEvents> DemoCalendarProvider::fetchEvents(const QStringList &calendarExternalIDs,
                                                                const DateInterval &window)
{
    // Every template is expanded before the filter, and an empty id list therefore gives no
    // events. The two empty lists stand for unread and cut files, as no file is read here.
    return FetchedEvents { eventsOfCalendars(DemoCalendarEvent::expand(m_templates, window), calendarExternalIDs),
                           {},
                           {} };
}

// The lists come from static functions, so they can be called before the base class is
// constructed.
GoogleCalendarProvider::GoogleCalendarProvider()
    : DemoCalendarProvider(calendars(), templates())
{
}

const QList<CalendarDTO> &GoogleCalendarProvider::calendars()
{
    static const QList<CalendarDTO> calendars {
        { u"google-work"_s, u"Work"_s, u"D50000"_s },
        { u"google-family"_s, u"Family"_s, u"2F9E63"_s },
    };
    return calendars;
}

const QList<DemoCalendarEvent> &GoogleCalendarProvider::templates()
{
    // The values fill DemoCalendarEvent by position, so they must follow the order of its fields.
    // The empty last one leaves oneOffOffsetDays unset, which sends the template down the weekly
    // branch of expand.
    const auto weekly = [](const QString &id, const QString &calendar, const QString &title, int weekday, int start,
                           int duration, const QString &location, const QString &repeats) {
        return DemoCalendarEvent { id, calendar, title, weekday, start, duration, false, location, {}, repeats, {} };
    };
    const auto oneOff = [](const QString &id, const QString &calendar, const QString &title, int offset, int start,
                           int duration, bool allDay, const QString &location) {
        // Here the weekday stays empty and the offset is set, so expand places the event once,
        // that many days after the start of the current week.
        return DemoCalendarEvent { id, calendar, title, {}, start, duration, allDay, location, {}, {}, offset };
    };
    // A template holds one weekday, so the standup on two days needs two entries with ids of their
    // own. Weekday 2 with 570 and 15 means Monday from 9:30 to 9:45. The all-day birthday passes
    // zeros, since dto does not use its minutes.
    static const QList<DemoCalendarEvent> templates {
        weekly(u"google-standup-mon"_s, u"google-work"_s, u"Team Standup"_s, 2, 570, 15, u"Meet · Daily room"_s,
               u"Repeats weekly on Mon, Wed"_s),
        weekly(u"google-standup-wed"_s, u"google-work"_s, u"Team Standup"_s, 4, 570, 15, u"Meet · Daily room"_s,
               u"Repeats weekly on Mon, Wed"_s),
        weekly(u"google-oneonone"_s, u"google-work"_s, u"1:1 with Manager"_s, 3, 840, 30, u"Meet"_s,
               u"Repeats weekly on Tue"_s),
        weekly(u"google-sprint"_s, u"google-work"_s, u"Sprint Planning"_s, 2, 660, 60, u"Conf Room A"_s,
               u"Repeats weekly on Mon"_s),
        oneOff(u"google-review"_s, u"google-work"_s, u"Quarterly Review"_s, 11, 900, 90, false, u"Boardroom"_s),
        weekly(u"google-dinner"_s, u"google-family"_s, u"Family Dinner"_s, 1, 1080, 90, {}, u"Repeats weekly on Sun"_s),
        weekly(u"google-soccer"_s, u"google-family"_s, u"Soccer Practice"_s, 4, 1020, 75, u"City Park Field 3"_s,
               u"Repeats weekly on Wed"_s),
        oneOff(u"google-birthday"_s, u"google-family"_s, u"Mom's Birthday 🎂"_s, 5, 0, 0, true, {}),
    };
    return templates;
}

WorkCalendarProvider::WorkCalendarProvider()
    : DemoCalendarProvider(calendars(), templates())
{
}

const QList<CalendarDTO> &WorkCalendarProvider::calendars()
{
    static const QList<CalendarDTO> calendars { { u"work-content"_s, u"Content Plan"_s, u"AF52DE"_s } };
    return calendars;
}

const QList<DemoCalendarEvent> &WorkCalendarProvider::templates()
{
    const auto oneOff = [](const QString &id, const QString &title, int offset, int start, int duration, bool allDay,
                           const QString &location, const QString &notes) {
        return DemoCalendarEvent { id,     u"work-content"_s, title, {}, start, duration,
                                   allDay, location,          notes, {}, offset };
    };
    // Offsets may reach past the current week: 8 lands on the second day of the next one.
    static const QList<DemoCalendarEvent> templates {
        oneOff(u"work-newsletter"_s, u"Newsletter draft due"_s, 1, 0, 0, true, {}, u"Doc: Weekly Newsletter"_s),
        oneOff(u"work-blog"_s, u"Publish blog post"_s, 4, 0, 0, true, {}, u"Doc: Quorvale 1.0 Launch"_s),
        oneOff(u"work-podcast"_s, u"Record podcast"_s, 5, 780, 60, false, u"Studio B"_s, u"Doc: Episode 12"_s),
        oneOff(u"work-plan"_s, u"Plan Q3 content"_s, 8, 0, 0, true, {}, u"Doc: Q3 Roadmap"_s),
    };
    return templates;
}

QList<EventDTO> eventsOfCalendars(const QList<EventDTO> &events, const QStringList &calendarExternalIDs)
{
    // An id that matches no event is simply passed over, and an id listed twice does not double
    // its events.
    QList<EventDTO> kept;
    for (const EventDTO &event : events) {
        if (calendarExternalIDs.contains(event.calendarExternalID))
            kept.append(event);
    }
    return kept;
}
