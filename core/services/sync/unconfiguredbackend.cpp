/*
 * Answers each request of the back end interface at once, without contacting a server. Calls that
 * return a SyncResult fail with the stored reason, which converts to the result's error; signing
 * out, restoring and the realtime calls have no such result and end quietly.
 */
#include "core/services/sync/unconfiguredbackend.h"

QCoro::Task<SyncResult<SyncSession>> UnconfiguredBackend::signUp(QString, QString, QString)
{
    // The reason is copied into the result, so the member stays intact for later calls.
    co_return m_reason;
}

QCoro::Task<SyncResult<SyncSession>> UnconfiguredBackend::signIn(QString, QString)
{
    co_return m_reason;
}

QCoro::Task<> UnconfiguredBackend::signOut()
{
    co_return;
}

QCoro::Task<SessionRestore> UnconfiguredBackend::restoreSession()
{
    // There is never a session to restore here, and that is not reported as an error.
    co_return SessionRestore::none();
}

QCoro::Task<SyncResult<void>> UnconfiguredBackend::push(QList<RemoteChange>, SyncSession)
{
    co_return m_reason;
}

QCoro::Task<SyncResult<QList<RemoteChange>>> UnconfiguredBackend::pull(std::optional<QDateTime>, SyncSession)
{
    // An error, not an empty list, which would read as a pull that found no changes.
    co_return m_reason;
}

// The callback is dropped and never called.
void UnconfiguredBackend::startRealtime(const SyncSession &, RemoteChangeCallback) { }

void UnconfiguredBackend::stopRealtime() { }

QCoro::Task<SyncResult<void>> UnconfiguredBackend::invitePartner(QString, SyncSession)
{
    co_return m_reason;
}

QCoro::Task<SyncResult<PartnerStatus>> UnconfiguredBackend::partnerStatus(SyncSession)
{
    co_return m_reason;
}

QCoro::Task<SyncResult<void>> UnconfiguredBackend::respondToInvite(bool, std::optional<QUuid>, SyncSession)
{
    co_return m_reason;
}

QCoro::Task<SyncResult<void>> UnconfiguredBackend::disconnectPartner(std::optional<QUuid>, SyncSession)
{
    co_return m_reason;
}

QCoro::Task<SyncResult<void>> UnconfiguredBackend::deleteAccount(SyncSession)
{
    co_return m_reason;
}

QCoro::Task<SyncResult<void>> UnconfiguredBackend::requestPasswordReset(QString)
{
    co_return m_reason;
}

QCoro::Task<SyncResult<void>> UnconfiguredBackend::resendVerificationEmail(SyncSession)
{
    co_return m_reason;
}
