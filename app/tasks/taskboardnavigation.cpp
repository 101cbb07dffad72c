/*
 * Works out which card the keys go to, from nothing but the number of cards in each column.
 */
#include "app/tasks/taskboardnavigation.h"

#include <algorithm>

namespace {
// The place of that row in the column, or its last card when the column is shorter.
[[nodiscard]] TaskBoardPlace clampedTo(const QList<int> &counts, int column, int row)
{
    // The column must hold a card: a count of 0 would give an upper bound of -1, below the lower
    // one, which std::clamp does not allow.
    return { column, std::clamp(row, 0, counts[column] - 1) };
}
} // namespace

namespace TaskBoardNavigation {
TaskBoardPlace step(const QList<int> &counts, const TaskBoardPlace &from, int columns, int rows)
{
    const int columnCount = int(counts.size());
    if (!from.isValid() || from.column >= columnCount || counts[from.column] == 0) {
        const auto first = std::find_if(counts.cbegin(), counts.cend(), [](int count) { return count > 0; });
        return first == counts.cend() ? TaskBoardPlace {} : TaskBoardPlace { int(first - counts.cbegin()), 0 };
    }
    if (columns != 0) {
        const int direction = columns > 0 ? 1 : -1;
        // Empty columns are passed over: with counts { 2, 0, 3 }, a step right from column 0, row
        // 1 lands on column 2, row 1.
        for (int column = from.column + direction; column >= 0 && column < columnCount; column += direction) {
            if (counts[column] > 0)
                return clampedTo(counts, column, from.row);
        }
        return clampedTo(counts, from.column, from.row);
    }
    return clampedTo(counts, from.column, from.row + rows);
}

TaskBoardPlace successor(const QList<int> &counts, const TaskBoardPlace &left)
{
    const int columnCount = int(counts.size());
    if (columnCount == 0 || !left.isValid())
        return {};
    const int home = std::min(left.column, columnCount - 1);
    for (int distance = 0; distance < columnCount; ++distance) {
        // At distance 0 both entries are the home column. With counts { 0, 0, 4 } and home 1,
        // column 2 is found at distance 1.
        for (const int column : { home + distance, home - distance }) {
            if (column >= 0 && column < columnCount && counts[column] > 0)
                return clampedTo(counts, column, left.row);
        }
    }
    return {};
}
} // namespace TaskBoardNavigation
