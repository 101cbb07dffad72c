#include "core/services/sync/syncengine.h"

#include "core/models/changelogentry.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/signedinuser.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrecordhistory.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/store/saveorkeeppending.h"
#include "platform/userdefaults.h"
#include "platform/uuidtext.h"

#include <algorithm>
#include <utility>

namespace {
// The newest of the record's rows with the operation that still waits.
ChangeLogEntry *lastWaiting(const QList<ChangeLogEntry *> &rows, const QString &operation)
{
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (!(*row)->synced() && (*row)->operation() == operation)
            return *row;
    }
    return nullptr;
}

// An edit made now comes after every edit of its fields this device holds, its own or applied,
// whatever the clocks say, and a delete made now after every edit of the record: it takes what
// the user saw. A change dated by one made before keeps its time.
SyncFieldClock editOf(const SyncChangeRecorder::Change &change, const QList<ChangeLogEntry *> &rows,
                      const QDateTime &at, bool madeNow)
{
    if (!madeNow)
        return change.fields ? SyncFieldClock::fieldsAt(*change.fields, at) : SyncFieldClock::wholeAt(at);
    const SyncRecordHistory history = SyncRecordHistory::of(rows);
    SyncFieldClock seen = history.clock;
    seen.merge(history.waiting);
    const bool isDelete = change.operation != SyncOperation::upsert;
    return SyncFieldClock::editAfter(seen, isDelete ? std::nullopt : change.fields, at);
}

void logRecorded(const QString &kind, const QUuid &entityID, const QString &operation)
{
    qCInfo(lcSync, "recorded %s %s %s", qUtf8Printable(operation), qUtf8Printable(kind),
           qUtf8Printable(UuidText::format(entityID)));
}
} // namespace

SyncEngine::SyncEngine(LocalAccount &localAccount, const SettingsStore &settings, UserDefaults &defaults,
                       TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_localAccount(localAccount)
    , m_settings(settings)
    , m_defaults(defaults)
    , m_partnerState(noPartner)
    , m_syncTimer(timers.createTimer())
{
    m_syncTimer->setSingleShot(true);
    m_syncTimer->setInterval(defaultSyncDelay);
    connect(m_syncTimer.get(), &Timer::timeout, this, &SyncEngine::syncPassDue);
    connect(m_syncTimer.get(), &Timer::timeout, this, &SyncEngine::startDuePass);
}

SyncEngine::~SyncEngine()
{
    if (!m_backend)
        return;
    m_backend->stopRealtime();
    // A request still under way ends as its back end goes, and the pass or refresh waiting for it
    // ends with it, asking for nothing more; the engine is still whole here, so what they touch on
    // the way out is too.
    ++m_generation;
    m_backend.reset();
}

void SyncEngine::configure(ModelContainer &container)
{
    m_container = &container;
    m_changeSetRecorder = std::make_unique<ChangeSetRecorder>(container.mainContext(), *this);
    m_outbox = std::make_unique<SyncOutboxIndex>(container.mainContext());
    rebuildBackend();
    refreshPendingCount();
    restoreSession();
}

void SyncEngine::setBackendFactory(BackendFactory factory)
{
    m_backendFactory = std::move(factory);
}

void SyncEngine::rebuildBackend()
{
    setBackend(m_backendFactory ? m_backendFactory() : nullptr);
}

void SyncEngine::setBackend(std::unique_ptr<SyncBackend> backend)
{
    if (m_backend)
        m_backend->stopRealtime();
    m_backend = std::move(backend);
    m_cutPassesInARow = 0;
    updateStatus();
}

QCoro::Task<> SyncEngine::restoreSession()
{
    if (!m_settings.syncEnabled() || !m_backend) {
        qCInfo(lcSync, "restore skipped: enabled=%d backend=%d", int(m_settings.syncEnabled()), int(bool(m_backend)));
        co_return;
    }
    QPointer<SyncEngine> self(this);
    QPointer<SyncBackend> backend = m_backend.get();
    // Asking the server may take until its time-out; meanwhile the start must not look signed out.
    const std::optional<SyncSession> stored = co_await backend->storedSession();
    if (!self || !backend)
        co_return;
    const bool checking = stored && !m_session;
    if (checking)
        showStoredSession(*stored);
    const SessionRestore restored = co_await backend->restoreSession();
    if (!self)
        co_return;
    // A sign-in, sign-out or another back end while the server was asked has the last word.
    if (checking && m_checkedSession != stored)
        co_return;
    if (!restored.session) {
        qCInfo(lcSync, "session restore returned nil");
        if (checking)
            setSession(std::nullopt);
        co_return;
    }
    // The back end's session is the one sync uses: the own account row names it, whoever was
    // signed in when the row was written.
    if (m_container)
        SignedInUser::follow(*restored.session, m_container->mainContext());
    setSession(restored.session);
    if (!restored.outage) {
        qCInfo(lcSync, "session restored");
        co_return;
    }
    qCInfo(lcSync, "session kept while the server can't be reached: %s",
           qUtf8Printable(restored.outage->localizedDescription()));
    m_sessionConfirmed = false;
    showOutage();
}

void SyncEngine::showStoredSession(const SyncSession &session)
{
    qCInfo(lcSync, "checking the stored session");
    if (m_container)
        SignedInUser::follow(session, m_container->mainContext());
    m_session = session;
    m_checkedSession = session;
    m_sessionConfirmed = false;
    m_localAccount.setID(session.accountID);
    loadCursor(session);
    Q_EMIT sessionChanged();
    updateStatus();
}

void SyncEngine::showOutage()
{
    updateStatus();
    if (m_status.kind() != SyncStatus::Kind::Disabled && m_status.kind() != SyncStatus::Kind::Offline)
        setStatus(SyncStatus::error(tr("Couldn't reach the sync server \u2014 retrying")));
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
    context.insert(new ChangeLogEntry(kind, entityID, operation, payload))->setTimestamp(editTimeNow());
    logRecorded(kind, entityID, operation);
    outboxChanged(context);
}

void SyncEngine::recordChanges(const QList<SyncChangeRecorder::Change> &changes, const std::optional<QDateTime> &madeAt)
{
    if (changes.isEmpty() || !isRecording())
        return;
    ModelContext &context = m_container->mainContext();
    const QDateTime at = madeAt.value_or(editTimeNow());
    for (const SyncChangeRecorder::Change &change : changes) {
        // A change without payload joins an identical one that still waits; that entry now stands
        // for the newer edit too, each field with the time of its own edit.
        const QList<ChangeLogEntry *> rows = m_outbox->rowsOf(change.kind, change.entityID);
        const SyncFieldClock edited = editOf(change, rows, at, !madeAt);
        if (ChangeLogEntry *entry = lastWaiting(rows, change.operation)) {
            SyncFieldClock clock = SyncFieldClock::ofRow(*entry);
            clock.merge(edited);
            entry->setFieldTimes(clock.toStored());
            // Dated by the newest edit it stands for, which an entry that only sent the record
            // again was not: a link dropped to break a loop is dated by the link that won.
            if (const std::optional<qint64> newest = clock.newest(); newest && !edited.isEmpty())
                entry->setTimestamp(QDateTime::fromMSecsSinceEpoch(*newest, Qt::UTC));
            continue;
        }
        auto *entry = context.insert(new ChangeLogEntry(change.kind, change.entityID, change.operation, std::nullopt));
        entry->setTimestamp(QDateTime::fromMSecsSinceEpoch(edited.newest().value_or(at.toMSecsSinceEpoch()), Qt::UTC));
        entry->setRemovedByUser(change.operation == SyncOperation::remove);
        if (change.fields)
            entry->setFieldTimes(edited.toStored());
        logRecorded(change.kind, change.entityID, change.operation);
    }
    outboxChanged(context);
}

QDateTime SyncEngine::editTimeNow() const
{
    const QDateTime now = Clock::now();
    return m_pullCursor ? std::min(now, SyncFieldClock::latestEditAt(*m_pullCursor)) : now;
}

bool SyncEngine::isRecording() const
{
    const bool enabled = m_settings.syncEnabled();
    if (!enabled || !m_container)
        qCDebug(lcSync, "recordChange skipped: enabled=%d container=%d", int(enabled), int(bool(m_container)));
    return enabled && m_container;
}

void SyncEngine::outboxChanged(ModelContext &context)
{
    saveOrKeepPending(context);
    refreshPendingCount();
    requestSync();
}

void SyncEngine::setSession(const std::optional<SyncSession> &session)
{
    m_session = session;
    m_sessionConfirmed = true;
    // The check showed as syncing; from here the session's own passes show what they do.
    if (std::exchange(m_checkedSession, std::nullopt) && m_status.kind() == SyncStatus::Kind::Syncing)
        setStatus(SyncStatus::idle());
    Q_EMIT sessionChanged();
    setPartners({}, false);
    if (!session) {
        updateStatus();
        if (m_backend)
            m_backend->stopRealtime();
        m_lastPartnerRefresh.reset();
        return;
    }
    m_localAccount.setID(session->accountID);
    loadCursor(*session);
    m_cutPassesInARow = 0;
    updateStatus();
    if (m_backend) {
        QPointer<SyncEngine> self(this);
        m_backend->startRealtime(*session, [self] {
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self)
                        self->requestRemoteSync();
                },
                Qt::QueuedConnection);
        });
    }
    requestSync();
    // The links follow once the first pass has applied its pull.
    fetchPartners(true);
}

void SyncEngine::setNetworkReachable(bool reachable)
{
    const bool wasOnline = m_isOnline;
    if (m_isOnline != reachable) {
        m_isOnline = reachable;
        Q_EMIT isOnlineChanged();
    }
    updateStatus();
    if (!wasOnline && reachable)
        requestSync();
}

void SyncEngine::updateStatus()
{
    if (!m_settings.syncEnabled() || !m_backend || !m_backend->isConfigured() || !m_session) {
        setStatus(SyncStatus::disabled());
        return;
    }
    if (!m_isOnline) {
        setStatus(SyncStatus::offline());
        return;
    }
    if (stoppedByEndlessPulls()) {
        setStatus(endlessPullsError());
        return;
    }
    if (m_checkedSession) {
        setStatus(SyncStatus::syncing());
        return;
    }
    const SyncStatus::Kind kind = m_status.kind();
    if (kind != SyncStatus::Kind::Syncing && kind != SyncStatus::Kind::Error)
        setStatus(SyncStatus::idle());
}

SyncStatus SyncEngine::endlessPullsError()
{
    return SyncStatus::error(
        tr("The sync server keeps sending changes without end, so sync has stopped. Sync Now tries again."));
}

bool SyncEngine::takesRequests() const
{
    return m_settings.syncEnabled() && m_session && !m_checkedSession && m_isOnline && !stoppedByEndlessPulls();
}

void SyncEngine::requestSync()
{
    if (!takesRequests())
        return;
    // A pass already running sees the new generation at its next wait and ends quietly.
    ++m_generation;
    m_syncTimer->start();
}

void SyncEngine::requestRemoteSync()
{
    if (takesRequests() && !m_syncTimer->isActive())
        m_syncTimer->start();
}

void SyncEngine::startDuePass()
{
    // A pass still running when the next one is due ends quietly at its next wait.
    ++m_generation;
    syncNow();
}

void SyncEngine::refreshPendingCount()
{
    QMetaObject::invokeMethod(this, &SyncEngine::recountPending, Qt::QueuedConnection);
}

void SyncEngine::setSyncDelay(std::chrono::milliseconds delay)
{
    m_syncTimer->setInterval(delay);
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
