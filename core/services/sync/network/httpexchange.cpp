#include "core/services/sync/network/httpexchange.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Every request allows this long in total; the transfer time-out ends a stalled one earlier.
constexpr std::chrono::seconds requestInterval { 60 };

QByteArray verb(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Patch:
        return "PATCH";
    case HttpMethod::Delete:
        return "DELETE";
    }
    return "GET";
}

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
} // namespace

QByteArray HttpReply::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString transportFailureMessage(QNetworkReply::NetworkError error, const QString &description)
{
    switch (error) {
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QCoreApplication::translate("HttpExchange", "You appear to be offline.");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QCoreApplication::translate("HttpExchange",
                                           "The connection timed out — check your internet and try again.");
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate("HttpExchange", "Couldn't reach the sync server — check your connection.");
    default:
        return description;
    }
}

HttpExchange::HttpExchange(std::chrono::milliseconds transferTimeout)
    : m_timeout(std::min<std::chrono::milliseconds>(transferTimeout, requestInterval))
{
    m_manager.setAutoDeleteReplies(false);
}

void HttpExchange::abortAll()
{
    for (QNetworkReply *reply : m_manager.findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
        reply->abort();
}

QCoro::Task<HttpOutcome> HttpExchange::send(HttpRequest request)
{
    QNetworkRequest networkRequest(request.url);
    networkRequest.setTransferTimeout(int(m_timeout.count()));
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        m_manager.sendCustomRequest(networkRequest, verb(request.method), request.body.value_or(QByteArray())));
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return HttpOutcome { std::nullopt, transportFailureMessage(reply->error(), reply->errorString()) };
    HttpReply result { status.toInt(), reply->readAll(), {} };
    for (const auto &[name, value] : reply->rawHeaderPairs())
        result.headers.append({ name, value });
    co_return HttpOutcome { std::move(result), {} };
}
