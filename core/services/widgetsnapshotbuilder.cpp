/*
 * Rebuilds the widgets' snapshot after a debounced request, shortly after midnight or at once on
 * start(). Both timers call refreshNow(), which builds from the container's main context, writes
 * the file, sets the next midnight wait and signals. The shared instance has to be installed
 * through setShared() before shared() is used.
 */
#include "widgetsnapshotbuilder.h"

#include "calendar.h"
#include "clock.h"
#include "modelcontainer.h"
#include "serviceslot.h"
#include "settingsstore.h"
#include "widgetbridge.h"
#include "widgetsnapshotcontent.h"

namespace {
// constinit has the slot initialized at compile time, so it is ready before any dynamic
// initialization runs.
constinit ServiceSlot<WidgetSnapshotBuilder> installedBuilder("WidgetSnapshotBuilder::shared");
} // namespace

WidgetSnapshotBuilder::WidgetSnapshotBuilder(std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(delay);
    connect(&m_debounce, &QTimer::timeout, this, &WidgetSnapshotBuilder::refreshNow);
    // A coarse timer may be off by minutes over a day's wait.
    m_midnight.setSingleShot(true);
    m_midnight.setTimerType(Qt::PreciseTimer);
    connect(&m_midnight, &QTimer::timeout, this, &WidgetSnapshotBuilder::refreshNow);
}

WidgetSnapshotBuilder &WidgetSnapshotBuilder::shared()
{
    return installedBuilder.get();
}

WidgetSnapshotBuilder *WidgetSnapshotBuilder::setShared(WidgetSnapshotBuilder *builder)
{
    return installedBuilder.install(builder);
}

void WidgetSnapshotBuilder::setAccentSource(AccentSource source)
{
    m_accentSource = std::move(source);
}

void WidgetSnapshotBuilder::start(ModelContainer &container)
{
    m_container = &container;
    refreshNow();
}

void WidgetSnapshotBuilder::requestRefresh()
{
    // Starting a running QTimer restarts it: with a delay of 2 s, requests at 0, 1 and 2.5 s give
    // one build at 4.5 s.
    m_debounce.start();
}

void WidgetSnapshotBuilder::refreshNow()
{
    // A request that ends before start() is dropped; nothing is lost, as start() rebuilds anyway.
    if (!m_container)
        return;
    const WidgetSnapshotContent::Settings settings { m_accentSource ? m_accentSource()
                                                                    : QString::fromLatin1(fallbackAccentHex),
                                                     int(SettingsStore::shared().firstWeekday()) };
    WidgetBridge::write(WidgetSnapshotContent::build(m_container->mainContext(), settings));
    // Restarts the one midnight timer, so however many rebuilds a day has, a single midnight wait
    // is pending.
    armMidnightRebuild();
    Q_EMIT rebuilt();
}

// The next day by the calendar, not 86,400 seconds on, so a clock change doesn't shift it.
void WidgetSnapshotBuilder::armMidnightRebuild()
{
    const Calendar calendar = Calendar::current();
    // Read once, so the target day and the length of the wait come from the same moment.
    const QDateTime now = Clock::now();
    m_midnightAt = calendar.startOfDay(calendar.dateOf(now).addDays(1)).addMSecs(afterMidnight.count());
    m_midnight.start(std::chrono::milliseconds(now.msecsTo(m_midnightAt)));
}
