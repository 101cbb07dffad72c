/*
 * Checks how the month scroller turns dates into rows and offsets, and how its glides run and end.
 * A harness joins a zoned calendar, hand-run timers and an uptime counter, and starts each test
 * aligned to March 2026. Tests then align, step or scroll, let time pass through the harness, and
 * read back the offset, the middle month and the scrolling flags.
 */
#include "app/calendar/calendarmonthscroller.h"

#include "platform/calendar.h"
#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
// A scroller on hand-run timers whose uptime moves with them.
class ScrollerHarness {
public:
    // The scroller's callbacks capture this harness and read its fields at call time, so a test
    // may change motionAllowed later. A copied harness would still point at the first one.
    explicit ScrollerHarness(const QByteArray &zone = "Europe/Berlin", int firstWeekday = 1)
        : calendar(zone, firstWeekday)
        , clock(calendar.at(2026, 3, 11, 10, 0))
        , scroller(
              timers, [this] { return uptime; }, [this] { return motionAllowed; })
    {
        scroller.align(calendar.at(2026, 3, 11), false);
    }

    void advance(std::chrono::milliseconds by)
    {
        // Frame by frame, so the uptime the glide reads moves with the timers.
        for (std::chrono::milliseconds step = 0ms; step < by; step += 1ms) {
            // Uptime moves before the timers, so a callback firing in this step already reads the
            // new time.
            uptime += 1ms;
            timers.advance(1ms);
        }
    }

    ZonedCalendar calendar;
    FakeClock clock;
    ManualTimers timers;
    std::chrono::milliseconds uptime { 0 };
    bool motionAllowed = true;
    // Declared last, so the timers and the fields its callbacks read are built before it and
    // destroyed after it.
    CalendarMonthScroller scroller;
};

TEST(CalendarMonthScrollerTest, AligningPutsTheMonthsFirstWeekOnTopAndInTheMiddleForEveryFirstWeekday)
{
    for (int firstWeekday = 1; firstWeekday <= 7; ++firstWeekday) {
        ScrollerHarness harness("Europe/Berlin", firstWeekday);
        for (int month = 1; month <= 24; ++month) {
            // Months 1 to 24 run over two years: month 13 gives 2025 + 12 / 12 = 2026 and 12 % 12
            // + 1 = January. The 17th at 15:00 shows that neither day nor time shifts the result.
            const QDateTime date = harness.calendar.at(2025 + (month - 1) / 12, (month - 1) % 12 + 1, 17, 15, 0);
            SCOPED_TRACE(testing::Message()
                         << "first weekday " << firstWeekday << ", " << date.toString().toStdString());
            harness.scroller.align(date, false);
            const double rows = harness.scroller.offset() / harness.scroller.rowHeight();
            EXPECT_DOUBLE_EQ(rows, std::round(rows));
            EXPECT_EQ(harness.scroller.centerMonth(), Calendar::current().startOfMonth(date));
            const QDate topWeek = Calendar::current().dateOf(harness.scroller.weekStart(int(rows)));
            // Together the two bounds say that the first of the month falls within the seven days
            // of the top row.
            EXPECT_LE(topWeek, QDate(date.date().year(), date.date().month(), 1));
            EXPECT_GT(topWeek.addDays(7), QDate(date.date().year(), date.date().month(), 1));
        }
    }
}

TEST(CalendarMonthScrollerTest, EveryDayOfAWeekWithAClockChangeIsInTheSameRow)
{
    ScrollerHarness harness;
    // Sunday 29 March 2026 loses an hour in Berlin; weeks start on Sunday.
    const int row = harness.scroller.weekIndex(harness.calendar.at(2026, 3, 29, 0, 0));
    for (int day = 29; day <= 31; ++day)
        for (int hour : { 0, 2, 3, 23 }) {
            SCOPED_TRACE(testing::Message() << day << " at " << hour);
            EXPECT_EQ(harness.scroller.weekIndex(harness.calendar.at(2026, 3, day, hour, 30)), row);
        }
    EXPECT_EQ(harness.scroller.weekIndex(harness.calendar.at(2026, 4, 4, 23, 59)), row);
    EXPECT_EQ(harness.scroller.weekStart(row), harness.calendar.at(2026, 3, 29));
    // This week lasts only 167 hours, so dividing elapsed time by 168 would leave midnight on 5
    // April in the old row. Rows have to follow calendar days.
    EXPECT_EQ(harness.scroller.weekIndex(harness.calendar.at(2026, 4, 5)), row + 1);
}

TEST(CalendarMonthScrollerTest, ANewRowHeightKeepsTheSameWeekOnTopAndNoHeightIsIgnored)
{
    ScrollerHarness harness;
    harness.scroller.align(harness.calendar.at(2026, 7, 1), false);
    const double offset = harness.scroller.offset();
    // Zero and negative heights are refused, and 90 is the height already in force, so none of
    // them may move the offset.
    for (double ignored : { 0.0, -10.0, 90.0 }) {
        harness.scroller.updateRowHeight(ignored);
        EXPECT_DOUBLE_EQ(harness.scroller.rowHeight(), 90);
        EXPECT_DOUBLE_EQ(harness.scroller.offset(), offset);
    }
    harness.scroller.updateRowHeight(180);
    // The offset is rows times height, so doubling the height has to double the offset to keep the
    // same week on top.
    EXPECT_DOUBLE_EQ(harness.scroller.offset(), 2 * offset);
    EXPECT_EQ(harness.scroller.centerMonth(), harness.calendar.at(2026, 7, 1));
}

TEST(CalendarMonthScrollerTest, AGlideEasesOutAndLandsOnItsTargetThenTheScrollingFlagFalls)
{
    ScrollerHarness harness;
    QSignalSpy scrolling(&harness.scroller, &CalendarMonthScroller::isScrollingChanged);
    const double start = harness.scroller.offset();
    harness.scroller.step(2);
    // From the week of 1 March to that of 26 April, which holds 1 May, is 56 days: 8 rows, or 720
    // points.
    const double target = harness.scroller.weekIndex(harness.calendar.at(2026, 5, 1)) * 90.0;
    EXPECT_TRUE(harness.scroller.isScrolling());
    harness.advance(175ms);
    // Half the time covers most of the way (cubic ease-out: seven eighths at exactly half).
    const double share = (harness.scroller.offset() - start) / (target - start);
    EXPECT_GT(share, 0.8);
    EXPECT_LT(share, 0.9);
    harness.advance(180ms);
    EXPECT_DOUBLE_EQ(harness.scroller.offset(), target);
    EXPECT_FALSE(harness.scroller.isGliding());
    // The flag outlasts the glide: 355 ms after the step the offset has landed, yet the flag is
    // still up at 530 ms and down at 540 ms.
    EXPECT_TRUE(harness.scroller.isScrolling());
    harness.advance(175ms);
    EXPECT_TRUE(harness.scroller.isScrolling());
    harness.advance(10ms);
    EXPECT_FALSE(harness.scroller.isScrolling());
    // One rise and one fall; a flag that flickered between glide and rest would count more.
    EXPECT_EQ(scrolling.count(), 2);
    EXPECT_EQ(harness.scroller.centerMonth(), harness.calendar.at(2026, 5, 1));
}

TEST(CalendarMonthScrollerTest, AGlideOfHalfAPointOrLessJumpsWithoutRaisingTheFlag)
{
    ScrollerHarness harness;
    harness.scroller.align(harness.calendar.at(2026, 3, 1), false);
    harness.scroller.scrollBy(0.5);
    // The small scroll raises the flag too, so it has to fall first, or the check after the align
    // would prove nothing.
    harness.advance(200ms);
    ASSERT_FALSE(harness.scroller.isScrolling());
    harness.scroller.align(harness.calendar.at(2026, 3, 1), true);
    EXPECT_FALSE(harness.scroller.isScrolling());
    EXPECT_DOUBLE_EQ(std::fmod(harness.scroller.offset(), 90), 0);
}

TEST(CalendarMonthScrollerTest, ScrollingStopsAGlideWhereItIs)
{
    ScrollerHarness harness;
    harness.scroller.step(1);
    harness.advance(100ms);
    const double during = harness.scroller.offset();
    harness.scroller.scrollBy(30);
    // A positive delta lowers the offset. The 400 ms that follow outlast the whole glide, so a
    // timer still driving it would show.
    EXPECT_DOUBLE_EQ(harness.scroller.offset(), during - 30);
    harness.advance(400ms);
    EXPECT_DOUBLE_EQ(harness.scroller.offset(), during - 30);
}

TEST(CalendarMonthScrollerTest, WithReducedMotionAStepJumpsAtOnce)
{
    ScrollerHarness harness;
    harness.motionAllowed = false;
    harness.scroller.step(1);
    EXPECT_FALSE(harness.scroller.isGliding());
    EXPECT_EQ(harness.scroller.centerMonth(), harness.calendar.at(2026, 4, 1));
}

TEST(CalendarMonthScrollerTest, TwoQuickStepsAdvanceByOneMonth)
{
    ScrollerHarness harness;
    harness.scroller.step(1);
    harness.advance(16ms);
    harness.scroller.step(1);
    harness.advance(400ms);
    // The second step is not added to the target of the first: 16 ms in, March is still in the
    // middle, and the month reached is April, not May.
    EXPECT_EQ(harness.scroller.centerMonth(), harness.calendar.at(2026, 4, 1));
}
} // namespace
