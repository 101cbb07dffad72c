/*
 * Checks the two calculations behind moving about the month grid by keyboard: which date a step
 * leads to, and how far the grid must scroll to show that date's row. Both are tested with plain
 * values, so no view is needed.
 */
#include "app/calendar/monthgridnavigation.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {
TEST(MonthGridNavigationTest, KeysMoveByDaysWeeksAndMonthsAcrossTheirEnds)
{
    struct Case {
        const char *name;
        QDate from;
        int days;
        int months;
        QDate to;
    };
    // Steps are whole calendar days, so a change of clock time cannot shift the result. A month
    // step keeps the day number unless the target month is too short: 31 January leads to 28
    // February.
    const Case cases[] = {
        { "right on the last of a month", QDate(2026, 3, 31), 1, 0, QDate(2026, 4, 1) },
        { "left on the first of a year", QDate(2026, 1, 1), -1, 0, QDate(2025, 12, 31) },
        { "down into the next month", QDate(2026, 12, 29), 7, 0, QDate(2027, 1, 5) },
        { "up into the previous month", QDate(2026, 3, 3), -7, 0, QDate(2026, 2, 24) },
        { "down across a clock change", QDate(2026, 3, 26), 7, 0, QDate(2026, 4, 2) },
        { "a month on keeps the day", QDate(2026, 12, 15), 0, 1, QDate(2027, 1, 15) },
        { "a month on from the 31st ends on the month's last", QDate(2026, 1, 31), 0, 1, QDate(2026, 2, 28) },
        { "into a leap February", QDate(2028, 3, 30), 0, -1, QDate(2028, 2, 29) },
        { "a month back across a year", QDate(2027, 1, 10), 0, -1, QDate(2026, 12, 10) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonthGridNavigation::moved(c.from, c.days, c.months), c.to);
    }
}

TEST(MonthGridNavigationTest, TheGridScrollsAsLittleAsShowsTheWholeRow)
{
    struct Case {
        const char *name;
        int row;
        double offset;
        double gridHeight;
        double revealing;
    };
    // Rows 100 high.
    const Case cases[] = {
        { "a row in view stays", 3, 0, 600, 0 },
        { "the last whole row stays", 5, 0, 600, 0 },
        { "the row below comes up to the bottom", 6, 0, 600, 100 },
        { "a row cut at the bottom comes up", 5, 50, 540, 60 },
        { "the row above comes down to the top", -1, 0, 600, -100 },
        { "a row cut at the top comes down", 2, 250, 600, 200 },
        { "far below", 20, 0, 600, 1500 },
        { "a grid lower than a row shows its top", 4, 0, 80, 400 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(MonthGridNavigation::offsetRevealing(c.row, c.offset, 100, c.gridHeight), c.revealing);
    }
}
} // namespace
