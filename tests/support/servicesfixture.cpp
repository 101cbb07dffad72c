/*
 * Wires the services of a test together and gives it helpers for dates, tasks and the outbox. The
 * engine gets its back end from a factory that builds a demo cloud in a temporary folder, and
 * changes it pulls ask the widgets for a refresh. Queued work runs only when the event loop turns,
 * which settle() does by hand, also before the fixture's members are destroyed.
 */
#include "tests/support/servicesfixture.h"

#include "core/models/changelogentry.h"
#include "core/models/taskitem.h"
#include "core/services/sync/democloudbackend.h"
#include "core/services/sync/quorvalecloud.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <ostream>

void SyncChangeRecorder::PrintTo(const Change &change, std::ostream *os)
{
    *os << change.kind.toStdString() << ' ' << UuidText::format(change.entityID).toStdString() << ' '
        << change.operation.toStdString();
}

ServicesFixture::ServicesFixture()
{
    // The setting, the factory and the connection are in place before configure() hands the engine
    // its store.
    m_settings.setSyncEnabled(true);
    m_engine.setBackendFactory([this] {
        auto backend = std::make_unique<DemoCloudBackend>(m_cloudFolder.path(), QuorvaleCloud::installID(m_defaults),
                                                          m_demoLaunch, m_timers);
        backend->setLatency(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        return backend;
    });
    QObject::connect(&m_engine, &SyncEngine::pulledChangesApplied, &m_widgets, &WidgetSnapshotBuilder::requestRefresh);
    m_engine.configure(m_store.container());
}

ServicesFixture::~ServicesFixture()
{
    // Work left for later must not reach the next test's services.
    settle();
}

QDateTime ServicesFixture::day(int daysFromToday, int hour, int minute) const
{
    // Today is taken in the calendar's zone, then moved by whole days: with the clock at 11 March
    // 2026, day(1, 9) is 12 March at 09:00 in Berlin.
    const QDate date = m_calendar.calendar().dateOf(m_clock.now()).addDays(daysFromToday);
    return m_calendar.calendar().instant(date, QTime(hour, minute));
}

void ServicesFixture::settle()
{
    // Handling one event may queue another, so one round may not be enough; the fixed count also
    // ends when work keeps queuing more.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

void ServicesFixture::startFromEmptyOutbox()
{
    // Settling comes first, as work still queued could add entries after the outbox was emptied.
    settle();
    for (ChangeLogEntry *entry : context().fetch<ChangeLogEntry>().valueOr({}))
        context().remove(entry);
}

// A failed fetch gives an empty list, the same as an outbox with no entries.
QList<SyncChangeRecorder::Change> ServicesFixture::outbox() const
{
    QList<SyncChangeRecorder::Change> changes;
    for (const ChangeLogEntry *entry : context().fetch<ChangeLogEntry>().valueOr({}))
        changes.append({ entry->entityKind(), entry->entityID(), entry->operation() });
    return changes;
}

TaskBuilder ServicesFixture::task(const QString &title) const
{
    TaskBuilder builder(context());
    builder.titled(title);
    return builder;
}

QList<TaskItem *> ServicesFixture::allTasks() const
{
    return context().fetch<TaskItem>().valueOr({});
}
