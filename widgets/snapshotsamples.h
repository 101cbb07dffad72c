#pragma once

#include "core/services/widget/widgetsnapshot.h"

class Calendar;
class QDateTime;

// The two snapshots the widget program has of its own: the empty one it shows whenever the file
// can't be used, and the sample it shows before anything is read and in previews.
namespace SnapshotSamples {
// Accent "30B464", no tasks, days or habits, every count and focus figure 0.
[[nodiscard]] const WidgetSnapshot &empty();
// Five tasks of today, four habits, seven days from today with 3, 2, 1, 0, 2, 1 and 0 items, each
// record with a fresh id.
[[nodiscard]] WidgetSnapshot sample(const QDateTime &now, const Calendar &calendar);
} // namespace SnapshotSamples
