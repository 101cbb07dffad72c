/*
 * Checks how pinches, swipes and wheels over the calendar become mode changes, page turns and
 * scrolling. Anchors hold the frames of what is on screen and answer which date lies at or near a
 * point; the zoom logic uses them to pick the next mode and date. Paging works a step earlier,
 * adding up raw deltas and scales until a threshold is met and then calling one of three actions,
 * which the tests record as text.
 */
#include "app/calendar/calendarpinchanchors.h"
#include "app/calendar/calendarpinchzoom.h"
#include "app/calendar/calendarscrollpaging.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Kind = CalendarPinchTarget::Kind;

CalendarPinchTarget dayTarget(const QDateTime &date, const QRectF &frame)
{
    return { Kind::Date, date, frame };
}

// The actions a pager took, in order: "page +1", "pinch in", "scroll 24".
struct PagerLog {
    QStringList actions;
    CalendarScrollPaging paging { { [this](int d) { actions.append(u"page %1"_s.arg(d > 0 ? u"+1"_s : u"-1"_s)); },
                                    [this](bool in, QPointF) { actions.append(in ? u"pinch in"_s : u"pinch out"_s); },
                                    [this](double delta) { actions.append(u"scroll %1"_s.arg(delta)); } } };
};
} // namespace

TEST(CalendarPinchAnchorsTest, QueriesFindTheTargetUnderAPointWithHalfOpenFrames)
{
    const ZonedCalendar zone { "Europe/Berlin" };
    const QDateTime march = zone.at(2026, 3, 1);
    const QDateTime april = zone.at(2026, 4, 1);
    CalendarPinchAnchors anchors;
    const struct {
        const char *name;
        QPointF point;
        std::optional<QDateTime> at;
        std::optional<QDateTime> nearest;
        std::optional<QDateTime> nearX;
    } empty[] = { { "nothing reported", QPointF(5, 5), std::nullopt, std::nullopt, std::nullopt } };
    // With no targets each query has to return nothing, not a default date, so that callers can
    // fall back.
    for (const auto &c : empty) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(anchors.dateAt(c.point), c.at);
        EXPECT_EQ(anchors.nearestDate(c.point), c.nearest);
        EXPECT_EQ(anchors.dateNearX(c.point.x()), c.nearX);
        EXPECT_EQ(anchors.monthGrid(), std::nullopt);
    }

    // The month grid comes first and covers the March frame, so a date query has to skip it. The
    // second, smaller grid is there to show that the first one reported wins.
    anchors.targets = { { Kind::MonthGrid, QDateTime(), QRectF(0, 0, 500, 500) },
                        dayTarget(march, QRectF(0, 0, 100, 100)),
                        dayTarget(april, QRectF(200, 0, 100, 100)),
                        { Kind::MonthGrid, QDateTime(), QRectF(1, 1, 5, 5) } };
    const struct {
        const char *name;
        QPointF point;
        std::optional<QDateTime> at;
        std::optional<QDateTime> nearest;
        std::optional<QDateTime> nearX;
    } cases[] = {
        { "left and top edges are inside", QPointF(0, 0), march, march, march },
        { "right edge is outside", QPointF(100, 50), std::nullopt, march, std::nullopt },
        { "bottom edge is outside", QPointF(50, 100), std::nullopt, march, march },
        { "halfway between, the first wins", QPointF(150, 50), std::nullopt, march, std::nullopt },
        { "far below a header", QPointF(250, 900), std::nullopt, april, april },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(anchors.dateAt(c.point), c.at);
        EXPECT_EQ(anchors.nearestDate(c.point), c.nearest);
        EXPECT_EQ(anchors.dateNearX(c.point.x()), c.nearX);
    }
    EXPECT_EQ(anchors.monthGrid(), QRectF(0, 0, 500, 500));
    // Only the two day targets count as dated; the grids carry a null date.
    EXPECT_EQ(anchors.dated().size(), 2);
}

TEST(CalendarPinchZoomTest, APinchMovesBetweenModesToWhatLiesUnderTheFingers)
{
    // Weeks start on Monday here, so row 0 of the grid is the week of 2 March.
    const ZonedCalendar zone { "Europe/Berlin", 2 };
    const QDateTime now = zone.at(2026, 3, 11, 10);
    const QDateTime anchor = zone.at(2026, 3, 20, 15);
    const QDateTime baseWeek = zone.at(2026, 3, 2);
    CalendarPinchAnchors year;
    year.targets = { dayTarget(zone.at(2026, 1, 1), QRectF(0, 0, 100, 100)),
                     dayTarget(zone.at(2026, 3, 1), QRectF(120, 0, 100, 100)) };
    CalendarPinchAnchors month;
    month.targets = { { Kind::MonthGrid, QDateTime(), QRectF(0, 40, 726, 600) } };
    CalendarPinchAnchors week;
    week.targets = { dayTarget(zone.at(2026, 3, 16), QRectF(54, 0, 100, 40)),
                     dayTarget(zone.at(2026, 3, 17), QRectF(154, 0, 100, 40)) };
    CalendarPinchZoom::MonthGridPosition grid;
    grid.offset = 0;
    // Adds days to the date and then takes the start of that day, so rows past the clock change of
    // 29 March still begin at midnight. It captures by reference, so the calendar and the base
    // week have to outlive the grid.
    grid.weekStart = [&zone, &baseWeek](int row) {
        return zone.calendar().startOfDay(zone.calendar().dateOf(baseWeek).addDays(qint64(row) * 7));
    };
    grid.centerMonth = zone.at(2026, 4, 1);
    using Zoom = CalendarPinchZoom::Zoom;
    const struct {
        const char *name;
        CalendarMode mode;
        bool in;
        QPointF point;
        // A reference, so that cases share the anchors above. The empty anchors written inside the
        // table live as long as the array, because brace initialisation of an aggregate extends
        // the life of a temporary.
        const CalendarPinchAnchors &anchors;
        bool weekNumbers;
        std::optional<Zoom> zoom;
    } cases[] = {
        { "year, over a past month", CalendarMode::Year, true, QPointF(50, 50), year, false,
          Zoom { CalendarMode::Month, zone.at(2026, 1, 1), true } },
        { "year, over this month lands on today", CalendarMode::Year, true, QPointF(150, 50), year, false,
          Zoom { CalendarMode::Month, zone.at(2026, 3, 11), true } },
        { "year, between months takes the nearest", CalendarMode::Year, true, QPointF(10, 300), year, false,
          Zoom { CalendarMode::Month, zone.at(2026, 1, 1), true } },
        { "year, no months: the anchor's", CalendarMode::Year, true, QPointF(10, 300), CalendarPinchAnchors(), false,
          Zoom { CalendarMode::Month, zone.at(2026, 3, 11), true } },
        { "year out does nothing", CalendarMode::Year, false, QPointF(10, 10), year, false, std::nullopt },
        // Row 1 (y 140) is the week of 9 March; column 2 (x 250) its Wednesday.
        { "month, over a day cell", CalendarMode::Month, true, QPointF(250, 140), month, false,
          Zoom { CalendarMode::Week, zone.at(2026, 3, 11), true } },
        { "month, over the week numbers", CalendarMode::Month, true, QPointF(10, 140), month, true,
          Zoom { CalendarMode::Week, zone.at(2026, 3, 9), true } },
        { "month, right of the last column", CalendarMode::Month, true, QPointF(900, 140), month, false,
          Zoom { CalendarMode::Week, zone.at(2026, 3, 15), true } },
        { "month, no grid keeps the anchor", CalendarMode::Month, true, QPointF(250, 140), CalendarPinchAnchors(),
          false, Zoom { CalendarMode::Week, anchor, true } },
        { "month out opens the middle month's year", CalendarMode::Month, false, QPointF(), month, false,
          Zoom { CalendarMode::Year, zone.at(2026, 4, 1), false } },
        { "week, below a day header", CalendarMode::Week, true, QPointF(200, 700), week, false,
          Zoom { CalendarMode::Day, zone.at(2026, 3, 17), true } },
        { "week, over the hour gutter", CalendarMode::Week, true, QPointF(20, 700), week, false,
          Zoom { CalendarMode::Day, anchor, true } },
        { "week out", CalendarMode::Week, false, QPointF(), week, false, Zoom { CalendarMode::Month, anchor, false } },
        { "day in does nothing", CalendarMode::Day, true, QPointF(), week, false, std::nullopt },
        { "day out", CalendarMode::Day, false, QPointF(), week, false, Zoom { CalendarMode::Week, anchor, false } },
        { "agenda in", CalendarMode::Agenda, true, QPointF(), week, false, Zoom { CalendarMode::Day, anchor, true } },
        { "agenda out", CalendarMode::Agenda, false, QPointF(), week, false,
          Zoom { CalendarMode::Month, anchor, false } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The one grid serves all cases, so the flag has to be set anew before each pinch.
        grid.showWeekNumbers = c.weekNumbers;
        const auto zoom = CalendarPinchZoom::handlePinch(c.in, c.point, c.mode, anchor, c.anchors, grid, now);
        EXPECT_EQ(zoom.has_value(), c.zoom.has_value());
        // A mismatch in presence is reported above; the test for both keeps an empty optional from
        // being read.
        if (zoom && c.zoom) {
            EXPECT_EQ(zoom->mode, c.zoom->mode);
            EXPECT_EQ(zoom->anchor, c.zoom->anchor);
            EXPECT_EQ(zoom->zoomingIn, c.zoom->zoomingIn);
        }
    }
}

TEST(CalendarScrollPagingTest, SwipesPageOncePerGestureAndVerticalScrollsTheMonthGrid)
{
    PagerLog day;
    day.paging.setMode(CalendarMode::Day);
    using Phase = CalendarScrollPaging::Phase;
    // The result tells whether the pager took the event. In day mode it declines vertical
    // movement, which leaves the event to the view below.
    EXPECT_FALSE(day.paging.gesture(Phase::Began, false, 0, 3));
    EXPECT_FALSE(day.paging.gesture(Phase::Changed, false, 0, 3)) << "vertical reaches the timeline";
    // A new start clears the vertical lock of the gesture before.
    EXPECT_TRUE(day.paging.gesture(Phase::Began, false, -50, 0));
    EXPECT_TRUE(day.paging.gesture(Phase::Changed, false, -39, 0));
    EXPECT_TRUE(day.actions.isEmpty()) << "89 points do not page";
    // This point makes 50 + 39 + 1 = 90 and turns the page; leftward movement leads forward. The
    // 500 points after it add nothing, as a gesture pages once.
    day.paging.gesture(Phase::Changed, false, -1, 0);
    day.paging.gesture(Phase::Changed, false, -500, 0);
    EXPECT_TRUE(day.paging.gesture(Phase::Changed, true, -30, 0)) << "momentum of a swipe is swallowed";
    EXPECT_EQ(day.actions, QStringList { u"page +1"_s });

    // No mode is set, and the pager scrolls the month grid by default.
    PagerLog month;
    EXPECT_TRUE(month.paging.gesture(Phase::Began, false, 2, 2));
    EXPECT_TRUE(month.paging.gesture(Phase::Changed, false, 2, 2)) << "a tie locks vertical";
    EXPECT_TRUE(month.paging.gesture(Phase::Changed, false, 0, 5));
    EXPECT_TRUE(month.paging.gesture(Phase::Changed, true, 0, 7));
    // The first two deltas come out as one scroll of 2 + 2 = 4, so nothing moved before the axis
    // was settled is lost. Momentum scrolls on here, unlike after a swipe.
    EXPECT_EQ(month.actions, (QStringList { u"scroll 4"_s, u"scroll 5"_s, u"scroll 7"_s }));
}

TEST(CalendarScrollPagingTest, WheelsScrollInLinesAndPageSidewaysAfterNinetyPoints)
{
    PagerLog log;
    EXPECT_TRUE(log.paging.wheel(0, 1, false));
    EXPECT_TRUE(log.paging.wheel(0, 10, true));
    // A wheel line counts as 24 points, while precise deltas are taken as they are. Three ticks
    // make 72 and the fourth 96, past the 90 needed, so the page turns once.
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_TRUE(log.paging.wheel(1, 0, false));
    EXPECT_EQ(log.actions, (QStringList { u"scroll 24"_s, u"scroll 10"_s, u"page -1"_s }));

    PagerLog week;
    week.paging.setMode(CalendarMode::Week);
    EXPECT_FALSE(week.paging.wheel(0, -3, false)) << "vertical wheels reach the timeline";
    week.paging.wheel(-2, 0, false);
    week.paging.setMode(CalendarMode::Day);
    // Each wheel is worth 48 points; carried over the mode change, they would make 96 and turn a
    // page.
    week.paging.wheel(-2, 0, false);
    EXPECT_TRUE(week.actions.isEmpty()) << "a mode change starts the count again";
}

TEST(CalendarScrollPagingTest, PinchesAndCtrlWheelsZoomOneStepPerThreshold)
{
    PagerLog log;
    // No pinch has begun, so this scale is ignored, as is the one after the end below.
    log.paging.pinchScaled(2);
    log.paging.pinchBegan(QPointF(10, 10));
    log.paging.pinchScaled(1.1);
    log.paging.pinchScaled(1.18);
    log.paging.pinchScaled(1.3);
    // Scales are measured from the last step, not from the start. 1.18 zooms in and becomes the
    // base; 1.3 / 1.18 is only about 1.10 and does nothing; 1.534 / 1.18 = 1.3 zooms in again. The
    // next scale is 0.8 of that base and zooms out.
    log.paging.pinchScaled(1.3 * 1.18);
    log.paging.pinchScaled(1.3 * 1.18 * 0.8);
    log.paging.pinchEnded();
    log.paging.pinchScaled(0.1);
    log.paging.zoomWheel(1, QPointF());
    // Half notches add up: the first alone does nothing, the second completes one step out.
    log.paging.zoomWheel(-0.5, QPointF());
    log.paging.zoomWheel(-0.5, QPointF());
    EXPECT_EQ(log.actions,
              (QStringList { u"pinch in"_s, u"pinch in"_s, u"pinch out"_s, u"pinch in"_s, u"pinch out"_s }));
}
