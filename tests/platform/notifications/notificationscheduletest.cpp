/*
 * Checks how the next firing time of a notification is worked out from a repeating wall-clock
 * time, a starting instant and a calendar. Expected instants are built in Berlin time, which
 * brings in the days of 2026 when the clocks change: a time skipped in spring and one that comes
 * twice in autumn. A match lies strictly after the starting instant, and an out-of-range time has
 * none. The last test covers the choice between firing now, on a fixed date or by a repeat.
 */
#include "platform/notifications/notificationschedule.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {
// The year is fixed at 2026, so berlin(3, 11, 21, 30) is 21:30 on 11 March.
QDateTime berlin(int month, int day, int hour, int minute = 0)
{
    return Calendar(QTimeZone("Europe/Berlin")).instant(QDate(2026, month, day), QTime(hour, minute));
}
} // namespace

TEST(NotificationScheduleTest, NextMatchOfARepeatingTime)
{
    struct Case {
        const char *what;
        // Hour, minute and weekday; with the weekday left empty, every day matches.
        RepeatingTime time;
        QDateTime after;
        std::optional<QDateTime> expected;
    };
    // Wednesday, 11 March 2026; weekday 2 is Monday, 4 Wednesday.
    const Case cases[] = {
        { "later today", { 21, 30, {} }, berlin(3, 11, 10), berlin(3, 11, 21, 30) },
        { "passed today: tomorrow", { 9, 0, {} }, berlin(3, 11, 10), berlin(3, 12, 9) },
        { "exactly now: tomorrow", { 10, 0, {} }, berlin(3, 11, 10), berlin(3, 12, 10) },
        { "midnight", { 0, 0, {} }, berlin(3, 11, 10), berlin(3, 12, 0) },
        { "next Monday", { 9, 0, 2 }, berlin(3, 11, 10), berlin(3, 16, 9) },
        { "today's weekday, later", { 11, 0, 4 }, berlin(3, 11, 10), berlin(3, 11, 11) },
        { "today's weekday, passed: a week on", { 9, 0, 4 }, berlin(3, 11, 10), berlin(3, 18, 9) },
        { "skipped by spring forward: first instant after the gap",
          { 2, 30, {} },
          berlin(3, 28, 12),
          berlin(3, 29, 3) },
        { "the day after the gap, as usual", { 2, 30, {} }, berlin(3, 29, 12), berlin(3, 30, 2, 30) },
        { "hour out of range", { 24, 0, {} }, berlin(3, 11, 10), std::nullopt },
        { "weekday out of range", { 9, 0, 8 }, berlin(3, 11, 10), std::nullopt },
    };
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NotificationSchedule::nextMatch(c.time, c.after, calendar), c.expected);
    }
}

TEST(NotificationScheduleTest, ATimeThatFallBackRepeatsFiresOnceAtItsFirstOccurrence)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    // On 25 October 2026 the clocks go back from 03:00 to 02:00, so 02:30 comes twice.
    const QDateTime first = QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc()); // 02:30 summer time
    const RepeatingTime twoThirty { 2, 30, {} };

    // From noon the day before, the match must be the 02:30 at 00:30 UTC, not the one an hour
    // later at 01:30 UTC.
    EXPECT_EQ(NotificationSchedule::nextMatch(twoThirty, berlin(10, 24, 12), calendar), first);
    // Searching on from the first 02:30 must pass over the second one on the same date, or the
    // notification would fire twice that night.
    const auto afterFirst = NotificationSchedule::nextMatch(twoThirty, first, calendar);
    ASSERT_TRUE(afterFirst);
    EXPECT_EQ(calendar.dateOf(*afterFirst), QDate(2026, 10, 26));
    EXPECT_EQ(calendar.timeOf(*afterFirst), QTime(2, 30));
}

TEST(NotificationScheduleTest, WeekdaysDoNotDependOnTheFirstDayOfTheWeek)
{
    // Weekday 1 is Sunday whichever day the calendar starts its week on; the first Sunday after
    // Wednesday the 11th is the 15th.
    const RepeatingTime sundayNine { 9, 0, 1 };
    for (int firstWeekday : { 1, 2, 7 }) {
        SCOPED_TRACE(firstWeekday);
        const Calendar calendar(QTimeZone("Europe/Berlin"), firstWeekday);
        EXPECT_EQ(NotificationSchedule::nextMatch(sundayNine, berlin(3, 11, 10), calendar), berlin(3, 15, 9));
    }
}

TEST(NotificationScheduleTest, FirstFireDateFollowsTheKindOfTrigger)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"));
    const QDateTime now = berlin(3, 11, 10);
    NotificationRequest request;
    // With neither a date nor a repeat set, the request fires at once.
    EXPECT_EQ(NotificationSchedule::firstFireDate(request, now, calendar), now);
    request.fireDate = berlin(3, 12, 8);
    EXPECT_EQ(NotificationSchedule::firstFireDate(request, now, calendar), berlin(3, 12, 8));
    // The fire date of 08:00 stays set, but the repeat wins: the result is 09:00.
    request.repeats = RepeatingTime { 9, 0, {} };
    EXPECT_EQ(NotificationSchedule::firstFireDate(request, now, calendar), berlin(3, 12, 9));
}
