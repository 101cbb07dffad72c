#pragma once

class QDir;
class QQuickWindow;
class WindowFixture;

// The Calendar section's pages of `make screenshots`: the week and day timelines with tasks,
// imported events and busy blocks, the mini editor and quick create, and crowded days (62 events
// at once, thousands in a day) inside their columns, light and dark.
namespace CalendarShots {
[[nodiscard]] bool save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder);
}
