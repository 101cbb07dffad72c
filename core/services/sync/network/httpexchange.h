#pragma once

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
};

// One HTTP client per service: requests go out at once (no waiting for connectivity) and give up
// after the transfer time-out.
class HttpExchange {
public:
    explicit HttpExchange(std::chrono::milliseconds transferTimeout);

    [[nodiscard]] QCoro::Task<HttpOutcome> send(HttpRequest request);
    // Cancels every request under way: their senders resume at once with a failure. Requests that
    // are still under way when the exchange goes away are never answered, so an owner that must
    // not leave its callers waiting calls this first.
    void abortAll();

private:
    QNetworkAccessManager m_manager;
    std::chrono::milliseconds m_timeout;
};

// The user text of a transport failure, shared by both network back ends.
[[nodiscard]] QString transportFailureMessage(QNetworkReply::NetworkError error, const QString &description);
