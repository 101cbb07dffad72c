/*
 * Supplies the answers of a back end that leaves optional operations out. The pull variants fall
 * through step by step: pullWrittenBy() drops the author, the cursor pull drops the row id, and
 * the date-only pull does the work, so an override of a lower step also serves the steps above it.
 * partnerConnections() derives its list from partnerStatus().
 */
#include "core/services/sync/syncbackend.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QCoro::Task<SyncResult<QList<RemoteChange>>> SyncBackend::pull(std::optional<QDateTime> since,
                                                               std::optional<QString> sinceID, SyncSession session)
{
    Q_UNUSED(sinceID)
    co_return co_await pull(std::move(since), std::move(session));
}

QCoro::Task<SyncResult<QList<RemoteChange>>>
SyncBackend::pullWrittenBy(QUuid, std::optional<QDateTime> since, std::optional<QString> sinceID, SyncSession session)
{
    co_return co_await pull(std::move(since), std::move(sinceID), std::move(session));
}

QCoro::Task<SyncResult<QList<PartnerConnection>>> SyncBackend::partnerConnections(SyncSession session)
{
    SyncResult<PartnerStatus> status = co_await partnerStatus(std::move(session));
    if (!status.isOk())
        co_return status.error();
    const PartnerStatus &value = status.value();
    // A failed status call is passed on as an error, while having no partner is a success with an
    // empty list. Any status other than "none" is handed on unchanged beside the partner.
    if (value.status == u"none"_s || !value.partner)
        co_return QList<PartnerConnection> {};
    co_return QList<PartnerConnection> { { value.partner->accountID, value.status, *value.partner } };
}

QCoro::Task<SyncResult<void>> SyncBackend::deleteAccount(SyncSession)
{
    // The network kind shows this text to the user unchanged and doesn't count as an outage.
    co_return SyncBackendError::network(
        QCoreApplication::translate("SyncBackend", "Account deletion isn't available for this sync method."));
}

QCoro::Task<SyncResult<void>> SyncBackend::requestPasswordReset(QString)
{
    co_return SyncBackendError::network(
        QCoreApplication::translate("SyncBackend", "Password reset isn't available for this sync method."));
}

QCoro::Task<std::optional<bool>> SyncBackend::emailVerified(SyncSession)
{
    co_return std::nullopt;
}

QCoro::Task<SyncResult<void>> SyncBackend::resendVerificationEmail(SyncSession)
{
    co_return SyncBackendError::network(
        QCoreApplication::translate("SyncBackend", "Email verification isn't available for this sync method."));
}

QCoro::Task<std::optional<SyncSession>> SyncBackend::storedSession()
{
    co_return std::nullopt;
}
