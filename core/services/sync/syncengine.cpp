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

FetchDescriptor<ChangeLogEntry> waitingEntries(const QString &kind, const QUuid &entityID, const QString &operation)
{
    return { [=](const ChangeLogEntry &e) {
                return !e.synced() && e.entityKind() == kind && e.entityID() == entityID && e.operation() == operation;
            },
             {},
             {} };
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
    const bool enabled = SettingsStore::shared().syncEnabled();
    if (!enabled || !m_container) {
        qCInfo(lcSync, "recordChange skipped: enabled=%d container=%d", int(enabled), int(bool(m_container)));
        return;
    }
    ModelContext &context = m_container->mainContext();
    if (!payload) {
        const auto waiting = context.fetch(waitingEntries(kind, entityID, operation));
        if (waiting.isOk() && !waiting.value().isEmpty()) {
            // The waiting entry now stands for this newer edit too.
            waiting.value().first()->setTimestamp(Clock::now());
            saveOutbox(context);
            requestSync();
            return;
        }
    }
    context.insert(new ChangeLogEntry(kind, entityID, operation, payload));
    saveOutbox(context);
    qCInfo(lcSync, "recorded %s %s %s", qUtf8Printable(operation), qUtf8Printable(kind),
           qUtf8Printable(UuidText::format(entityID)));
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
