#pragma once

class QDir;
class QQuickWindow;
class QString;
class WindowFixture;

// The Calendar section's pages of `make screenshots`: the week and day timelines with tasks,
// imported events and busy blocks, the mini editor, quick create and an event's popover over the
// agenda, and crowded days (62 events at once, thousands in a day) inside their columns, light
// and dark.
namespace CalendarShots {
[[nodiscard]] bool save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder);
// The popover of the week's "Planning" over the agenda shown now.
[[nodiscard]] bool saveEventPopover(QQuickWindow *window, const QDir &folder, const QString &name);
} // namespace CalendarShots
