/*
 * Pins down how Calendar turns dates and wall-clock times into instants and back, and how it
 * numbers and names weekdays. Tables of cases run through zones and dates where simple arithmetic
 * fails: days of 23 or 25 hours, skipped and repeated times, short months, and sums too large for
 * an instant. Calendars are built with an explicit zone, so the machine's own settings do not
 * matter there. The last test is different: it works on the calendar shared through
 * Calendar::current() and checks that a temporary replacement is undone.
 */
#include "platform/calendar.h"

#include "platform/weekdaynames.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

TEST(CalendarTest, AddingDaysKeepsWallClockTimeAcrossClockChanges)
{
    struct Case {
        const char *zone;
        QDate day; // the day before a clock change
        // Real hours from 09:00 on that day to 09:00 on the next.
        int expectedHoursBetween;
    };
    const Case cases[] = {
        { "Europe/Berlin", QDate(2026, 3, 28), 23 }, // spring forward
        { "Europe/Berlin", QDate(2026, 10, 24), 25 }, // fall back
        { "America/New_York", QDate(2026, 3, 7), 23 },
        { "America/New_York", QDate(2026, 10, 31), 25 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.day.toString(Qt::ISODate).toStdString());
        const Calendar calendar(QTimeZone(c.zone));
        const QDateTime nine = calendar.instant(c.day, QTime(9, 0));
        // In Berlin, 09:00 on 28 March is 08:00 UTC and 09:00 on the 29th is 07:00 UTC, so the
        // step is 23 hours. Adding a fixed 24 would arrive at 10:00.
        const QDateTime next = calendar.addDays(nine, 1);
        EXPECT_EQ(calendar.dateOf(next), c.day.addDays(1));
        EXPECT_EQ(calendar.timeOf(next), QTime(9, 0));
        EXPECT_EQ(nine.secsTo(next), c.expectedHoursBetween * 3600);
        // Two days from midnight to midnight, with the change in the second: 24 + 23 = 47 hours in
        // spring, 24 + 25 = 49 in autumn.
        EXPECT_EQ(calendar.startOfDay(c.day).secsTo(calendar.startOfDay(c.day.addDays(2))),
                  (24 + c.expectedHoursBetween) * 3600);
    }
}

TEST(CalendarTest, TimeInsideSpringForwardGapMovesForward)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    const QDateTime gap = calendar.instant(QDate(2026, 3, 29), QTime(2, 30));
    ASSERT_TRUE(gap.isValid());
    // The result is the first moment after the gap, 03:00, and not 03:30 as it would be if the
    // time were pushed on by the length of the gap.
    EXPECT_EQ(calendar.timeOf(gap), QTime(3, 0));
}

TEST(CalendarTest, RepeatedWallClockTimeMeansItsFirstOccurrence)
{
    struct Case {
        const char *zone;
        QDate day;
        QTime wallTime;
        QDateTime expected;
    };
    // The first pass still has the summer offset: 02:30 in Berlin at +2 is 00:30 UTC, and 01:45 on
    // Lord Howe at +11 is 14:45 UTC the day before. The cases outside the repeated span, such as
    // 03:30 in Berlin or 02:15 on Lord Howe, make sure that times which occur once are not shifted
    // along.
    const Case cases[] = {
        // Berlin repeats 02:00-03:00 on 25 October 2026.
        { "Europe/Berlin", QDate(2026, 10, 25), QTime(2, 30), QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC) },
        { "Europe/Berlin", QDate(2026, 10, 25), QTime(3, 30), QDateTime(QDate(2026, 10, 25), QTime(2, 30), Qt::UTC) },
        { "America/New_York", QDate(2026, 11, 1), QTime(1, 30), QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC) },
        // Lord Howe moves back only half an hour: 01:30-02:00 repeats on 6 April 2025.
        { "Australia/Lord_Howe", QDate(2025, 4, 6), QTime(1, 45),
          QDateTime(QDate(2025, 4, 5), QTime(14, 45), Qt::UTC) },
        { "Australia/Lord_Howe", QDate(2025, 4, 6), QTime(2, 15),
          QDateTime(QDate(2025, 4, 5), QTime(15, 45), Qt::UTC) },
        { "Australia/Lord_Howe", QDate(2025, 4, 6), QTime(1, 15),
          QDateTime(QDate(2025, 4, 5), QTime(14, 15), Qt::UTC) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.wallTime.toString().toStdString());
        const Calendar calendar(QTimeZone(c.zone));
        const QDateTime found = calendar.instant(c.day, c.wallTime);
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(calendar.timeOf(found), c.wallTime);
    }
}

TEST(CalendarTest, EndOfDayIsOneSecondBeforeNextDayAlsoOnClockChangeDays)
{
    const Calendar calendar(QTimeZone("America/New_York"));
    // A day of 23 hours, one of 25 and an ordinary one.
    for (const QDate day : { QDate(2026, 3, 8), QDate(2026, 11, 1), QDate(2026, 6, 15) }) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const QDateTime end = calendar.endOfDay(calendar.instant(day, QTime(13, 0)));
        EXPECT_EQ(calendar.timeOf(end), QTime(23, 59, 59));
        // Adds a real second, so it would show an end computed as start plus 24 hours, which is
        // wrong on the first two days.
        EXPECT_EQ(end.addSecs(1), calendar.startOfDay(day.addDays(1)));
    }
}

TEST(CalendarTest, MonthAndYearAdditionsClampToShorterMonths)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    // The 31st has no counterpart in February, so the day drops to the last one there is: 28 in
    // 2027, 29 in the leap year 2028. The time of day is kept.
    const QDateTime jan31 = calendar.instant(QDate(2027, 1, 31), QTime(8, 15));
    EXPECT_EQ(calendar.dateOf(calendar.addMonths(jan31, 1)), QDate(2027, 2, 28));
    EXPECT_EQ(calendar.dateOf(calendar.addMonths(calendar.instant(QDate(2028, 1, 31)), 1)), QDate(2028, 2, 29));
    EXPECT_EQ(calendar.dateOf(calendar.addYears(calendar.instant(QDate(2028, 2, 29)), 1)), QDate(2029, 2, 28));
    EXPECT_EQ(calendar.timeOf(calendar.addMonths(jan31, 1)), QTime(8, 15));
    // 2 to the power of 40 months is about 91.6 billion years. The count does not fit an int, and
    // the result must be invalid and not a date from a wrapped number.
    EXPECT_FALSE(calendar.addMonths(jan31, qint64(1) << 40).isValid());
}

TEST(CalendarTest, AdditionsBeyondWhatAnInstantHoldsGiveNoneWithoutOverflowing)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    const QDateTime jan31 = calendar.instant(QDate(2027, 1, 31), QTime(8, 15));
    // Held as qint64 so that adding 6 in the table does not overflow. 2,147,483,653 months are
    // 178,956,971 years and one month, which takes January 2027 to February 178958998, not a leap
    // year, hence the 28th.
    constexpr qint64 intMax = std::numeric_limits<int>::max();
    // QDateTime counts milliseconds in 64 bits, which reaches about 292 million years either way,
    // so 300 million is out of range while 178 million is not. The number of weeks is picked so
    // that times seven it just fits a qint64: the multiplication holds, and the sum is what has no
    // date.
    const struct {
        const char *name;
        QDateTime sum;
        std::optional<QDate> day;
    } cases[] = {
        { "every day there is", calendar.addDays(jan31, std::numeric_limits<qint64>::max()), std::nullopt },
        { "weeks past the last day", calendar.addWeeks(jan31, std::numeric_limits<qint64>::max() / 7), std::nullopt },
        { "years past the last instant", calendar.addYears(jan31, 300'000'000), std::nullopt },
        { "years back past the first instant", calendar.addYears(jan31, -300'000'000), std::nullopt },
        { "years past int", calendar.addYears(jan31, intMax), std::nullopt },
        { "months past the last instant", calendar.addMonths(jan31, qint64(12) * 300'000'000), std::nullopt },
        // 178,956,970 years and 7 months: far, but an instant still holds it.
        { "months up to int", calendar.addMonths(jan31, intMax), QDate(178958997, 8, 31) },
        { "months past int", calendar.addMonths(jan31, intMax + 6), QDate(178958998, 2, 28) },
        { "a year and a month back", calendar.addMonths(jan31, -13), QDate(2025, 12, 31) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An invalid sum becomes an empty optional before dateOf() is asked, so one comparison
        // serves both outcomes.
        EXPECT_EQ(c.sum.isValid() ? std::optional(calendar.dateOf(c.sum)) : std::nullopt, c.day);
    }
}

TEST(CalendarTest, WeekdayNamesComeFromTheLocaleOrInEnglishWhereItHasNone)
{
    const QTimeZone berlin("Europe/Berlin");
    const Calendar c(berlin, 1, QLocale::c());
    const Calendar german(berlin, 2, QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char *name;
        // A reference, so the calendars have to be declared before the table and outlive it.
        const Calendar &calendar;
        QLocale::FormatType format;
        QStringList names;
    } cases[] = {
        // The C locale names narrow weekdays 1 to 7, Monday first.
        { "C, narrow", c, QLocale::NarrowFormat, { u"S"_s, u"M"_s, u"T"_s, u"W"_s, u"T"_s, u"F"_s, u"S"_s } },
        { "C, short",
          c,
          QLocale::ShortFormat,
          { u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s } },
        { "C, long",
          c,
          QLocale::LongFormat,
          { u"Sunday"_s, u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s, u"Thursday"_s, u"Friday"_s, u"Saturday"_s } },
        { "German, long",
          german,
          QLocale::LongFormat,
          { u"Sonntag"_s, u"Montag"_s, u"Dienstag"_s, u"Mittwoch"_s, u"Donnerstag"_s, u"Freitag"_s, u"Samstag"_s } },
    };
    for (const auto &w : cases) {
        SCOPED_TRACE(w.name);
        QStringList names;
        // Weekday 1 is Sunday whatever the calendar's first weekday is: the two calendars differ
        // in that, yet both lists start with Sunday.
        for (int weekday = 1; weekday <= 7; ++weekday)
            names.append(WeekdayNames::name(w.calendar, weekday, w.format));
        EXPECT_EQ(names, w.names);
    }
    // Numbers on either side of 1 to 7 give an empty name.
    EXPECT_EQ(WeekdayNames::name(c, 0, QLocale::ShortFormat), QString());
    EXPECT_EQ(WeekdayNames::name(c, 8, QLocale::NarrowFormat), QString());
}

// Every week header reads its names from here: from the preferred first day, or the calendar's.
TEST(CalendarTest, AWeeksWeekdayNamesStartOnThePreferredDayOrTheCalendarsOwn)
{
    const QTimeZone berlin("Europe/Berlin");
    const Calendar c(berlin, 2, QLocale::c());
    const Calendar german(berlin, 2, QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char *name;
        const Calendar &calendar;
        // 1 to 7 choose the first day, Sunday being 1. The cases with 0 and 9 both fall back to
        // the calendar's own first weekday, here 2 for Monday. From 7 the names wrap round:
        // Saturday, then Sunday.
        qint64 setting;
        QLocale::FormatType format;
        QStringList names;
    } cases[] = {
        { "the calendar's Monday",
          c,
          0,
          QLocale::ShortFormat,
          { u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s, u"Sun"_s } },
        { "Sunday preferred", c, 1, QLocale::NarrowFormat, { u"S"_s, u"M"_s, u"T"_s, u"W"_s, u"T"_s, u"F"_s, u"S"_s } },
        { "Saturday preferred",
          c,
          7,
          QLocale::ShortFormat,
          { u"Sat"_s, u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s } },
        { "a setting out of range",
          c,
          9,
          QLocale::NarrowFormat,
          { u"M"_s, u"T"_s, u"W"_s, u"T"_s, u"F"_s, u"S"_s, u"S"_s } },
        { "German, Sunday preferred",
          german,
          1,
          QLocale::LongFormat,
          { u"Sonntag"_s, u"Montag"_s, u"Dienstag"_s, u"Mittwoch"_s, u"Donnerstag"_s, u"Freitag"_s, u"Samstag"_s } },
    };
    for (const auto &w : cases) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(WeekdayNames::ordered(w.calendar, w.setting, w.format), w.names);
    }
}

TEST(CalendarTest, WeekdayNumbersStartOnSunday)
{
    EXPECT_EQ(Calendar::weekday(QDate(2026, 12, 13)), 1); // a Sunday
    EXPECT_EQ(Calendar::weekday(QDate(2026, 12, 19)), 7); // a Saturday
    // Qt counts from Monday as 1 to Sunday as 7, so Sunday goes from 1 to 7 and back. A round trip
    // alone would not notice a numbering shifted in both directions; the two dates above fix it.
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(Calendar::weekdayNumber(Calendar::qtDayOfWeek(n)), n);
}

TEST(CalendarTest, StartOfWeekFollowsFirstWeekday)
{
    // With weeks starting on Wednesday, 4, the day is its own start. With Thursday, 5, the week
    // began six days earlier, on the 10th, and not on the day after.
    const QDate wednesday(2026, 12, 16);
    EXPECT_EQ(Calendar(QTimeZone("UTC"), 1).startOfWeek(wednesday), QDate(2026, 12, 13));
    EXPECT_EQ(Calendar(QTimeZone("UTC"), 2).startOfWeek(wednesday), QDate(2026, 12, 14));
    EXPECT_EQ(Calendar(QTimeZone("UTC"), 4).startOfWeek(wednesday), wednesday);
    EXPECT_EQ(Calendar(QTimeZone("UTC"), 5).startOfWeek(wednesday), QDate(2026, 12, 10));
}

TEST(CalendarTest, APinnedCalendarPutsBackTheOneInstalledBefore)
{
    // Declared outside the inner block, so it outlasts the pinned calendar and the system's source
    // is the one that has to be back when the block ends.
    const ScopedInstallation<Calendar::Source> system(&Calendar::setSource, &Calendar::system);
    {
        ZonedCalendar zoned("Asia/Tokyo");
        EXPECT_EQ(Calendar::current().timeZone().id(), QByteArray("Asia/Tokyo"));
    }
    EXPECT_EQ(Calendar::current().timeZone(), QTimeZone::systemTimeZone());
}
