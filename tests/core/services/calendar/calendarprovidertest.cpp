/*
 * Checks the sources of calendar records: sample providers that expand templates into events for a
 * window, and the system calendar provider, which serves a folder of iCalendar files or falls back
 * to samples. Occurrence ids tie fetching and editing together: each one joins a base id and a
 * start in epoch seconds, so a single occurrence of a series can be fetched, changed and pushed
 * back. Windows are mostly given as day offsets from the fixture's fixed today.
 */
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendartransfer.h"
#include "core/services/calendar/democalendarproviders.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QStringList titlesOf(const QList<EventDTO> &events)
{
    QStringList titles;
    for (const EventDTO &event : events)
        titles.append(event.title);
    return titles;
}

// Now is Wednesday, 11 March 2026, 10:00 in Berlin.
class CalendarProviderTest : public ServicesFixture {
protected:
    // Both ends are midnights: window(-2, 4) runs from Monday, 9 March, 00:00 to Sunday, 15 March,
    // 00:00.
    [[nodiscard]] DateInterval window(int fromDays, int toDays) const { return { day(fromDays), day(toDays) }; }
};
} // namespace

TEST(CalendarOccurrenceTest, IdIsTheBaseAndTheWholeSecondsOfTheStart)
{
    struct Case {
        QString base;
        QDateTime start;
        QString id;
    };
    // Fractions are cut toward zero on both sides of the epoch: 23:59:58.100 on the last day of
    // 1969 is -1.9 seconds, which gives -1 and not -2. An empty base still gets the separator.
    const Case cases[] = {
        { u"abc"_s, QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20, 900), Qt::UTC), u"abc::1700000000"_s },
        { u"abc"_s, QDateTime(QDate(1969, 12, 31), QTime(23, 59, 58, 100), Qt::UTC), u"abc::-1"_s },
        { QString(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC), u"::0"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarOccurrence::externalID(c.base, c.start), c.id);

    EXPECT_EQ(CalendarOccurrence::baseID(u"E1::1700000000"_s), u"E1"_s);
    EXPECT_EQ(CalendarOccurrence::baseID(u"E1"_s), u"E1"_s);
    // The base ends at the first separator, so a base that itself contains one does not survive
    // the round trip.
    EXPECT_EQ(CalendarOccurrence::baseID(u"a::b::5"_s), u"a"_s);
    EXPECT_EQ(CalendarOccurrence::occurrenceStart(u"E1::1700000000"_s).toSecsSinceEpoch(), 1700000000);
    EXPECT_FALSE(CalendarOccurrence::occurrenceStart(u"E1"_s).isValid());
}

TEST_F(CalendarProviderTest, SampleProvidersServeTheirCalendarsEventsInTheWindow)
{
    GoogleCalendarProvider google;
    EXPECT_EQ(google.mode(), u"demo"_s);
    const auto family = google.fetchEvents({ u"google-family"_s }, window(-2, 4));
    ASSERT_TRUE(family.isOk());
    // Dinner on Sunday the 15th (the day the window ends), practice on Wednesday the 11th, the
    // birthday on Friday the 13th.
    EXPECT_EQ(titlesOf(family.value().events),
              (QStringList { u"Family Dinner"_s, u"Soccer Practice"_s, u"Mom's Birthday 🎂"_s }));
    ASSERT_FALSE(family.value().events.isEmpty());
    // The list is not sorted by start: the birthday on the 13th comes after the dinner on the
    // 15th, and last() depends on that.
    const EventDTO birthday = family.value().events.last();
    EXPECT_EQ(birthday.startDate, day(2));
    // An all-day sample ends a second before the next midnight, so it doesn't reach into the
    // following day.
    EXPECT_EQ(birthday.endDate, day(3).addSecs(-1));
    EXPECT_TRUE(google.fetchEvents({ u"nothing"_s }, window(-3, 11)).value().events.isEmpty());
    EXPECT_EQ(WorkCalendarProvider().fetchCalendars().value(),
              (QList<CalendarDTO> { { u"work-content"_s, u"Content Plan"_s, u"AF52DE"_s } }));
    // The same window twice gives the same records.
    EXPECT_EQ(google.fetchEvents({ u"google-work"_s }, window(-3, 11)).value().events,
              google.fetchEvents({ u"google-work"_s }, window(-3, 11)).value().events);
}

TEST_F(CalendarProviderTest, OneOffsFollowTheFirstWeekdayAndTheWindowEnds)
{
    // Picked by position: a template inserted ahead of it would change which event this test
    // expands.
    const QList<DemoCalendarEvent> review { GoogleCalendarProvider::templates()[4] };
    // Weeks from Sunday: the week began on 8 March, so the review is on Thursday the 19th.
    const auto found = DemoCalendarEvent::expand(review, window(-30, 30));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].startDate, day(8, 15));
    // A start on either end of the window is inside it.
    EXPECT_EQ(DemoCalendarEvent::expand(review, { day(8, 15), day(9) }).size(), 1);
    EXPECT_EQ(DemoCalendarEvent::expand(review, { day(7), day(8, 15) }).size(), 1);
    // One-offs are compared by exact start: a window that closes at 14:00 misses the review at
    // 15:00 on the same day.
    EXPECT_TRUE(DemoCalendarEvent::expand(review, { day(7), day(8, 14) }).isEmpty());

    // With weeks from Monday the current week began on 9 March instead of the 8th. The review
    // stays eleven days after that start, so it moves to Friday the 20th. The new calendar applies
    // without being passed to expand().
    ZonedCalendar mondays("Europe/Berlin", 2);
    EXPECT_EQ(DemoCalendarEvent::expand(review, window(-30, 30)).at(0).startDate, day(9, 15));
}

TEST_F(CalendarProviderTest, WeeklySamplesCoverTheWholeFirstAndLastDay)
{
    const QList<DemoCalendarEvent> standup { GoogleCalendarProvider::templates()[1] }; // Wednesdays 09:30
    // From today 10:00 (after the stand-up) to next Wednesday 08:00 (before it).
    const auto found = DemoCalendarEvent::expand(standup, { day(0, 10), day(7, 8) });
    // Unlike one-offs, weekly samples match by day: 09:30 today lies before the window opens and
    // 09:30 next Wednesday after it closes, yet both are returned.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].startDate, day(0, 9, 30));
    EXPECT_EQ(found[1].startDate, day(7, 9, 30));
    EXPECT_TRUE(found[0].externalID.startsWith(u"google-standup-wed::"_s));
    EXPECT_EQ(found[0].lastModified, day(0));
}

TEST_F(CalendarProviderTest, WithoutSourcesTheSystemCalendarServesItsSample)
{
    AppleCalendarProvider provider;
    // A source folder that doesn't exist counts as no access, which puts the provider in demo
    // mode.
    provider.setSources({ u"/nonexistent/calendars"_s });
    EXPECT_FALSE(provider.hasAccess());
    EXPECT_EQ(provider.mode(), u"demo"_s);
    EXPECT_EQ(provider.fetchCalendars().value(), AppleCalendarProvider::demoCalendars());
    const auto events = provider.fetchEvents({ u"apple-demo-personal"_s }, window(-3, 11));
    // Monday's dentist appointment, then yoga on the Saturdays 14 and 21 March.
    EXPECT_EQ(titlesOf(events.value().events),
              (QStringList { u"Dentist appointment"_s, u"Yoga class"_s, u"Yoga class"_s }));
    ASSERT_FALSE(events.value().events.isEmpty());
    EXPECT_EQ(events.value().events[0].startDate, day(-2, 10));
    EXPECT_EQ(events.value().events[0].endDate, day(-2, 10, 45));
    EXPECT_TRUE(provider.fetchEvents({ u"other"_s }, window(-3, 11)).value().events.isEmpty());
    // Samples have nothing to write back to, so a push is refused.
    EXPECT_FALSE(provider.push(events.value().events[0]).isOk());
}

TEST_F(CalendarProviderTest, ChosenFolderServesItsCalendarsAndTakesEditsBack)
{
    CalendarFixtures files;
    const QString team = files.collection(u"cals/team"_s, { u"weekly-series.ics"_s }, u"Team"_s, u"#FF9500"_s);
    AppleCalendarProvider provider;
    // The source is the parent folder; the calendar is found in the folder below it, and its id is
    // the value collection() returned.
    provider.setSources({ files.path(u"cals"_s) });
    EXPECT_EQ(provider.mode(), u"live"_s);
    EXPECT_EQ(provider.fetchCalendars().value(), (QList<CalendarDTO> { { team, u"Team"_s, u"FF9500"_s } }));
    EXPECT_TRUE(provider.fetchEvents({ u"/elsewhere"_s }, window(-30, 60)).value().events.isEmpty());

    const QList<EventDTO> events = provider.fetchEvents({ team }, window(-30, 60)).value().events;
    ASSERT_EQ(events.size(), 5);
    for (const EventDTO &event : events) {
        EXPECT_EQ(CalendarOccurrence::baseID(event.externalID), u"standup-42@example.org"_s);
        EXPECT_EQ(event.recurrenceText, u"Repeats weekly"_s);
    }
    EXPECT_EQ(CalendarOccurrence::occurrenceStart(events[1].externalID), m_calendar.at(2026, 3, 9, 9));

    // The copy keeps its external id, which holds the original start. That tells the provider
    // which occurrence of the series to change.
    EventDTO edit = events[2];
    edit.title = u"Moved by me"_s;
    edit.startDate = day(13, 11);
    edit.endDate = day(13, 12);
    const CalendarStatus pushed = provider.push(edit);
    ASSERT_TRUE(pushed.isOk()) << pushed.error().toStdString();
    const QList<EventDTO> after = provider.fetchEvents({ team }, window(-30, 60)).value().events;
    // Still five: the edit replaces its occurrence instead of adding one next to it.
    ASSERT_EQ(after.size(), 5);
    // The id keeps naming the original start, although the occurrence now begins on 24 March at
    // 11:00.
    EXPECT_EQ(after[2].externalID, events[2].externalID);
    EXPECT_EQ(after[2].title, u"Moved by me"_s);
    EXPECT_EQ(after[2].startDate, day(13, 11));
    // The next occurrence is unchanged, so the edit did not spread along the series.
    EXPECT_EQ(after[3], events[3]);
}

TEST(AppleCalendarProviderTest, RecurrenceTextNamesFrequencyAndInterval)
{
    struct Case {
        LocalRepeat repeat;
        int interval;
        QString text;
    };
    // An interval of 1 uses the adverb, a larger one names the count and the unit. Other ignores
    // its interval, and None gives no text.
    const Case cases[] = {
        { LocalRepeat::None, 1, QString() },
        { LocalRepeat::Daily, 1, u"Repeats daily"_s },
        { LocalRepeat::Weekly, 1, u"Repeats weekly"_s },
        { LocalRepeat::Weekly, 2, u"Repeats every 2 weeks"_s },
        { LocalRepeat::Monthly, 12, u"Repeats every 12 months"_s },
        { LocalRepeat::Yearly, 1, u"Repeats yearly"_s },
        { LocalRepeat::Other, 3, u"Repeats"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppleCalendarProvider::recurrenceText(c.repeat, c.interval), c.text);

    LocalOccurrence untitled;
    untitled.eventID = u"x"_s;
    EXPECT_EQ(AppleCalendarProvider::dtoOf(untitled).title, u"(No title)"_s);
}
