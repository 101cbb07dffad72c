/*
 * Reads the snapshot file into one entry and announces it. The file watcher and a one-shot timer
 * both lead to reload, which sets the timer again, so the cycle keeps itself going.
 */
#include "widgets/widgettimeline.h"

#include "platform/clock.h"
#include "platform/timer.h"

#include <algorithm>

WidgetTimeline::WidgetTimeline(const QString &path, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_watcher(path)
    // Counts the time asleep too, so a computer that wakes after the reload time reads at once.
    , m_reloadTimer(timers.createTimer(Qt::CoarseTimer, TimerClock::Elapsed))
{
    m_reloadTimer->setSingleShot(true);
    connect(m_reloadTimer.get(), &Timer::timeout, this, &WidgetTimeline::reload);
    connect(&m_watcher, &SnapshotWatcher::changed, this, &WidgetTimeline::reload);
    reload();
}

WidgetTimeline::~WidgetTimeline() = default;

void WidgetTimeline::reload()
{
    SnapshotTimeline timeline = SnapshotProvider::timeline(m_path);
    // Relies on the timeline having at least one entry.
    m_entry = std::move(timeline.entries.first());
    m_reloadAfter = timeline.reloadAfter;
    // A reload time already past gives zero, so the timer is due at once.
    m_reloadTimer->start(std::chrono::milliseconds(std::max<qint64>(0, Clock::now().msecsTo(m_reloadAfter))));
    Q_EMIT entryChanged();
}
