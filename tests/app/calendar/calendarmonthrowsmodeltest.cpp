/*
 * Checks that the month's row model offers the seven rows around the scroller's offset and shifts
 * them as it moves. The test joins model and scroller, sets a grid height, hands the resulting row
 * height back to the scroller, then scrolls and jumps, reading the outcome through the model's
 * roles.
 */
#include "app/calendar/calendarmonthrowsmodel.h"

#include "app/calendar/calendarmonthscroller.h"
#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class CalendarMonthRowsModelTest : public ::testing::Test {
protected:
    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    ManualTimers m_timers;
    CalendarMonthScroller m_scroller { m_timers, [] { return std::chrono::milliseconds(0); }, [] { return false; } };
};

TEST_F(CalendarMonthRowsModelTest, BuildsTheSevenRowsInSightAndKeepsThoseThatStayWhileScrolling)
{
    CalendarMonthRowsModel rows;
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setScroller(&m_scroller);
    EXPECT_EQ(rows.rowCount(), 0);
    rows.setGridHeight(600);
    // The height of 600 gives rows of 100, six to a grid. The scroller has to be told, as its
    // offset counts in points of its own row height.
    m_scroller.updateRowHeight(rows.rowHeight());
    ASSERT_EQ(rows.rowCount(), 7);
    EXPECT_EQ(rows.index(0).data(CalendarMonthRowsModel::RowRole).toInt(), 0);

    // At rest the seventh row lies just below the grid, and takes no clicks.
    EXPECT_FALSE(rows.index(6).data(CalendarMonthRowsModel::LiveRole).toBool());

    // A persistent index survives inserted and removed rows but not a model reset, so it proves
    // that row 2 was kept. Scrolled by 250 points, it sits at 2 * 100 - 250 = -50, half in sight.
    const QPersistentModelIndex thirdRow = rows.index(2);
    ASSERT_EQ(thirdRow.data(CalendarMonthRowsModel::RowRole).toInt(), 2);
    m_scroller.scrollBy(-250);
    EXPECT_EQ(rows.rowCount(), 7);
    EXPECT_EQ(rows.index(0).data(CalendarMonthRowsModel::RowRole).toInt(), 2);
    ASSERT_TRUE(thirdRow.isValid());
    EXPECT_EQ(thirdRow.data(CalendarMonthRowsModel::RowRole).toInt(), 2);
    EXPECT_DOUBLE_EQ(thirdRow.data(CalendarMonthRowsModel::YRole).toDouble(), -50);
    EXPECT_TRUE(thirdRow.data(CalendarMonthRowsModel::LiveRole).toBool());
    // Scrolled part of a row, the grid shows seven.
    EXPECT_TRUE(rows.index(6).data(CalendarMonthRowsModel::LiveRole).toBool());

    // A jump far away builds the rows afresh.
    m_scroller.align(m_calendar.at(2030, 1, 1), false);
    EXPECT_EQ(rows.rowCount(), 7);
    const QVariantList days = rows.index(0).data(CalendarMonthRowsModel::DaysRole).toList();
    ASSERT_EQ(days.size(), 7);
    EXPECT_LE(days.first().toDateTime(), m_calendar.at(2030, 1, 1));
    // 1 January 2030 is a Tuesday, so in a week from Sunday or Monday later days follow it.
    EXPECT_GT(days.last().toDateTime(), m_calendar.at(2030, 1, 1));
    EXPECT_TRUE(rows.index(0).data(CalendarMonthRowsModel::HoldsFirstOfMonthRole).toBool());
}
} // namespace
