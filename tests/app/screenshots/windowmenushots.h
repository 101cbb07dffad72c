#pragma once

class QDir;
class WindowFixture;

// The main window's File and View menus open, and a window fitted with its frame to a 1280x800
// screen, light and dark.
namespace WindowMenuShots {
[[nodiscard]] bool save(WindowFixture &fixture, const QDir &folder);
} // namespace WindowMenuShots
