/*
 * Exchanges the stored refresh token for a session, while callers that arrive during the exchange
 * wait for the finished signal and read m_outcome. No suspension lies between testing and setting
 * m_running, so calls on one thread cannot start two exchanges.
 */
#include "core/services/sync/network/tokenrenewal.h"

#include "core/services/sync/network/serviceclient.h"

#include <QCoroSignal>

TokenRenewal::TokenRenewal(ServiceClient &client, Exchange exchange, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_exchange(std::move(exchange))
{
}

QCoro::Task<SyncResult<SyncSession>> TokenRenewal::renewSession()
{
    if (m_running) {
        co_await qCoro(this, &TokenRenewal::finished);
        co_return *m_outcome;
    }
    m_running = true;
    SyncResult<SyncSession> outcome = co_await exchangeStoredToken();
    // Outcome and flag are both settled before the signal: waiters resumed by it read m_outcome,
    // and one that asks again must find the way free for a new exchange.
    m_outcome = outcome;
    m_running = false;
    Q_EMIT finished();
    co_return outcome;
}

QCoro::Task<SyncResult<QString>> TokenRenewal::renewedToken()
{
    const SyncResult<SyncSession> renewed = co_await renewSession();
    if (!renewed.isOk())
        co_return renewed.error();
    const std::optional<QString> access = co_await m_client.accessToken();
    if (!access)
        co_return SyncBackendError::unauthorized();
    co_return *access;
}

QCoro::Task<SyncResult<SyncSession>> TokenRenewal::exchangeStoredToken()
{
    const std::optional<QString> refreshToken = co_await m_client.refreshToken();
    if (!refreshToken)
        co_return SyncBackendError::unauthorized();
    co_return co_await m_exchange(*refreshToken);
}
