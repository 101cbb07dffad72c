#pragma once

#include "core/services/sync/partnerconnection.h"
#include "core/services/sync/remotechange.h"
#include "core/services/sync/sessionrestore.h"
#include "core/services/sync/syncresult.h"
#include "core/services/sync/syncsession.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

// What the sync engine needs of a sync service: accounts, the change exchange, the remote-change
// feed and partner pairs. The engine holds one at a time. Operations a service lacks keep the
// defaults here. Arguments of the asynchronous calls are taken by value, since they outlive the
// caller's frame.
//
// `pull` has two overloads; a back end that overrides one brings the other into scope with
// `using SyncBackend::pull;`.
class SyncBackend : public QObject {
    Q_OBJECT
public:
    using RemoteChangeCallback = std::function<void()>;

    explicit SyncBackend(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // Whether the back end can be used at all.
    [[nodiscard]] virtual bool isConfigured() const = 0;

    virtual QCoro::Task<SyncResult<SyncSession>> signUp(QString email, QString password, QString displayName) = 0;
    virtual QCoro::Task<SyncResult<SyncSession>> signIn(QString email, QString password) = 0;
    virtual QCoro::Task<> signOut() = 0;
    // The stored session as the server confirms it, kept while the server can't be reached, or none.
    virtual QCoro::Task<SessionRestore> restoreSession() = 0;
    // The session that restoreSession() will ask the server about, read from this computer alone;
    // none by default.
    virtual QCoro::Task<std::optional<SyncSession>> storedSession();

    virtual QCoro::Task<SyncResult<void>> push(QList<RemoteChange> changes, SyncSession session) = 0;
    // The stored changes after the date, all of them when it is absent.
    virtual QCoro::Task<SyncResult<QList<RemoteChange>>> pull(std::optional<QDateTime> since, SyncSession session) = 0;
    // The stored changes after the cursor of date and row id. By default the row id is ignored.
    virtual QCoro::Task<SyncResult<QList<RemoteChange>>> pull(std::optional<QDateTime> since,
                                                              std::optional<QString> sinceID, SyncSession session);
    // The stored changes after the cursor that one account wrote: what a partner shared before the
    // pairing, which the session's own cursor is past. By default every change after the cursor,
    // judged as any other.
    virtual QCoro::Task<SyncResult<QList<RemoteChange>>>
    pullWrittenBy(QUuid author, std::optional<QDateTime> since, std::optional<QString> sinceID, SyncSession session);

    // The callback is kept until stopRealtime() and may be called from any thread whenever
    // remote changes wait.
    virtual void startRealtime(const SyncSession &session, RemoteChangeCallback onRemoteChange) = 0;
    virtual void stopRealtime() = 0;

    virtual QCoro::Task<SyncResult<void>> invitePartner(QString email, SyncSession session) = 0;
    // The one partner, for back ends whose accounts have at most one.
    virtual QCoro::Task<SyncResult<PartnerStatus>> partnerStatus(SyncSession session) = 0;
    // By default the partner of partnerStatus(), none when its status is "none" or it has none.
    virtual QCoro::Task<SyncResult<QList<PartnerConnection>>> partnerConnections(SyncSession session);
    virtual QCoro::Task<SyncResult<void>> respondToInvite(bool accept, std::optional<QUuid> pairID,
                                                          SyncSession session) = 0;
    virtual QCoro::Task<SyncResult<void>> disconnectPartner(std::optional<QUuid> pairID, SyncSession session) = 0;

    virtual QCoro::Task<SyncResult<void>> deleteAccount(SyncSession session);
    virtual QCoro::Task<SyncResult<void>> requestPasswordReset(QString email);
    // True, false, or none when the back end cannot tell.
    virtual QCoro::Task<std::optional<bool>> emailVerified(SyncSession session);
    virtual QCoro::Task<SyncResult<void>> resendVerificationEmail(SyncSession session);

    // Whether the last pull stopped at its bound while more rows waited on the server; the engine
    // then decides when the next pass goes on.
    [[nodiscard]] bool lastPullWasCut() const { return m_lastPullWasCut; }
    // The rows the last pull stepped over, each more than a page takes even alone: what the back
    // end could learn of them without their payloads. The cursor moves past them.
    [[nodiscard]] const QList<RemoteChange> &lastPullSkipped() const { return m_lastPullSkipped; }

protected:
    void setLastPullWasCut(bool cut) { m_lastPullWasCut = cut; }
    void setLastPullSkipped(QList<RemoteChange> rows) { m_lastPullSkipped = std::move(rows); }

private:
    bool m_lastPullWasCut = false;
    QList<RemoteChange> m_lastPullSkipped;
};
