#pragma once

class QDir;
class QQuickWindow;
class WindowFixture;

// The window at 130 % text, light and dark: every section, the settings sheet, the matrix's row
// menu with its quadrants and its editor, the focus timer running on a linked task, every
// calendar mode with a crowded day, the filter editor, the habit editor, the grove shop and the
// first-run sheet.
namespace TextScaleShots {
[[nodiscard]] bool save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder);
} // namespace TextScaleShots
