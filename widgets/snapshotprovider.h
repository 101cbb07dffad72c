#pragma once

#include "core/services/widget/widgetsnapshot.h"

#include <QDateTime>
#include <QList>
#include <chrono>

class Calendar;

// One entry of the widgets' timeline: the snapshot to show from its date on.
struct SnapshotEntry {
    QDateTime date;
    WidgetSnapshot snapshot;
};

// What the widgets show until the next read: one entry, and when to read again.
struct SnapshotTimeline {
    QList<SnapshotEntry> entries;
    QDateTime reloadAfter;
};

// The widgets' one source of data: the snapshot file as the application last wrote it, read
// afresh on every call and never cached. Anything that keeps the file from being used (no
// container, no file, an unreadable or undecodable one) reads as the empty snapshot, silently.
namespace SnapshotProvider {
inline constexpr std::chrono::minutes reloadInterval { 15 };

// The file's snapshot, or the empty one.
[[nodiscard]] WidgetSnapshot read(const QString &path);
// The sample, dated now, without reading anything.
[[nodiscard]] SnapshotEntry placeholder(const Calendar &calendar);
// The sample in a preview, otherwise the file's snapshot; dated after the read.
[[nodiscard]] SnapshotEntry snapshot(bool isPreview, const QString &path, const Calendar &calendar);
// The file's snapshot (also in previews), dated before the read, to be read again 15 minutes
// after it.
[[nodiscard]] SnapshotTimeline timeline(const QString &path);
} // namespace SnapshotProvider
