/*
 * Runs the English date detector over short phrases and checks which pieces of text it picks out
 * and which instant each one gets. The phrase tables share one path: scan() turns the detector's
 * matches into pairs of text and instant, and expectCases() compares them in order with the local
 * day and time each row names, converted by the same Calendar the detector was given. The
 * reference instant is passed in throughout and never read from the clock. The clock-change test
 * compares with fixed UTC instants instead, and the last test checks raw positions and lengths.
 */
#include "platform/datedetection/englishdatedetector.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Wednesday 12 March 2025.
const QDate wednesday(2025, 3, 12);

// The locale decides how numeric dates are read. With the default one, 3/14 is month first, and
// the big tables below count on that.
Calendar calendarIn(const char *zone, const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    return Calendar(QTimeZone(zone), 1, locale);
}

struct Found {
    QString text;
    // Empty when the text is recognised as a date but names no real day, as with "Feb 30".
    std::optional<QDateTime> date;
};

// Cuts each match out of the text by its position and length, so a wrong position shows up as
// wrong text. QString::sliced() needs the range to lie inside the text.
QList<Found> scan(const QString &text, const QDateTime &reference, const Calendar &calendar)
{
    QList<Found> found;
    for (const DateMatch &match : EnglishDateDetector().scan(text, reference, calendar))
        found.append({ text.sliced(match.position, match.length), match.date });
    return found;
}

// One expected match: its text and the local day and time it names (no day: names none).
struct Expected {
    QString text;
    std::optional<QDate> day;
    // The default lets rows for whole days leave the time out; expectCases() then expects the
    // start of that day.
    std::optional<QTime> time {};
};

struct Case {
    QString text;
    // An empty list means that the text must give no match at all, which is stricter than a match
    // without a date.
    QList<Expected> matches;
};

void expectCases(const QList<Case> &cases, const QDateTime &reference, const Calendar &calendar)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QList<Found> found = scan(c.text, reference, calendar);
        // The loop below indexes both lists, so their sizes must agree first. A failed ASSERT
        // returns from this function only: the remaining rows are skipped, but the caller still
        // goes on to its next zone.
        ASSERT_EQ(found.size(), c.matches.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            const Expected &expected = c.matches[i];
            EXPECT_EQ(found[i].text, expected.text);
            std::optional<QDateTime> date;
            // Converting through the calendar lets one row hold in every zone: 5pm on 12 March is
            // 16:00 UTC in Berlin and 21:00 UTC in New York. Without a day the date stays empty,
            // and the match must then have none either.
            if (expected.day)
                date = expected.time ? calendar.instant(*expected.day, *expected.time)
                                     : calendar.startOfDay(*expected.day);
            // QDateTime compares instants, so the two sides may express the same moment in
            // different zones.
            EXPECT_EQ(found[i].date, date);
        }
    }
}
} // namespace

TEST(EnglishDateDetectorTest, RecognisedFormsInSeveralTimeZones)
{
    // Rows are read from Wednesday 12 March 2025 at 10:00 local time, and many results turn on
    // that. 9am has passed, so it lands on the 13th, while 5pm is still to come on the 12th. March
    // 5 has passed, so it means 2026, but March 12 is today and stays. Feb 29 waits for the leap
    // year 2028. The expected text leaves out what is not part of the match: "Call at noon" gives
    // "noon", while "tomorrow at 5pm" keeps its inner "at".
    const QList<Case> cases = {
        // Month names and abbreviations; a day without a year is the next one to come.
        { u"Lunch on March 14."_s, { { u"March 14"_s, QDate(2025, 3, 14) } } },
        { u"Lunch on mar. 14th"_s, { { u"mar. 14th"_s, QDate(2025, 3, 14) } } },
        { u"Lunch 14 March 2026"_s, { { u"14 March 2026"_s, QDate(2026, 3, 14) } } },
        { u"Lunch 5th of April"_s, { { u"5th of April"_s, QDate(2025, 4, 5) } } },
        { u"Lunch March 5"_s, { { u"March 5"_s, QDate(2026, 3, 5) } } },
        { u"Lunch March 12"_s, { { u"March 12"_s, wednesday } } },
        { u"Lunch March 5, 2024"_s, { { u"March 5, 2024"_s, QDate(2024, 3, 5) } } },
        { u"Trip Sept 3 to 8 Sep"_s, { { u"Sept 3"_s, QDate(2025, 9, 3) }, { u"8 Sep"_s, QDate(2025, 9, 8) } } },
        { u"Lunch Feb 30"_s, { { u"Feb 30"_s, std::nullopt } } },
        { u"Gala Feb 29"_s, { { u"Feb 29"_s, QDate(2028, 2, 29) } } },
        // Numeric dates in the locale's order, turned round when only that makes sense; ISO dates.
        { u"Meet 3/14"_s, { { u"3/14"_s, QDate(2025, 3, 14) } } },
        { u"Meet 3/14/26"_s, { { u"3/14/26"_s, QDate(2026, 3, 14) } } },
        { u"Meet 25/12/2025"_s, { { u"25/12/2025"_s, QDate(2025, 12, 25) } } },
        { u"Ship (2025-04-01)"_s, { { u"2025-04-01"_s, QDate(2025, 4, 1) } } },
        { u"Ship 2025-04-01T09:30"_s, { { u"2025-04-01T09:30"_s, QDate(2025, 4, 1), QTime(9, 30) } } },
        // Weekdays: this week's from today on, "next" one to seven days ahead, "last" back.
        { u"Call Friday"_s, { { u"Friday"_s, QDate(2025, 3, 14) } } },
        { u"Call wednesday"_s, { { u"wednesday"_s, wednesday } } },
        { u"Call next Wednesday"_s, { { u"next Wednesday"_s, QDate(2025, 3, 19) } } },
        { u"Call next friday"_s, { { u"next friday"_s, QDate(2025, 3, 14) } } },
        { u"Call last Friday"_s, { { u"last Friday"_s, QDate(2025, 3, 7) } } },
        { u"Call Fri."_s, { { u"Fri"_s, QDate(2025, 3, 14) } } },
        { u"Call this sat"_s, { { u"this sat"_s, QDate(2025, 3, 15) } } },
        { u"I sat in the sun on wed"_s, {} },
        { u"Party Friday, March 21"_s, { { u"Friday, March 21"_s, QDate(2025, 3, 21) } } },
        // Relative days.
        { u"Today: standup; tomorrow's review"_s,
          { { u"Today"_s, wednesday }, { u"tomorrow"_s, QDate(2025, 3, 13) } } },
        { u"Dinner tonight, report tmrw, cleanup yesterday"_s,
          { { u"tonight"_s, wednesday }, { u"tmrw"_s, QDate(2025, 3, 13) }, { u"yesterday"_s, QDate(2025, 3, 11) } } },
        { u"Dentist day after tomorrow"_s, { { u"day after tomorrow"_s, QDate(2025, 3, 14) } } },
        { u"Renew in 3 days, in 2 weeks, in 1 month"_s,
          { { u"in 3 days"_s, QDate(2025, 3, 15) },
            { u"in 2 weeks"_s, QDate(2025, 3, 26) },
            { u"in 1 month"_s, QDate(2025, 4, 12) } } },
        // Times alone: their next coming.
        { u"Call at 5pm"_s, { { u"5pm"_s, wednesday, QTime(17, 0) } } },
        { u"Call 17:30"_s, { { u"17:30"_s, wednesday, QTime(17, 30) } } },
        { u"Call 5 PM or 5:30pm"_s,
          { { u"5 PM"_s, wednesday, QTime(17, 0) }, { u"5:30pm"_s, wednesday, QTime(17, 30) } } },
        { u"Call at noon"_s, { { u"noon"_s, wednesday, QTime(12, 0) } } },
        { u"Call 9am"_s, { { u"9am"_s, QDate(2025, 3, 13), QTime(9, 0) } } },
        { u"Call midnight"_s, { { u"midnight"_s, QDate(2025, 3, 13), QTime(0, 0) } } },
        { u"Call 12am or 12pm"_s,
          { { u"12am"_s, QDate(2025, 3, 13), QTime(0, 0) }, { u"12pm"_s, wednesday, QTime(12, 0) } } },
        // A date and a time joined are one match.
        { u"Review tomorrow at 5pm"_s, { { u"tomorrow at 5pm"_s, QDate(2025, 3, 13), QTime(17, 0) } } },
        { u"Review March 14, 9:30"_s, { { u"March 14, 9:30"_s, QDate(2025, 3, 14), QTime(9, 30) } } },
        { u"Review 3pm on Friday"_s, { { u"3pm on Friday"_s, QDate(2025, 3, 14), QTime(15, 0) } } },
        { u"Review at 9.30 tomorrow"_s, { { u"9.30 tomorrow"_s, QDate(2025, 3, 13), QTime(9, 30) } } },
        { u"Review Friday 9.30"_s, { { u"Friday 9.30"_s, QDate(2025, 3, 14), QTime(9, 30) } } },
        { u"Review tonight @ 8pm"_s, { { u"tonight @ 8pm"_s, wednesday, QTime(20, 0) } } },
        { u"Review 2025-03-14 08:00"_s, { { u"2025-03-14 08:00"_s, QDate(2025, 3, 14), QTime(8, 0) } } },
        { u"Review tomorrow at 5"_s, { { u"tomorrow"_s, QDate(2025, 3, 13) } } },
        // Not dates or times.
        { u"Costs 9.30 euros, version 1.2.3, ratio 1/2/3/4, room 3/4b, abc3/4, 25:00, 13pm, 5:60"_s, {} },
        { u"March\n14"_s, {} },
        { u"tomorrow\n5pm"_s, { { u"tomorrow"_s, QDate(2025, 3, 13) }, { u"5pm"_s, wednesday, QTime(17, 0) } } },
        // Numbers too large for any day are recognised but name none.
        { u"in 99999999999 weeks, in 99999999999999999999 days"_s,
          { { u"in 99999999999 weeks"_s, std::nullopt }, { u"in 99999999999999999999 days"_s, std::nullopt } } },
    };
    // Counting days in UTC instead of the calendar's zone would fail here: 10:00 on 12 March in
    // Auckland is still 21:00 UTC on 11 March. Kolkata adds an offset that is not a whole number
    // of hours.
    for (const char *zone : { "Europe/Berlin", "America/New_York", "Asia/Kolkata", "Pacific/Auckland", "UTC" }) {
        SCOPED_TRACE(zone);
        const Calendar calendar = calendarIn(zone);
        // The reference is built anew for each zone so that it is 10:00 on the local clock there.
        // One shared instant would change which times have already passed, and in some zones which
        // day is today.
        expectCases(cases, calendar.instant(wednesday, QTime(10, 0)), calendar);
    }
}

TEST(EnglishDateDetectorTest, CommonPhrasesOfDesktopDetectors)
{
    // Similar phrases differ in how they count. "next week" is the coming Sunday, 16 March, but
    // "in a week" is seven days on, the 19th. The 11th has passed and moves to April, while the
    // 31st is still ahead in March. In the last row, "31.13.2025" and "the 32nd" must give no
    // match at all, unlike "Feb 30" above, which is matched without a date.
    const QList<Case> cases = {
        // The first day of the coming week (weeks from Sunday here) or month.
        { u"Plan next week, budget next month"_s,
          { { u"next week"_s, QDate(2025, 3, 16) }, { u"next month"_s, QDate(2025, 4, 1) } } },
        { u"Renew in a week, in a month, in an day"_s,
          { { u"in a week"_s, QDate(2025, 3, 19) },
            { u"in a month"_s, QDate(2025, 4, 12) },
            { u"in an day"_s, QDate(2025, 3, 13) } } },
        { u"Close the books end of month or by the end of the month"_s,
          { { u"end of month"_s, QDate(2025, 3, 31) }, { u"end of the month"_s, QDate(2025, 3, 31) } } },
        // Ordinals: a day of the month alone is its next coming, today included.
        { u"Rent on the 15th, the 12th, the 11th, the 31st"_s,
          { { u"the 15th"_s, QDate(2025, 3, 15) },
            { u"the 12th"_s, wednesday },
            { u"the 11th"_s, QDate(2025, 4, 11) },
            { u"the 31st"_s, QDate(2025, 3, 31) } } },
        { u"Party April 3rd, 24th march, the 5th of May"_s,
          { { u"April 3rd"_s, QDate(2025, 4, 3) },
            { u"24th march"_s, QDate(2025, 3, 24) },
            { u"the 5th of May"_s, QDate(2025, 5, 5) } } },
        // Dotted dates are day first whatever the locale.
        { u"Due 31.03.2025 or 1.4.2026"_s,
          { { u"31.03.2025"_s, QDate(2025, 3, 31) }, { u"1.4.2026"_s, QDate(2026, 4, 1) } } },
        // A time range is one match that starts when the range does.
        { u"Meeting 2pm-3pm"_s, { { u"2pm-3pm"_s, wednesday, QTime(14, 0) } } },
        { u"Meeting tomorrow 9:00\u201310:30"_s,
          { { u"tomorrow 9:00\u201310:30"_s, QDate(2025, 3, 13), QTime(9, 0) } } },
        { u"Meeting 4pm - 5pm on Friday"_s, { { u"4pm - 5pm on Friday"_s, QDate(2025, 3, 14), QTime(16, 0) } } },
        // Look-alikes that name no day.
        { u"the 15 of them, next door, the end, in a minute, 1.2.3, 31.13.2025, the 32nd"_s, {} },
    };
    for (const char *zone : { "Europe/Berlin", "Pacific/Auckland" }) {
        SCOPED_TRACE(zone);
        const Calendar calendar = calendarIn(zone);
        expectCases(cases, calendar.instant(wednesday, QTime(10, 0)), calendar);
    }
}

TEST(EnglishDateDetectorTest, NumericDatesFollowTheLocalesOrder)
{
    // Both calendars share a zone, so only the locale can make the results differ. 3 and 4 are
    // both possible months, so the values cannot settle the order as they do in 25/12/2025. Seen
    // from 1 January, 4 March and 3 April are both still ahead and stay in 2025.
    const Calendar american = calendarIn("Europe/London");
    const Calendar british = calendarIn("Europe/London", QLocale(QLocale::English, QLocale::UnitedKingdom));
    expectCases({ { u"Due 3/4"_s, { { u"3/4"_s, QDate(2025, 3, 4) } } } }, american.instant(QDate(2025, 1, 1)),
                american);
    expectCases({ { u"Due 3/4"_s, { { u"3/4"_s, QDate(2025, 4, 3) } } } }, british.instant(QDate(2025, 1, 1)), british);
}

TEST(EnglishDateDetectorTest, DaysAndTimesAcrossClockChanges)
{
    const Calendar berlin = calendarIn("Europe/Berlin");
    const Calendar newYork = calendarIn("America/New_York");
    // Expected instants are written directly in UTC, so a mistake in the calendar's own conversion
    // cannot cancel out as it could in expectCases(). The year is fixed to 2025.
    const auto utc = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2025, month, day), QTime(hour, minute), Qt::UTC);
    };
    struct ClockCase {
        // Held by reference, so the calendars declared above must outlive the table.
        const Calendar &calendar;
        QDate today;
        // Both the text to scan and the expected match: the detector has to take the phrase whole.
        QString text;
        QDateTime date;
    };
    // A day is not always 24 hours: 30 March starts in Berlin at 23:00 UTC and 31 March at 22:00
    // UTC, 23 hours later. A time the clocks skip gives the moment of the jump, so 2:30am on 30
    // March is 01:00 UTC, when clocks show 03:00. A time that comes twice means the first one:
    // 2:30am on 26 October is 00:30 UTC, still in summer time.
    const ClockCase cases[] = {
        // Berlin springs forward from 02:00 to 03:00 on 30 March and falls back on 26 October.
        { berlin, QDate(2025, 3, 29), u"tomorrow"_s, utc(3, 29, 23, 0) },
        { berlin, QDate(2025, 3, 29), u"in 2 days"_s, utc(3, 30, 22, 0) },
        { berlin, QDate(2025, 3, 29), u"tomorrow at 2:30am"_s, utc(3, 30, 1, 0) },
        { berlin, QDate(2025, 3, 29), u"tomorrow at 3:30am"_s, utc(3, 30, 1, 30) },
        { berlin, QDate(2025, 10, 25), u"tomorrow at 2:30am"_s, utc(10, 26, 0, 30) },
        { berlin, QDate(2025, 10, 25), u"Sunday 17:00"_s, utc(10, 26, 16, 0) },
        // New York springs forward on 9 March and falls back on 2 November.
        { newYork, QDate(2025, 3, 8), u"tomorrow 2:15am"_s, utc(3, 9, 7, 0) },
        { newYork, QDate(2025, 11, 1), u"Nov 2 at 1:30am"_s, utc(11, 2, 5, 30) },
        { newYork, QDate(2025, 11, 1), u"Nov 3"_s, utc(11, 3, 5, 0) },
    };
    for (const ClockCase &c : cases) {
        // The day is part of the trace because "tomorrow at 2:30am" appears twice, once for each
        // Berlin change.
        SCOPED_TRACE(c.text.toStdString() + " from " + c.today.toString(Qt::ISODate).toStdString());
        const QList<Found> found = scan(c.text, c.calendar.instant(c.today, QTime(10, 0)), c.calendar);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].text, c.text);
        EXPECT_EQ(found[0].date, c.date);
    }
}

TEST(EnglishDateDetectorTest, PositionsCountUtf16UnitsOfTheScannedText)
{
    const Calendar berlin = calendarIn("Europe/Berlin");
    // The party emoji takes two UTF-16 units, so "tomorrow" starts at 2 + 1 + 5 + 1 = 9; counting
    // code points would give 8 and UTF-8 bytes 12. The no-break space has to work as a word
    // boundary, and the German "März 3" must not match.
    const QString text = u"🎉 Party\u00A0tomorrow at 8pm 🎂 and März 3, March 3"_s;
    const QList<DateMatch> matches = EnglishDateDetector().scan(text, berlin.instant(wednesday, QTime(10, 0)), berlin);
    ASSERT_EQ(matches.size(), 2);
    EXPECT_EQ(matches[0].position, 9);
    EXPECT_EQ(matches[0].length, 15);
    // This match lies behind the second emoji and the "ä", so an error in counting either would
    // show here.
    EXPECT_EQ(matches[1].position, text.indexOf(u"March 3"_s));
    EXPECT_EQ(matches[1].length, 7);
}
