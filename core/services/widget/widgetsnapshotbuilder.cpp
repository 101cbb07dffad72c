/*
 * Rebuilds the widgets' snapshot from the store when one of two single-shot timers ends or when
 * asked directly. Requests restart the debounce timer, while the midnight timer runs in steps
 * towards a stored moment. Both lead to refreshNow(), which builds, writes, arms the next midnight
 * and then signals. Until start() has supplied the container, a refresh does nothing.
 */
#include "core/services/widget/widgetsnapshotbuilder.h"

#include "core/models/activityevent.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/widget/widgetbridge.h"
#include "core/services/widget/widgetsnapshotcontent.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

WidgetSnapshotBuilder::WidgetSnapshotBuilder(const SettingsStore &settings, TimerSource &timers,
                                             std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_debounce(timers.createTimer())
    // A coarse timer may be off by minutes over a day's wait.
    , m_midnight(timers.createTimer(Qt::PreciseTimer))
{
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(delay);
    connect(m_debounce.get(), &Timer::timeout, this, &WidgetSnapshotBuilder::refreshNow);
    m_midnight->setSingleShot(true);
    connect(m_midnight.get(), &Timer::timeout, this, &WidgetSnapshotBuilder::onMidnightTimer);
}

void WidgetSnapshotBuilder::setAccentSource(AccentSource source)
{
    m_accentSource = std::move(source);
}

void WidgetSnapshotBuilder::start(ModelContainer &container)
{
    m_container = &container;
    // Without this a second start() would leave the former container's watch connected, and its
    // edits would go on asking for refreshes.
    disconnect(m_activityWatch);
    m_activityWatch =
        connect(&container.mainContext(), &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
            if (!changes.inserted(ActivityEvent::staticEntityType()).isEmpty())
                requestRefresh();
        });
    refreshNow();
}

void WidgetSnapshotBuilder::requestRefresh()
{
    m_debounce->start();
}

void WidgetSnapshotBuilder::refreshNow()
{
    // Also the case once the container is destroyed, since the QPointer then turns null.
    if (!m_container)
        return;
    const WidgetSnapshotContent::Settings settings { m_accentSource ? m_accentSource()
                                                                    : QString::fromLatin1(fallbackAccentHex),
                                                     int(m_settings.firstWeekday()) };
    WidgetBridge::write(WidgetSnapshotContent::build(m_container->mainContext(), settings));
    armMidnightRebuild();
    Q_EMIT rebuilt();
}

void WidgetSnapshotBuilder::refreshIfRequested()
{
    if (!m_debounce->isActive())
        return;
    // Otherwise the pending wait would still end and build the snapshot a second time.
    m_debounce->stop();
    refreshNow();
}

// The next day by the calendar, not 86,400 seconds on, so a clock change doesn't shift it.
void WidgetSnapshotBuilder::armMidnightRebuild()
{
    const Calendar calendar = Calendar::current();
    // A rebuild at 23:10 sets this to 00:00:05 of the following day.
    m_midnightAt = calendar.startOfDay(calendar.dateOf(Clock::now()).addDays(1)).addMSecs(afterMidnight.count());
    waitForMidnight();
}

// Timers stand still while the computer sleeps, so the wait is taken in short steps, each
// checked against the wall clock.
void WidgetSnapshotBuilder::waitForMidnight()
{
    const qint64 remaining = Clock::now().msecsTo(m_midnightAt);
    // With three hours left the step is ten minutes, with four minutes left it is four. The lower
    // bound covers a moment already past, which would give a negative wait.
    m_midnight->start(std::chrono::milliseconds(std::clamp<qint64>(remaining, 0, midnightCheckInterval.count())));
}

void WidgetSnapshotBuilder::onMidnightTimer()
{
    // A step that ends early only starts the next one; one that ends late, as after sleep,
    // rebuilds at once.
    if (Clock::now() >= m_midnightAt)
        refreshNow();
    else
        waitForMidnight();
}
