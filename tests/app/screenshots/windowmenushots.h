#pragma once

class QDir;
class WindowFixture;

// The main window's File and View menus open, light and dark, then the task list's.
namespace WindowMenuShots {
[[nodiscard]] bool save(WindowFixture &fixture, const QDir &folder);
// A task row's menu, the template manager and the empty Trash.
[[nodiscard]] bool saveTaskListMenus(WindowFixture &fixture, const QDir &folder);
} // namespace WindowMenuShots
