#pragma once

#include <QString>
#include <QStringView>

// The words a listener hears for the symbols and colours a user picks from: "Brain" rather than
// "brain.head.profile", "Blue" rather than "4772FA".
namespace SpokenNames {
// A symbol's word; a symbol no picker offers reads as its name with spaces for the dots.
[[nodiscard]] QString symbol(QStringView name);
// A palette colour's word, from a hex text without "#"; another colour reads as its hex text.
[[nodiscard]] QString color(QStringView hex);
} // namespace SpokenNames
