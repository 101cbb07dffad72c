#pragma once

#include "platform/timer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <chrono>
#include <optional>

enum class HttpMethod { Get, Post, Patch, Delete };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;
    // A larger reply than the exchange allows, for the requests that need one (a page of rows).
    std::optional<qint64> replyLimit = std::nullopt;

    void addHeader(const QByteArray &name, const QByteArray &value) { headers.append({ name, value }); }
};

struct HttpReply {
    int status = 0;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    [[nodiscard]] bool isSuccess() const { return status >= 200 && status <= 299; }
    // The value of a reply header, matched without regard to case; empty when absent.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
};

// The outcome of one exchange: the server's reply whatever its status, or the user text of a
// transport failure (offline, time-out, unreachable host, broken connection).
struct HttpOutcome {
    std::optional<HttpReply> reply;
    QString failure;
    // The reply outgrew what the request allowed.
    bool overLong = false;
};

// What one exchange may take from the server. A reply is read as it arrives, never kept beyond its
// size, and aborted once it outgrows its size or its time.
struct HttpLimits {
    // A transfer during which no data moves for this long has stalled.
    std::chrono::milliseconds stall;
    // The whole exchange, however steadily a slow server sends.
    std::chrono::milliseconds total = std::chrono::minutes(2);
    // Reply bodies of servers that answer with small JSON objects or short lists.
    qint64 replyBytes = 4 * 1024 * 1024;
};

// One HTTP client per service: requests go out at once (no waiting for connectivity) and give up
// once they run past their limits; the deadline of a whole exchange runs on the given timers.
class HttpExchange {
public:
    HttpExchange(std::chrono::milliseconds transferTimeout, TimerSource &timers);
    HttpExchange(HttpLimits limits, TimerSource &timers);

    [[nodiscard]] QCoro::Task<HttpOutcome> send(HttpRequest request);
    // Cancels every request under way: their senders resume at once with a failure. Requests that
    // are still under way when the exchange goes away are never answered, so an owner that must
    // not leave its callers waiting calls this first.
    void abortAll();

private:
    QNetworkAccessManager m_manager;
    HttpLimits m_limits;
    TimerSource &m_timers;
};

// The user text of a transport failure, shared by both network back ends.
[[nodiscard]] QString transportFailureMessage(QNetworkReply::NetworkError error, const QString &description);
