#include "syncengine.h"

#include "changelogentry.h"
#include "clock.h"
#include "localaccount.h"
#include "log.h"
#include "modelcontainer.h"
#include "modelcontext.h"
#include "serviceslot.h"
#include "settingsstore.h"
#include "uuidtext.h"

namespace {
constinit ServiceSlot<SyncEngine> installedEngine("SyncEngine::shared");

// A failed save keeps the entry pending in the context; the next save writes it.
void saveOutbox(ModelContext &context)
{
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcSync, "outbox save failed: %s", qUtf8Printable(saved.error()));
}

void logRecorded(const QString &kind, const QUuid &entityID, const QString &operation)
{
    qCInfo(lcSync, "recorded %s %s %s", qUtf8Printable(operation), qUtf8Printable(kind),
           qUtf8Printable(UuidText::format(entityID)));
}
} // namespace

SyncEngine::SyncEngine(LocalAccount &localAccount, QObject *parent)
    : QObject(parent)
    , m_localAccount(localAccount)
{
    m_syncTimer.setSingleShot(true);
    m_syncTimer.setInterval(defaultSyncDelay);
    connect(&m_syncTimer, &QTimer::timeout, this, &SyncEngine::syncPassDue);
}

SyncEngine &SyncEngine::shared()
{
    return installedEngine.get();
}

SyncEngine *SyncEngine::setShared(SyncEngine *engine)
{
    return installedEngine.install(engine);
}

void SyncEngine::configure(ModelContainer &container)
{
    m_container = &container;
    m_changeSetRecorder = std::make_unique<ChangeSetRecorder>(container.mainContext(), *this);
    updateStatus();
    refreshPendingCount();
}

void SyncEngine::recordChange(const QString &kind, const QUuid &entityID, const QString &operation,
                              const std::optional<QByteArray> &payload)
{
    if (!payload) {
        recordChanges({ { kind, entityID, operation } });
        return;
    }
    if (!isRecording())
        return;
    ModelContext &context = m_container->mainContext();
    context.insert(new ChangeLogEntry(kind, entityID, operation, payload));
    logRecorded(kind, entityID, operation);
    outboxChanged(context);
}

void SyncEngine::recordChanges(const QList<SyncChangeRecorder::Change> &changes)
{
    if (changes.isEmpty() || !isRecording())
        return;
    ModelContext &context = m_container->mainContext();
    const auto keyOf = [](const QString &kind, const QUuid &id, const QString &operation) {
        return kind + u'|' + UuidText::format(id) + u'|' + operation;
    };
    // A change without payload joins an identical one that still waits; that entry now stands for
    // the newer edit too.
    QHash<QString, ChangeLogEntry *> waiting;
    for (ChangeLogEntry *entry : context.fetch<ChangeLogEntry>().valueOr({})) {
        if (!entry->synced())
            waiting.insert(keyOf(entry->entityKind(), entry->entityID(), entry->operation()), entry);
    }
    const QDateTime now = Clock::now();
    for (const SyncChangeRecorder::Change &change : changes) {
        const QString key = keyOf(change.kind, change.entityID, change.operation);
        if (ChangeLogEntry *entry = waiting.value(key)) {
            entry->setTimestamp(now);
            continue;
        }
        waiting.insert(
            key, context.insert(new ChangeLogEntry(change.kind, change.entityID, change.operation, std::nullopt)));
        logRecorded(change.kind, change.entityID, change.operation);
    }
    outboxChanged(context);
}

bool SyncEngine::isRecording() const
{
    const bool enabled = SettingsStore::shared().syncEnabled();
    if (!enabled || !m_container)
        qCInfo(lcSync, "recordChange skipped: enabled=%d container=%d", int(enabled), int(bool(m_container)));
    return enabled && m_container;
}

void SyncEngine::outboxChanged(ModelContext &context)
{
    saveOutbox(context);
    refreshPendingCount();
    requestSync();
}

void SyncEngine::setSession(const std::optional<SyncSession> &session)
{
    m_session = session;
    if (session)
        m_localAccount.setID(session->accountID);
    Q_EMIT sessionChanged();
    updateStatus();
    if (session)
        requestSync();
}

void SyncEngine::updateStatus()
{
    if (!SettingsStore::shared().syncEnabled() || !m_session) {
        setStatus(SyncStatus::disabled());
        return;
    }
    const SyncStatus::Kind kind = m_status.kind();
    if (kind != SyncStatus::Kind::Syncing && kind != SyncStatus::Kind::Error)
        setStatus(SyncStatus::idle());
}

void SyncEngine::requestSync()
{
    m_syncTimer.start();
}

void SyncEngine::refreshPendingCount()
{
    QMetaObject::invokeMethod(this, &SyncEngine::recountPending, Qt::QueuedConnection);
}

void SyncEngine::setSyncDelay(std::chrono::milliseconds delay)
{
    m_syncTimer.setInterval(delay);
}

void SyncEngine::setStatus(const SyncStatus &status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void SyncEngine::recountPending()
{
    qsizetype count = 0;
    if (m_container) {
        FetchDescriptor<ChangeLogEntry> waiting;
        waiting.predicate = [](const ChangeLogEntry &e) { return !e.synced(); };
        count = m_container->mainContext().fetchCount(waiting).valueOr(0);
    }
    if (count == m_pendingCount)
        return;
    m_pendingCount = count;
    Q_EMIT pendingCountChanged();
}
