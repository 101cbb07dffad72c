#pragma once

class QDir;
class WindowFixture;

// The calendar's year, month and agenda modes and its settings page, light and dark, over a
// month of tasks, imported events and a partner's busy blocks.
namespace CalendarShots {
[[nodiscard]] bool saveModeViews(WindowFixture &fixture, const QDir &folder);
} // namespace CalendarShots
