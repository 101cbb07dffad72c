#pragma once

#include "core/services/sync/changesetrecorder.h"
#include "core/services/sync/partnerconnection.h"
#include "core/services/sync/syncbackend.h"
#include "core/services/sync/syncchangerecorder.h"
#include "core/services/sync/syncresult.h"
#include "core/services/sync/syncsession.h"
#include "core/services/sync/syncstatus.h"
#include "platform/timer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ChangeLogEntry;
class LocalAccount;
class ModelContainer;
class ModelContext;
class SettingsStore;
class SyncOutboxIndex;
class UserDefaults;

// The application's way to cloud sync: it keeps the outbox of local changes, the signed-in
// session and the state the views show, and collapses every request for a sync into one pass
// shortly after the last request.
class SyncEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(SyncStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(std::optional<QDateTime> lastSyncAt READ lastSyncAt NOTIFY lastSyncAtChanged)
    Q_PROPERTY(qsizetype pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(QString partnerState READ partnerState NOTIFY partnerChanged)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)

public:
    static constexpr std::chrono::milliseconds defaultSyncDelay { 1500 };
    // Passes in a row whose pull stopped at its bound before the engine stops syncing: a server
    // that never runs out of rows would have it pull without end. Only Sync Now, another session
    // or another back end asks it again.
    static constexpr int cutPassesBeforeStopping = 3;

    static constexpr std::chrono::seconds partnerRefreshInterval { 30 };
    static inline const QString noPartner = QStringLiteral("none");
    using BackendFactory = std::function<std::unique_ptr<SyncBackend>()>;

    // Each session that is set names the local account; the settings say whether sync is on and
    // by which method. Cursors, markers and the installation id live in the given user defaults
    // (their own for each of several installations in one process). The wait before a pass runs
    // on the given timers.
    SyncEngine(LocalAccount &localAccount, const SettingsStore &settings, UserDefaults &defaults, TimerSource &timers,
               QObject *parent = nullptr);
    ~SyncEngine() override;

    // Given by the launch sequence once the store is open; changes are only recorded from then on,
    // every edit of the main context among them.
    void configure(ModelContainer &container);
    // Makes the back end that configure() takes; without one the engine has no back end.
    void setBackendFactory(BackendFactory factory);
    // Replaces the back end, after a change of sync method, and derives the status again.
    void setBackend(std::unique_ptr<SyncBackend> backend);
    [[nodiscard]] SyncBackend *backend() const { return m_backend.get(); }
    // Replaces the back end with a new one from the factory, after the settings that choose it
    // changed.
    void rebuildBackend();
    // What queues the main context's edits; a pull applies its changes inside its PullScope.
    [[nodiscard]] ChangeSetRecorder *changeSetRecorder() const { return m_changeSetRecorder.get(); }

    // Appends the changes to the outbox with one save, so deleting a list of thousands of tasks
    // stays one write, and asks for a sync. While sync is off or before the store is given it only
    // logs. A change joins an identical one that still waits. They were made now unless told when.
    // The change recorder calls this.
    void recordChanges(const QList<SyncChangeRecorder::Change> &changes,
                       const std::optional<QDateTime> &madeAt = std::nullopt);

    // Also makes the session's account the local one, loads its cursor and starts its feed.
    void setSession(const std::optional<SyncSession> &session);
    [[nodiscard]] std::optional<SyncSession> session() const { return m_session; }
    // Adopts the session the back end kept, if any. The account it keeps on this computer shows at
    // once, syncing, while the server checks it. One the server couldn't confirm stays signed
    // in, showing the outage, and each pass asks the server again until it answers: it signs out
    // only once the server refuses the session.
    QCoro::Task<> restoreSession();

    [[nodiscard]] SyncStatus status() const { return m_status; }
    [[nodiscard]] std::optional<QDateTime> lastSyncAt() const { return m_lastSyncAt; }
    [[nodiscard]] qsizetype pendingCount() const { return m_pendingCount; }
    [[nodiscard]] bool isOnline() const { return m_isOnline; }
    [[nodiscard]] QString partnerState() const { return m_partnerState; }
    [[nodiscard]] std::optional<SyncSession> partnerProfile() const { return m_partnerProfile; }
    [[nodiscard]] QList<PartnerConnection> partnerConnections() const { return m_partnerConnections; }
    // Whether the server has listed the session's partners yet; until then an empty list says nothing.
    [[nodiscard]] bool partnersKnown() const { return m_partnersKnown; }
    // The pull cursor: the newest pulled change's place in the back end's order.
    [[nodiscard]] std::optional<QDateTime> pullCursor() const { return m_pullCursor; }
    [[nodiscard]] std::optional<QString> pullCursorID() const { return m_pullCursorID; }

    // The network path changed; a path that comes back asks for a sync.
    void setNetworkReachable(bool reachable);

    // One pass: push the outbox, pull and apply what others changed, advance the cursor. It never
    // fails; its outcome shows in the status. A newer request ends it quietly at its next wait.
    QCoro::Task<> syncNow();
    // Queues every local record for upload once per account and sync method.
    void enqueueFullReupload();
    void clearBackfillMarkers();

    // Mirrors the back end's partner pairs, unforced at most every 30 s, in the stored links too.
    QCoro::Task<> refreshPartnerState(bool force);
    QCoro::Task<SyncResult<void>> disconnect(PartnerConnection connection);
    QCoro::Task<SyncResult<void>> respond(PartnerConnection connection, bool accept);
    // Deletes the account on the server, signs out and drops the local partner rows.
    QCoro::Task<SyncResult<void>> deleteAccount();

    // Re-derives the status from the sync preference and the session.
    void updateStatus();
    // Asks for a sync pass; a burst of requests ends in one pass after the delay.
    void requestSync();
    // Recounts the waiting outbox entries on a later turn of the event loop.
    void refreshPendingCount();

    void setSyncDelay(std::chrono::milliseconds delay);

Q_SIGNALS:
    void statusChanged();
    void lastSyncAtChanged();
    void pendingCountChanged();
    void sessionChanged();
    void partnerChanged();
    void isOnlineChanged();
    // The delay after the last request has passed: time for a sync pass.
    void syncPassDue();
    // A pull changed the store: what shows its records may want to look again.
    void pulledChangesApplied();
    // The tasks a pull inserted, changed or deleted, after pulledChangesApplied().
    void tasksPulled(const QList<QUuid> &taskIDs);

private:
    // Appends one change with the payload it carries; the engine's tests write their entries here,
    // everything else goes through the change recorder and recordChanges().
    friend class SyncEngineTest;
    void recordChange(const QString &kind, const QUuid &entityID, const QString &operation,
                      const std::optional<QByteArray> &payload);

    [[nodiscard]] UserDefaults &defaults() const { return m_defaults; }
    // When an edit made now is dated: the device's clock, but no later than the server's bound on
    // it from the newest server time this device has seen, which every receiver reads alike.
    [[nodiscard]] QDateTime editTimeNow() const;
    // Whether changes reach the outbox now: sync is on and the store is given.
    [[nodiscard]] bool isRecording() const;
    void outboxChanged(ModelContext &context);
    void setStatus(const SyncStatus &status);
    void recountPending();
    void loadCursor(const SyncSession &session);
    void setPartners(const QList<PartnerConnection> &connections, bool known);
    // Asks the server for the partners, at most every partnerRefreshInterval unless forced.
    QCoro::Task<> fetchPartners(bool force);
    // Makes the stored links follow the partners the server lists, and lets go of what a partner
    // whose pairing ended shared. A pass does it once it has applied its pull: what it records
    // goes in the next pass.
    void followPartners();
    // Shows the stored account while the server is asked about it; no pass starts meanwhile.
    void showStoredSession(const SyncSession &session);
    // Shows that the server can't be reached, unless the network is known to be down.
    void showOutage();
    // Asks the server about a session it hasn't confirmed yet; false when the pass can't go on.
    QCoro::Task<bool> confirmSession(quint64 pass, SyncSession session, QPointer<SyncBackend> backend);
    void startDuePass();
    // Whether a sync request counts: sync is on, someone is signed in, the network is up and the
    // server has not kept sending more than the passes in a row take.
    [[nodiscard]] bool takesRequests() const;
    [[nodiscard]] bool stoppedByEndlessPulls() const { return m_cutPassesInARow >= cutPassesBeforeStopping; }
    [[nodiscard]] static SyncStatus endlessPullsError();
    // Asks for a pass because the server has changes. The first request sets when the pass
    // starts and later ones do not move it, so a flood of them cannot put the pass off; nor do
    // they end a pass that is running, which the due pass replaces.
    void requestRemoteSync();
    // What the pass sends for the entries it fetched; entries without a payload are left out, and
    // so are those larger than the servers keep, named by what the user knows them by.
    struct Batch {
        QList<RemoteChange> changes;
        QList<ChangeLogEntry *> sent;
        qsizetype unbuildable = 0;
        QStringList tooLarge;
    };
    [[nodiscard]] Batch buildBatch(ModelContext &context, const QList<ChangeLogEntry *> &entries,
                                   const SyncSession &session) const;
    // What the pass tells of the records it left unsent, none when it sent them all.
    [[nodiscard]] static std::optional<SyncStatus> unsentError(const Batch &batch);
    // What the pass tells of the changes from the cloud it stepped over, each too large to take.
    [[nodiscard]] static SyncStatus skippedError(ModelContext &context, const QList<RemoteChange> &skipped);
    // Shows the pass's failure unless a pass started after it has got through since.
    void passFailed(quint64 pass, const SyncSession &session, const SyncBackendError &error);
    // Applies a pull and moves the cursor past it once the applied changes are saved; gives how
    // many names and notes were cut to their bounds, none when the changes couldn't be saved.
    [[nodiscard]] std::optional<int> applyPulled(ModelContext &context, const QList<RemoteChange> &pulled,
                                                 const SyncSession &session);
    // Moves the cursor to a pulled change, unless it stands later already.
    void advanceCursor(const RemoteChange &newest, const SyncSession &session);
    struct PartnerReading {
        int textsCut = 0;
        QList<RemoteChange> skipped;
        // Rows of a partner wait beyond what one pull takes.
        bool cut = false;
    };
    // Reads what each current partner this device has not read from the start wrote, as far as
    // one pull of each takes, and keeps where it stands; a pull from the start (wholePull) reads
    // them with the rest. None when the pass ends here, its failure shown.
    QCoro::Task<std::optional<PartnerReading>> readNewPartners(quint64 pass, SyncSession session,
                                                               QPointer<SyncBackend> backend, bool wholePull);
    // Queues again each of the user's records that holds a partner's edit, for a new partner.
    void sendAgainWhatPartnersEdited(const ModelContext &context);

    LocalAccount &m_localAccount;
    const SettingsStore &m_settings;
    UserDefaults &m_defaults;
    QPointer<ModelContainer> m_container;
    std::unique_ptr<ChangeSetRecorder> m_changeSetRecorder;
    // The main context's outbox by record, kept from one recorded change or pull to the next.
    std::unique_ptr<SyncOutboxIndex> m_outbox;
    std::unique_ptr<SyncBackend> m_backend;
    BackendFactory m_backendFactory;
    std::optional<SyncSession> m_session;
    bool m_sessionConfirmed = false;
    // The stored session shown while the restore at start checks it; any session set ends it.
    std::optional<SyncSession> m_checkedSession;
    SyncStatus m_status = SyncStatus::disabled();
    std::optional<QDateTime> m_lastSyncAt;
    std::optional<QDateTime> m_pullCursor;
    std::optional<QString> m_pullCursorID;
    // When a pull last reached the server's end, by this device's clock: what it sent since, later
    // pulls may bring changes from before. Kept from one session to the next; none before the first.
    std::optional<QDateTime> m_caughtUpAt;
    qsizetype m_pendingCount = 0;
    bool m_isOnline = true;
    QString m_partnerState;
    std::optional<SyncSession> m_partnerProfile;
    QList<PartnerConnection> m_partnerConnections;
    bool m_partnersKnown = false;
    std::optional<QDateTime> m_lastPartnerRefresh;
    // Each request that schedules a pass moves it on; a pass that sees it moved ends quietly.
    quint64 m_generation = 0;
    int m_cutPassesInARow = 0;
    // Passes are numbered as they start; the newest one that got through ends an error.
    quint64 m_passesStarted = 0;
    quint64 m_lastSucceededPass = 0;
    std::unique_ptr<Timer> m_syncTimer;
};
