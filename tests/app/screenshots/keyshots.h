#pragma once

class QDir;
class QQuickWindow;
class WindowFixture;

// Where the keys are, light and dark: the questions that open with them on a button, the habit
// list with them on a day of a habit's week, and the ring beside filled buttons.
namespace KeyShots {
[[nodiscard]] bool save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder);
} // namespace KeyShots
