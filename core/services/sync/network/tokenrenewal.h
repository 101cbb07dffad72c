#pragma once

#include "core/services/sync/syncresult.h"
#include "core/services/sync/syncsession.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class ServiceClient;

// The renewal of a back end's access token with its stored refresh token, one at a time: whoever
// needs a renewal while one runs waits for that one and shares its outcome, so a burst of calls
// that all met a 401 spends the refresh token once.
class TokenRenewal : public QObject {
    Q_OBJECT
public:
    // The back end's own exchange of a refresh token for a session whose tokens it keeps.
    using Exchange = std::function<QCoro::Task<SyncResult<SyncSession>>(QString refreshToken)>;

    TokenRenewal(ServiceClient &client, Exchange exchange, QObject *parent = nullptr);

    // Unauthorized when no refresh token is stored.
    QCoro::Task<SyncResult<SyncSession>> renewSession();
    // The access token the renewed session keeps.
    QCoro::Task<SyncResult<QString>> renewedToken();

Q_SIGNALS:
    void finished();

private:
    QCoro::Task<SyncResult<SyncSession>> exchangeStoredToken();

    ServiceClient &m_client;
    Exchange m_exchange;
    bool m_running = false;
    std::optional<SyncResult<SyncSession>> m_outcome;
};
