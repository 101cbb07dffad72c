#pragma once

class QDir;
class WindowFixture;

// The main window's File and View menus open, light and dark.
namespace WindowMenuShots {
[[nodiscard]] bool save(WindowFixture &fixture, const QDir &folder);
} // namespace WindowMenuShots
