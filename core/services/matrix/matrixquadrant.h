#pragma once

#include <QList>
#include <QString>
#include <optional>

// The four quadrants of the Eisenhower matrix, in grid order; each stands for one task priority.
enum class MatrixQuadrant { UrgentImportant, NotUrgentImportant, UrgentUnimportant, NotUrgentUnimportant };

namespace MatrixQuadrants {
[[nodiscard]] const QList<MatrixQuadrant> &all();
// The task priority the quadrant holds: 3, 2, 1 and 0.
[[nodiscard]] int priorityOf(MatrixQuadrant quadrant);
// None for a priority outside 0 to 3.
[[nodiscard]] std::optional<MatrixQuadrant> ofPriority(int priority);
// "I" to "IV".
[[nodiscard]] QString numeral(MatrixQuadrant quadrant);
[[nodiscard]] QString title(MatrixQuadrant quadrant);
// The quadrant's symbol: an empty quadrant shows it and the Move to Quadrant menu marks its entry.
[[nodiscard]] QString emptySymbol(MatrixQuadrant quadrant);
// "II · Not Urgent & Important", as the Move to Quadrant menu names it.
[[nodiscard]] QString menuLabel(MatrixQuadrant quadrant);
} // namespace MatrixQuadrants
