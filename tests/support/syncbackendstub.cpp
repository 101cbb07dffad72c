#include "tests/support/syncbackendstub.h"

#include <utility>

QCoro::Task<SyncResult<SyncSession>> SyncBackendStub::signUp(QString, QString, QString)
{
    co_return SyncBackendError::notConfigured();
}

QCoro::Task<SyncResult<SyncSession>> SyncBackendStub::signIn(QString, QString)
{
    co_return SyncBackendError::notConfigured();
}

QCoro::Task<> SyncBackendStub::signOut()
{
    co_return;
}

QCoro::Task<std::optional<SyncSession>> SyncBackendStub::restoreSession()
{
    co_return std::nullopt;
}

QCoro::Task<SyncResult<void>> SyncBackendStub::push(QList<RemoteChange>, SyncSession)
{
    co_return {};
}

QCoro::Task<SyncResult<QList<RemoteChange>>> SyncBackendStub::pull(std::optional<QDateTime> since, SyncSession)
{
    QList<RemoteChange> after;
    for (const RemoteChange &change : std::as_const(stored)) {
        if (!since || change.updatedAt > *since)
            after.append(change);
    }
    co_return after;
}

void SyncBackendStub::startRealtime(const SyncSession &, RemoteChangeCallback onRemoteChange)
{
    realtime = std::move(onRemoteChange);
}

void SyncBackendStub::stopRealtime()
{
    realtime = nullptr;
}

QCoro::Task<SyncResult<void>> SyncBackendStub::invitePartner(QString, SyncSession)
{
    co_return {};
}

QCoro::Task<SyncResult<PartnerStatus>> SyncBackendStub::partnerStatus(SyncSession)
{
    co_return partner;
}

QCoro::Task<SyncResult<void>> SyncBackendStub::respondToInvite(bool, std::optional<QUuid>, SyncSession)
{
    co_return {};
}

QCoro::Task<SyncResult<void>> SyncBackendStub::disconnectPartner(std::optional<QUuid>, SyncSession)
{
    co_return {};
}
