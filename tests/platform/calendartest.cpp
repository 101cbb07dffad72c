#include "platform/calendar.h"

#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>

TEST(CalendarTest, AddingDaysKeepsWallClockTimeAcrossClockChanges)
{
    struct Case {
        const char *zone;
        QDate day; // the day before a clock change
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
        const QDateTime next = calendar.addDays(nine, 1);
        EXPECT_EQ(calendar.dateOf(next), c.day.addDays(1));
        EXPECT_EQ(calendar.timeOf(next), QTime(9, 0));
        EXPECT_EQ(nine.secsTo(next), c.expectedHoursBetween * 3600);
        EXPECT_EQ(calendar.startOfDay(c.day).secsTo(calendar.startOfDay(c.day.addDays(2))),
                  (24 + c.expectedHoursBetween) * 3600);
    }
}

TEST(CalendarTest, TimeInsideSpringForwardGapMovesForward)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    const QDateTime gap = calendar.instant(QDate(2026, 3, 29), QTime(2, 30));
    ASSERT_TRUE(gap.isValid());
    EXPECT_EQ(calendar.timeOf(gap), QTime(3, 0));
}

TEST(CalendarTest, RepeatedWallClockTimeMeansItsFirstOccurrence)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    const QDateTime repeated = calendar.instant(QDate(2026, 10, 25), QTime(2, 30));
    EXPECT_EQ(repeated, QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC));
    EXPECT_EQ(calendar.instant(QDate(2026, 10, 25), QTime(3, 30)),
              QDateTime(QDate(2026, 10, 25), QTime(2, 30), Qt::UTC));
}

TEST(CalendarTest, EndOfDayIsOneSecondBeforeNextDayAlsoOnClockChangeDays)
{
    const Calendar calendar(QTimeZone("America/New_York"));
    for (const QDate day : { QDate(2026, 3, 8), QDate(2026, 11, 1), QDate(2026, 6, 15) }) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const QDateTime end = calendar.endOfDay(calendar.instant(day, QTime(13, 0)));
        EXPECT_EQ(calendar.timeOf(end), QTime(23, 59, 59));
        EXPECT_EQ(end.addSecs(1), calendar.startOfDay(day.addDays(1)));
    }
}

TEST(CalendarTest, MonthAndYearAdditionsClampToShorterMonths)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    const QDateTime jan31 = calendar.instant(QDate(2027, 1, 31), QTime(8, 15));
    EXPECT_EQ(calendar.dateOf(calendar.addMonths(jan31, 1)), QDate(2027, 2, 28));
    EXPECT_EQ(calendar.dateOf(calendar.addMonths(calendar.instant(QDate(2028, 1, 31)), 1)), QDate(2028, 2, 29));
    EXPECT_EQ(calendar.dateOf(calendar.addYears(calendar.instant(QDate(2028, 2, 29)), 1)), QDate(2029, 2, 28));
    EXPECT_EQ(calendar.timeOf(calendar.addMonths(jan31, 1)), QTime(8, 15));
    EXPECT_FALSE(calendar.addMonths(jan31, qint64(1) << 40).isValid());
}

TEST(CalendarTest, WeekdayNumbersStartOnSunday)
{
    EXPECT_EQ(Calendar::weekday(QDate(2026, 12, 13)), 1); // a Sunday
    EXPECT_EQ(Calendar::weekday(QDate(2026, 12, 19)), 7); // a Saturday
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(Calendar::weekdayNumber(Calendar::qtDayOfWeek(n)), n);
}

TEST(CalendarTest, StartOfWeekFollowsFirstWeekday)
{
    const QDate wednesday(2026, 12, 16);
    EXPECT_EQ(Calendar(QTimeZone("UTC"), 1).startOfWeek(wednesday), QDate(2026, 12, 13));
    EXPECT_EQ(Calendar(QTimeZone("UTC"), 2).startOfWeek(wednesday), QDate(2026, 12, 14));
    EXPECT_EQ(Calendar(QTimeZone("UTC"), 4).startOfWeek(wednesday), wednesday);
    EXPECT_EQ(Calendar(QTimeZone("UTC"), 5).startOfWeek(wednesday), QDate(2026, 12, 10));
}

TEST(CalendarTest, APinnedCalendarPutsBackTheOneInstalledBefore)
{
    const ScopedInstallation<Calendar::Source> system(&Calendar::setSource, &Calendar::system);
    {
        ZonedCalendar zoned("Asia/Tokyo");
        EXPECT_EQ(Calendar::current().timeZone().id(), QByteArray("Asia/Tokyo"));
    }
    EXPECT_EQ(Calendar::current().timeZone(), QTimeZone::systemTimeZone());
}
