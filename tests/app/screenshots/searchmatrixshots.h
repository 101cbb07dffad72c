#pragma once

class QDir;
class QQuickWindow;
class WindowFixture;

// The search overlay with results of every kind, and the Eisenhower matrix with its editor, in
// light and dark.
namespace SearchMatrixShots {
[[nodiscard]] bool save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder);
} // namespace SearchMatrixShots
