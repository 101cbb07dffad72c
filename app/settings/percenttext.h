#pragma once

#include <QString>

namespace PercentText {
// A fraction as a whole percentage with halves rounded away from zero: 0.125 reads "13%".
[[nodiscard]] QString of(double fraction);
} // namespace PercentText
