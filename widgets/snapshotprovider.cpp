/*
 * Reads the snapshot file or builds the sample, and stamps the result with the clock. Both
 * snapshot() and timeline() take file data through read(), so a failed read reaches them as an
 * ordinary, empty snapshot.
 */
#include "widgets/snapshotprovider.h"

#include "platform/clock.h"
#include "widgets/snapshotsamples.h"

#include <QFile>

WidgetSnapshot SnapshotProvider::read(const QString &path)
{
    if (path.isEmpty())
        return SnapshotSamples::empty();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SnapshotSamples::empty();
    return WidgetSnapshot::fromJson(file.readAll()).value_or(SnapshotSamples::empty());
}

SnapshotEntry SnapshotProvider::placeholder(const Calendar &calendar)
{
    const QDateTime now = Clock::now();
    return { now, SnapshotSamples::sample(now, calendar) };
}

SnapshotEntry SnapshotProvider::snapshot(bool isPreview, const QString &path, const Calendar &calendar)
{
    WidgetSnapshot snapshot = isPreview ? SnapshotSamples::sample(Clock::now(), calendar) : read(path);
    return { Clock::now(), std::move(snapshot) };
}

SnapshotTimeline SnapshotProvider::timeline(const QString &path)
{
    const QDateTime entryDate = Clock::now();
    WidgetSnapshot snapshot = read(path);
    // The clock is read again so that the interval runs from the end of the read: one begun at
    // 10:00:00 and finished at 10:00:02 is due again at 10:15:02.
    const QDateTime reloadAfter = Clock::now().addDuration(reloadInterval);
    return { { SnapshotEntry { entryDate, std::move(snapshot) } }, reloadAfter };
}
