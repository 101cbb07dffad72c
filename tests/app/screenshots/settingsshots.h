#pragma once

class QDir;
class QQuickWindow;
class WindowFixture;

// The settings sheet's pages for `make screenshots`: every tab in light and dark, scrolled to its
// end where it is taller than the sheet, notifications switched off, a backup listed, and the
// restore question and the erase dialog.
namespace SettingsShots {
[[nodiscard]] bool saveAll(WindowFixture &fixture, QQuickWindow *window, const QDir &folder);
} // namespace SettingsShots
