#pragma once

#include <QString>

struct WidgetSnapshot;

// The file through which the application hands the widgets their data. The widget program
// watches it, so replacing it is the request to redraw.
namespace WidgetBridge {
inline constexpr auto snapshotFileName = "widget-snapshot.json";

// "widget-snapshot.json" in the shared container; empty when there is no container.
[[nodiscard]] QString snapshotPath();
// Replaces the file whole, so a reader sees the old document or the new one, never a part.
// Without a path nothing is written; a failed write is logged and leaves the old file as it was.
void write(const WidgetSnapshot &snapshot, const QString &path = snapshotPath());
} // namespace WidgetBridge
