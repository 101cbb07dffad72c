#pragma once

class QDir;
class QQuickWindow;
class WindowFixture;

// The window at 130 % text, light and dark: every section, the settings sheet, the matrix's row
// menu with its quadrants and its editor, and the focus timer running on a linked task.
namespace TextScaleShots {
[[nodiscard]] bool save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder);
} // namespace TextScaleShots
