/*
 * Checks the arithmetic that decides which part of a day's grid has its blocks built and where the
 * grid scrolls. A window is a range of heights on the day; following() derives the next one from
 * the viewport, and meets() says whether a block belongs in it. The timeline controller's two
 * functions work out scroll positions for showing a block and for paging. All of it is plain
 * numbers in and out, so the tables need neither a view nor an event loop.
 */
#include "app/calendar/calendarblockwindow.h"

#include "app/calendar/calendartimelinecontroller.h"

#include <gtest/gtest.h>

namespace {
// Heights are written as hours times 48, so a day is 1152 high and the tables read as times of
// day.
constexpr double hour = 48;
constexpr double day = 24 * hour;

TEST(CalendarBlockWindowTest, FollowsTheViewportAnHourOrMoreAtATime)
{
    const struct {
        const char *name;
        CalendarBlockWindow current;
        double viewportTop;
        double viewportHeight;
        CalendarBlockWindow expected;
        // Rows that leave this out get the usual margin; the two rows ending in 0 ask for the
        // viewport's hours alone.
        double margin = CalendarBlockWindow::marginHours;
    } cases[] = {
        { "the first viewport: its hours and two more each side",
          CalendarBlockWindow::none(),
          10 * hour,
          4 * hour,
          { 8 * hour, 16 * hour } },
        { "a viewport between hours widens to whole hours",
          CalendarBlockWindow::none(),
          10.5 * hour,
          3 * hour,
          { 8 * hour, 16 * hour } },
        { "at midnight the window starts with the day", CalendarBlockWindow::none(), 0, 13 * hour, { 0, 15 * hour } },
        { "at the day's end it ends with it", CalendarBlockWindow::none(), 20 * hour, 4 * hour, { 18 * hour, day } },
        { "a viewport taller than the day holds it all", CalendarBlockWindow::none(), 0, 30 * hour, { 0, day } },
        { "a small scroll keeps the window", { 8 * hour, 16 * hour }, 10.8 * hour, 4 * hour, { 8 * hour, 16 * hour } },
        { "an hour from the bottom edge still keeps it",
          { 8 * hour, 16 * hour },
          11 * hour,
          4 * hour,
          { 8 * hour, 16 * hour } },
        { "nearer the bottom edge moves it", { 8 * hour, 16 * hour }, 11.5 * hour, 4 * hour, { 9 * hour, 18 * hour } },
        { "nearer the top edge moves it", { 8 * hour, 16 * hour }, 8.5 * hour, 4 * hour, { 6 * hour, 15 * hour } },
        { "the day's own edge needs no hour", { 0, 15 * hour }, 0, 13 * hour, { 0, 15 * hour } },
        { "a jump far away", { 8 * hour, 16 * hour }, 19 * hour, 5 * hour, { 17 * hour, day } },
        { "without a margin, the viewport's hours alone",
          CalendarBlockWindow::none(),
          10.5 * hour,
          3 * hour,
          { 10 * hour, 14 * hour },
          0 },
        { "without a margin, a scroll within the same hours keeps them",
          { 10 * hour, 14 * hour },
          10.2 * hour,
          3 * hour,
          { 10 * hour, 14 * hour },
          0 },
        { "and a margin given then widens it",
          { 10 * hour, 14 * hour },
          10.2 * hour,
          3 * hour,
          { 8 * hour, 16 * hour } },
        { "a viewport without height builds nothing",
          { 8 * hour, 16 * hour },
          10 * hour,
          0,
          CalendarBlockWindow::none() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window rounds the viewport out to whole hours and adds the margin: 10:30 to
        // 13:30 becomes 10 to 14, then 8 to 16. A window already held stays while an hour is left
        // at each edge, or the edge is the day's own. With 8 to 16 held, a viewport ending at
        // 15:00 keeps it; one ending at 15:30 gives 9 to 18.
        const CalendarBlockWindow window = c.current.following(c.viewportTop, c.viewportHeight, c.margin);
        // Exact comparison of doubles works here because the expected edges are whole hours, even
        // where the viewport's top is a fraction such as 10.8.
        EXPECT_EQ(window.top(), c.expected.top());
        EXPECT_EQ(window.bottom(), c.expected.bottom());
    }
}

TEST(CalendarBlockWindowTest, KeepsTheBlocksWithAnyPartInIt)
{
    const CalendarBlockWindow window(8 * hour, 16 * hour);
    const struct {
        const char *name;
        double y;
        double height;
        bool kept;
    } cases[] = {
        { "inside", 10 * hour, hour, true },
        { "ending at the top edge", 7 * hour, hour, false },
        { "ending just inside the top edge", 7 * hour, hour + 1, true },
        { "starting at the bottom edge", 16 * hour, hour, false },
        { "starting just above the bottom edge", 16 * hour - 1, hour, true },
        { "reaching over the whole window", 2 * hour, 20 * hour, true },
        { "a short block drawn at its least height", 8 * hour - 20, 22, true },
        { "crossing midnight, cut at the day's end", 23 * hour, hour, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Touching an edge is not enough: a block from 7 to 8 stays out of a window starting at 8,
        // and one unit more of height brings it in. The short block starts 20 above the edge and
        // is 22 high, so 2 of it lie inside.
        EXPECT_EQ(window.meets(c.y, c.height), c.kept);
    }
    EXPECT_TRUE(CalendarBlockWindow(18 * hour, day).meets(23 * hour, hour)) << "crossing midnight, at night";
    // An empty window takes no block, not even one at the very top of the day.
    EXPECT_FALSE(CalendarBlockWindow::none().meets(0, hour));
}

TEST(CalendarBlockWindowTest, TheGridScrollsTheLeastThatShowsABlock)
{
    const struct {
        const char *name;
        double scrollY;
        double y;
        double height;
        double expected;
    } cases[] = {
        { "in view stays", 8 * hour, 10 * hour, hour, 8 * hour },
        { "below moves down until its bottom shows", 0, 20 * hour, hour, 21 * hour - 10 * hour },
        { "above moves up to its top", 12 * hour, 3 * hour, hour, 3 * hour },
        { "taller than the viewport shows its top", 0, 12 * hour, 14 * hour, 12 * hour },
        { "near the day's end stops at the bottom of the grid", 0, 23.5 * hour, hour, day - 10 * hour },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The viewport is 10 hours high. A block from 20 to 21 below it needs 21 - 10 = 11. One
        // from 23:30 would need 14.5, but the grid ends at 24, so 14 is the furthest scroll. For a
        // block taller than the viewport the top wins, since aligning its bottom would hide its
        // start.
        EXPECT_EQ(CalendarTimelineController::revealedScrollY(c.scrollY, 10 * hour, c.y, c.height), c.expected);
    }
}

// Page Down and Page Up move a viewport less an hour, so the hour at the edge stays in view, and
// stop at the day's ends.
TEST(CalendarBlockWindowTest, PageKeysScrollTheGridByAViewportLessAnHour)
{
    const struct {
        const char *name;
        double scrollY;
        int pages;
        double expected;
    } cases[] = {
        { "down from the night", 2 * hour, 1, 11 * hour },
        { "up from the morning", 11 * hour, -1, 2 * hour },
        { "down near the end stops at the grid's bottom", 8 * hour, 1, day - 10 * hour },
        { "up near midnight stops at the top", 3 * hour, -1, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A page is 10 - 1 = 9 hours: 2 goes to 11 and back. From 8 the sum is 17, held at 14;
        // from 3 upwards it is -6, held at 0.
        EXPECT_EQ(CalendarTimelineController::pagedScrollY(c.scrollY, 10 * hour, c.pages), c.expected);
    }
}
} // namespace
