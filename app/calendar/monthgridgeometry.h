#pragma once

#include <QtGlobal>

// Where the month grid puts its week rows: an endless column scrolled by an offset in points, of
// which only the rows around the visible area are built.
namespace MonthGridGeometry {
// Six rows fill the grid's height, but a row is never lower than this.
inline constexpr double minimumRowHeight = 44;
// The column of week numbers before the days, where the user shows them.
inline constexpr double weekNumberWidth = 26;
// Rows built above the first visible one, and the number built in all: the seven a scrolled grid
// shows at most, none ahead. A row scrolled into sight is built as it enters, in the frame that
// shows it, as one built ahead would have been at that moment; so rows ahead would only cost
// memory (each holds seven cells).
inline constexpr int rowsBuiltAbove = 0;
inline constexpr int builtRowCount = 7;
inline constexpr int cellItemLimit = 3;

[[nodiscard]] double rowHeight(double gridHeight);
// The row that covers the grid's top edge.
[[nodiscard]] int firstVisibleRow(double offset, double rowHeight);
[[nodiscard]] int firstBuiltRow(double offset, double rowHeight);
// The row's top edge below the grid's top, rounded to the nearest point (halves away from zero).
[[nodiscard]] double rowY(int row, double rowHeight, double offset);
// Whether a row at that position overlaps the visible area, so it takes clicks and drops.
[[nodiscard]] bool isRowLive(double y, double rowHeight, double gridHeight);
// Odd rows, negative ones included, get the faint alternate background.
[[nodiscard]] constexpr bool shadesRow(int row)
{
    return row % 2 != 0;
}

// How many chips fit in a day cell under its number: in the whole room, and beside the line
// that counts the rest. Larger text leaves fewer.
struct CellRoom {
    int chips = cellItemLimit;
    int chipsBesideCount = cellItemLimit;

    friend bool operator==(const CellRoom &, const CellRoom &) = default;
};
// What a day cell lists: at most three items, tasks before events, and the count of the rest,
// in the room it has.
struct CellItems {
    int shownTasks = 0;
    int shownEvents = 0;
    int overflow = 0;

    friend bool operator==(const CellItems &, const CellItems &) = default;
};
[[nodiscard]] CellItems cellItems(qsizetype taskCount, qsizetype eventCount, CellRoom room);
} // namespace MonthGridGeometry
