#include "app/calendar/monthgridgeometry.h"

#include <algorithm>
#include <cmath>

namespace MonthGridGeometry {

namespace {
constexpr int cellItemLimit = 3;
}

double rowHeight(double gridHeight)
{
    return std::max(minimumRowHeight, gridHeight / 6);
}

int firstVisibleRow(double offset, double rowHeight)
{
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

CellItems cellItems(qsizetype taskCount, qsizetype eventCount)
{
    CellItems items;
    items.shownTasks = static_cast<int>(std::min<qsizetype>(cellItemLimit, taskCount));
    items.shownEvents = static_cast<int>(std::min<qsizetype>(cellItemLimit - items.shownTasks, eventCount));
    items.overflow = static_cast<int>(taskCount + eventCount - items.shownTasks - items.shownEvents);
    return items;
}

} // namespace MonthGridGeometry
