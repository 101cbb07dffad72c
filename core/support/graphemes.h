#pragma once

#include <QString>

// Text counted and cut where the user sees its characters end (grapheme clusters), so a letter
// keeps its combining marks and an emoji its modifiers.
namespace Graphemes {
// The first `count` characters, or the whole text when it has fewer.
[[nodiscard]] QString leading(const QString &text, qsizetype count);
[[nodiscard]] qsizetype count(const QString &text);
} // namespace Graphemes
