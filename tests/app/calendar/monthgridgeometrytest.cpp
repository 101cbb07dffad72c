/*
 * Checks the arithmetic that lays out a month grid of six rows. The grid's height gives the row
 * height, the scroll offset gives the first row to build and where each row lands, and a cell's
 * room decides how many tasks and events it lists. Most cases are tables of inputs with their
 * expected results.
 */
#include "app/calendar/monthgridgeometry.h"

#include <gtest/gtest.h>

namespace {
TEST(MonthGridGeometryTest, SixRowsFillTheGridButNeverBelowTheMinimum)
{
    struct Case {
        double gridHeight;
        double rowHeight;
    };
    // The height is divided by six with a floor of 44: 270 gives 45, while 200 would give about 33
    // and is raised to 44. A grid with no height gets 44 too.
    const Case cases[] = { { 200, 44 }, { 600, 100 }, { 264, 44 }, { 270, 45 }, { 0, 44 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gridHeight);
        EXPECT_DOUBLE_EQ(MonthGridGeometry::rowHeight(c.gridHeight), c.rowHeight);
    }
}

TEST(MonthGridGeometryTest, BuildsFromTheFirstVisibleRowAndPlacesRowsOnWholePoints)
{
    struct Case {
        const char *name;
        double offset;
        int firstBuilt;
        int row;
        double y;
    };
    // A row's y is its number times 100 minus the offset, then rounded: row 1 at offset 100.5 is
    // -0.5, which becomes -1. The first built row is the offset over 100 rounded down, so -150
    // gives -2 rather than -1.
    const Case cases[] = {
        { "at rest", 0, 0, 0, 0 },
        { "half a row down", 50, 0, 1, 50 },
        { "a row and a bit", 101, 1, 1, -1 },
        { "above row zero", -150, -2, -1, 50 },
        { "a half point rounds away from zero", 0.5, 0, 1, 100 },
        { "a negative half point rounds away from zero", 100.5, 1, 1, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonthGridGeometry::firstBuiltRow(c.offset, 100), c.firstBuilt);
        EXPECT_DOUBLE_EQ(MonthGridGeometry::rowY(c.row, 100, c.offset), c.y);
    }
}

TEST(MonthGridGeometryTest, OnlyRowsOverlappingTheGridAreLive)
{
    struct Case {
        double y;
        bool live;
    };
    // Rows 100 high in a grid 600 high.
    const Case cases[] = { { -100, false }, { -99, true }, { 0, true }, { 599, true }, { 600, false }, { 800, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(MonthGridGeometry::isRowLive(c.y, 100, 600), c.live);
    }
}

TEST(MonthGridGeometryTest, OddRowsAreShadedOnBothSidesOfZero)
{
    EXPECT_FALSE(MonthGridGeometry::shadesRow(0));
    EXPECT_TRUE(MonthGridGeometry::shadesRow(1));
    // In C++ -1 % 2 is -1, so a parity check that compares the remainder with 1 would miss this
    // row.
    EXPECT_TRUE(MonthGridGeometry::shadesRow(-1));
    EXPECT_FALSE(MonthGridGeometry::shadesRow(-2));
}

TEST(MonthGridGeometryTest, ACellListsThreeItemsTasksFirstAndCountsTheRestInTheRoomItHas)
{
    struct Case {
        qsizetype tasks;
        qsizetype events;
        MonthGridGeometry::CellRoom room;
        MonthGridGeometry::CellItems items;
    };
    const MonthGridGeometry::CellRoom roomy { 4, 3 };
    // Each result reads tasks listed, events listed, items left over. With 2 tasks and 5 events in
    // a roomy cell, both tasks and one event fill the three places and 4 are counted.
    const Case cases[] = {
        { 2, 5, roomy, { 2, 1, 4 } },
        { 4, 1, roomy, { 3, 0, 2 } },
        { 1, 2, roomy, { 1, 2, 0 } },
        { 0, 0, roomy, { 0, 0, 0 } },
        { 0, 7, roomy, { 0, 3, 4 } },
        { 3, 0, roomy, { 3, 0, 0 } },
        // Room to spare shows no more than three.
        { 30, 20, { 9, 8 }, { 3, 0, 47 } },
        // Larger text leaves room for fewer beside the count.
        { 30, 20, { 3, 2 }, { 2, 0, 48 } },
        { 3, 0, { 3, 2 }, { 3, 0, 0 } },
        { 1, 3, { 3, 2 }, { 1, 1, 2 } },
        { 2, 0, { 1, 0 }, { 0, 0, 2 } },
        { 1, 0, { 1, 0 }, { 1, 0, 0 } },
        { 1, 1, { 0, 0 }, { 0, 0, 2 } },
        { 1, 1, { -2, -3 }, { 0, 0, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tasks << " tasks, " << c.events << " events in room for " << c.room.chips
                                        << " or " << c.room.chipsBesideCount);
        EXPECT_EQ(MonthGridGeometry::cellItems(c.tasks, c.events, c.room), c.items);
    }
}
} // namespace
