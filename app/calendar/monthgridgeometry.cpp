/*
 * Does the arithmetic that places week rows under a scroll offset and shares a day cell's lines
 * between tasks, events and a count. The row height divides the offset, so it must be above zero.
 */
#include "app/calendar/monthgridgeometry.h"

#include <algorithm>
#include <cmath>

namespace MonthGridGeometry {

double rowHeight(double gridHeight)
{
    return std::max(minimumRowHeight, gridHeight / 6);
}

int firstVisibleRow(double offset, double rowHeight)
{
    // Rounds down, not towards zero: with rows of 50, offset -10 lies in row -1.
    return static_cast<int>(std::floor(offset / rowHeight));
}

int firstBuiltRow(double offset, double rowHeight)
{
    return firstVisibleRow(offset, rowHeight) - rowsBuiltAbove;
}

double rowY(int row, double rowHeight, double offset)
{
    return std::round(row * rowHeight - offset);
}

bool isRowLive(double y, double rowHeight, double gridHeight)
{
    return y + rowHeight > 0 && y < gridHeight;
}

CellItems cellItems(qsizetype taskCount, qsizetype eventCount, CellRoom room)
{
    const qsizetype total = taskCount + eventCount;
    // All items show when they fit; otherwise as many as fit beside the count of the rest.
    const qsizetype shown = total <= std::min(cellItemLimit, room.chips)
        ? total
        : std::min<qsizetype>(total, std::clamp(room.chipsBesideCount, 0, cellItemLimit));
    CellItems items;
    // Tasks take the places first. With 2 tasks, 4 events and room for 3 chips, or 2 beside the
    // count, both tasks show, no event does, and overflow is 4.
    items.shownTasks = static_cast<int>(std::min(shown, taskCount));
    items.shownEvents = static_cast<int>(shown - items.shownTasks);
    items.overflow = static_cast<int>(total - shown);
    return items;
}

} // namespace MonthGridGeometry
