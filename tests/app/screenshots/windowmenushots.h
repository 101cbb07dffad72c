#pragma once

class QDir;
class WindowFixture;

// The main window's File and View menus open, a window fitted with its frame to a 1280x800
// screen, then the task list's menus, light and dark.
namespace WindowMenuShots {
[[nodiscard]] bool save(WindowFixture &fixture, const QDir &folder);
// A task row's menu, the template manager and the empty Trash.
[[nodiscard]] bool saveTaskListMenus(WindowFixture &fixture, const QDir &folder);
} // namespace WindowMenuShots
