#pragma once

#include <QDate>

// Which day of the month grid the keys are on, and how far the grid scrolls to show it.
namespace MonthGridNavigation {
// The day a key leads to: `days` later (a week is 7), then `months` later, on the same day of the
// month where that month has it and on its last day where it does not (31 January → 28 February).
[[nodiscard]] QDate moved(QDate from, int days, int months);
// The offset that shows all of the row, moving the grid as little as possible: unchanged while
// the row is in view, the row at the top when it lies above, at the bottom when it lies below.
// A grid lower than a row shows the row's top.
[[nodiscard]] double offsetRevealing(int row, double offset, double rowHeight, double gridHeight);
} // namespace MonthGridNavigation
