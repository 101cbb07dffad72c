/*
 * Sets up and takes down the surroundings that service tests share. The constructor opens a store
 * in memory and hands the fixture's own members to process-wide accessors; the destructor drains
 * queued work and clears those accessors again. The helpers build and read records in the store's
 * main context.
 */
#include "servicesfixture.h"

#include "taskitem.h"

#include "changelogentry.h"
#include "quorvaleschema.h"
#include "taskqueries.h"
#include "uuidtext.h"

#include <QCoreApplication>
#include <ostream>
#include <stdexcept>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// Change.
void SyncChangeRecorder::PrintTo(const Change &change, std::ostream *os)
{
    *os << change.kind.toStdString() << ' ' << UuidText::format(change.entityID).toStdString() << ' '
        << change.operation.toStdString();
}

ServicesFixture::ServicesFixture()
{
    auto opened = ModelContainer::inMemory(QuorvaleSchema::current());
    if (!opened.isOk())
        throw std::runtime_error("in-memory store: " + opened.error().toStdString());
    m_container = opened.takeValue();
    context().setAutosaveEnabled(false);
    m_settings.setSyncEnabled(true);
    SettingsStore::setShared(&m_settings);
    SyncEngine::setShared(&m_engine);
    m_engine.configure(*m_container);
    NotificationCenter::setCurrent(&m_notifications);
    WidgetSnapshotBuilder::setShared(&m_widgets);
    TaskQueries::setLocalAccountID(std::nullopt);
}

ServicesFixture::~ServicesFixture()
{
    // Work left for later must not reach the next test's services.
    settle();
    // The accessors are cleared in reverse order of installation, while the members they point to
    // still exist.
    TaskQueries::setLocalAccountID(std::nullopt);
    WidgetSnapshotBuilder::setShared(nullptr);
    NotificationCenter::setCurrent(nullptr);
    SyncEngine::setShared(nullptr);
    SettingsStore::setShared(nullptr);
}

QDateTime ServicesFixture::day(int daysFromToday, int hour, int minute) const
{
    // Adds calendar days, not blocks of 24 hours: day(19, 9) is 09:00 on 30 March, although
    // Berlin's clocks change on the 29th.
    const QDate date = m_calendar.calendar().dateOf(m_clock.now()).addDays(daysFromToday);
    return m_calendar.calendar().instant(date, QTime(hour, minute));
}

void ServicesFixture::settle()
{
    // A later round picks up work that an earlier one queued.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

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
