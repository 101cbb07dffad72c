#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVariantList>

// The four priority levels as menus name and offer them, High (3) to None (0).
namespace PriorityChoices {
[[nodiscard]] QString nameOf(int level);
// The levels as MenuChoice entries, the current one marked; each chooses its level.
[[nodiscard]] QVariantList of(int current);
} // namespace PriorityChoices
