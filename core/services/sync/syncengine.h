#pragma once

#include "changesetrecorder.h"
#include "syncchangerecorder.h"
#include "syncsession.h"
#include "syncstatus.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUuid>
#include <chrono>
#include <memory>
#include <optional>

class LocalAccount;
class ModelContainer;
class ModelContext;

// The application's way to cloud sync: it keeps the outbox of local changes, the signed-in
// session and the state the views show, and collapses every request for a sync into one pass
// shortly after the last request.
class SyncEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(SyncStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(std::optional<QDateTime> lastSyncAt READ lastSyncAt NOTIFY lastSyncAtChanged)
    Q_PROPERTY(qsizetype pendingCount READ pendingCount NOTIFY pendingCountChanged)

public:
    static constexpr std::chrono::milliseconds defaultSyncDelay { 1500 };

    // Each session that is set names the local account.
    explicit SyncEngine(LocalAccount &localAccount, QObject *parent = nullptr);

    // The engine the application installed; using it before is a wiring error.
    [[nodiscard]] static SyncEngine &shared();
    // Returns the engine it replaces.
    static SyncEngine *setShared(SyncEngine *engine);

    // Given by the launch sequence once the store is open; changes are only recorded from then on,
    // every edit of the main context among them.
    void configure(ModelContainer &container);
    // What queues the main context's edits; a pull applies its changes inside its PullScope.
    [[nodiscard]] ChangeSetRecorder *changeSetRecorder() const { return m_changeSetRecorder.get(); }

    // Appends a change to the outbox and asks for a sync. While sync is off or before the store
    // is given it only logs. A change without payload joins an identical one that still waits.
    void recordChange(const QString &kind, const QUuid &entityID, const QString &operation,
                      const std::optional<QByteArray> &payload = std::nullopt);
    // The same for many changes without payload, with one pass over the outbox and one save, so
    // deleting a list of thousands of tasks stays one write.
    void recordChanges(const QList<SyncChangeRecorder::Change> &changes);

    // Also makes the session's account the local one.
    void setSession(const std::optional<SyncSession> &session);
    [[nodiscard]] std::optional<SyncSession> session() const { return m_session; }

    [[nodiscard]] SyncStatus status() const { return m_status; }
    [[nodiscard]] std::optional<QDateTime> lastSyncAt() const { return m_lastSyncAt; }
    [[nodiscard]] qsizetype pendingCount() const { return m_pendingCount; }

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
    // The delay after the last request has passed: time for a sync pass.
    void syncPassDue();

private:
    // Whether changes reach the outbox now: sync is on and the store is given.
    [[nodiscard]] bool isRecording() const;
    void outboxChanged(ModelContext &context);
    void setStatus(const SyncStatus &status);
    void recountPending();

    LocalAccount &m_localAccount;
    QPointer<ModelContainer> m_container;
    std::unique_ptr<ChangeSetRecorder> m_changeSetRecorder;
    std::optional<SyncSession> m_session;
    SyncStatus m_status = SyncStatus::disabled();
    std::optional<QDateTime> m_lastSyncAt;
    qsizetype m_pendingCount = 0;
    QTimer m_syncTimer;
};
