#pragma once

#include <QColor>
#include <QString>

class ThemeManager;

// How activity entries read: the feed's sentence and symbol per action word, and the per-task
// history's own sentences and symbols. Action words are compared exactly.
namespace ActivityWording {
// The colour family of an action's symbol.
enum class Tone { Secondary, Success, Danger, Accent };

// The item's title, "Untitled" when empty (spaces stay as they are).
[[nodiscard]] QString displayTitle(const QString &entityTitle);
// The first letter of each word upper case, every other letter lower case.
[[nodiscard]] QString capitalized(const QString &word);

[[nodiscard]] QColor colorOf(Tone tone, const ThemeManager &theme);

[[nodiscard]] QString feedDetailLine(const QString &action, const QString &detail);
[[nodiscard]] QString feedIcon(const QString &action);
[[nodiscard]] Tone feedTone(const QString &action);

[[nodiscard]] QString historyLabel(const QString &action, const QString &detail);
[[nodiscard]] QString historyIcon(const QString &action);
[[nodiscard]] Tone historyTone(const QString &action);
} // namespace ActivityWording
