#include "core/services/sync/network/httpexchange.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// No request waits longer than this for data to move, whatever its service asks.
constexpr std::chrono::seconds requestInterval { 60 };
// What the network layer may read ahead of the exchange, once in its thread and once on its way to
// ours. Without a bound it reads a reply as fast as the server sends, however busy the thread that
// takes it, and holds all of it; a small bound costs a hand-over between the threads per step.
constexpr qint64 readAheadBytes = 256 * 1024;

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

// Takes a reply's body as it arrives and aborts the reply as soon as it announces or sends more
// than its limit, or outlasts its deadline. Its connections end with it.
class BoundedReplyReader : public QObject {
public:
    BoundedReplyReader(QNetworkReply &reply, qint64 limit, std::chrono::milliseconds deadline, TimerSource &timers)
        : m_reply(reply)
        , m_limit(limit)
        , m_deadline(timers.createTimer())
    {
        // Queued: a request given a body to send (every one here, if empty) starts from the event
        // loop, and a bound set before that never reaches the network thread, which reads unbounded.
        QMetaObject::invokeMethod(
            &m_reply, [reply = &m_reply] { reply->setReadBufferSize(readAheadBytes); }, Qt::QueuedConnection);
        m_deadline->setSingleShot(true);
        connect(m_deadline.get(), &Timer::timeout, this, [this] { stop(m_overTime); });
        connect(&reply, &QNetworkReply::metaDataChanged, this, [this] {
            const qint64 announced = m_reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (announced > m_limit)
                stop(m_overLong);
            else if (announced > 0)
                m_body.reserve(announced); // one allocation instead of a copy per doubling
        });
        connect(&reply, &QIODevice::readyRead, this, &BoundedReplyReader::take);
        // A reply goes with its manager, which may go while the exchange still waits for it.
        connect(&reply, &QObject::destroyed, m_deadline.get(), &Timer::stop);
        m_deadline->start(deadline);
    }

    // The rest of the body, once the reply has finished.
    [[nodiscard]] QByteArray body()
    {
        take();
        return std::move(m_body);
    }
    [[nodiscard]] bool isOverLong() const { return m_overLong; }
    [[nodiscard]] bool isOverTime() const { return m_overTime; }

private:
    void take()
    {
        if (m_overLong || m_overTime)
            return;
        // Straight into the body: a read into a new array allocates all that is asked for first.
        const qint64 size = m_body.size();
        const qint64 wanted = std::min(m_reply.bytesAvailable(), m_limit + 1 - size);
        if (wanted <= 0)
            return;
        m_body.resize(size + wanted);
        const qint64 got = m_reply.read(m_body.data() + size, wanted);
        m_body.resize(size + std::max<qint64>(got, 0));
        if (m_body.size() > m_limit)
            stop(m_overLong);
    }
    void stop(bool &reason)
    {
        if (m_overLong || m_overTime || m_reply.isFinished())
            return;
        reason = true;
        m_body = QByteArray();
        m_deadline->stop();
        // Queued, since the reply's end resumes the exchange, which ends this reader.
        QMetaObject::invokeMethod(&m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    QNetworkReply &m_reply;
    qint64 m_limit;
    std::unique_ptr<Timer> m_deadline;
    QByteArray m_body;
    bool m_overLong = false;
    bool m_overTime = false;
};

// A reply that broke off after its status line: its body is cut short, whatever the status says.
bool brokeOff(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError)
        || error == QNetworkReply::ProtocolFailure;
}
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

HttpExchange::HttpExchange(std::chrono::milliseconds transferTimeout, TimerSource &timers)
    : HttpExchange(HttpLimits { std::min<std::chrono::milliseconds>(transferTimeout, requestInterval) }, timers)
{
}

HttpExchange::HttpExchange(HttpLimits limits, TimerSource &timers)
    : m_limits(limits)
    , m_timers(timers)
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
    networkRequest.setTransferTimeout(int(m_limits.stall.count()));
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        m_manager.sendCustomRequest(networkRequest, verb(request.method), request.body.value_or(QByteArray())));
    BoundedReplyReader reader(*reply, std::max(m_limits.replyBytes, request.replyLimit.value_or(0)), m_limits.total,
                              m_timers);
    co_await reply.get();

    if (reader.isOverLong())
        co_return HttpOutcome { std::nullopt,
                                QCoreApplication::translate("HttpExchange",
                                                            "The sync server sent more than expected — try again "
                                                            "later."),
                                true };
    if (reader.isOverTime())
        co_return HttpOutcome { std::nullopt, transportFailureMessage(QNetworkReply::TimeoutError, {}) };
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || brokeOff(reply->error()))
        co_return HttpOutcome { std::nullopt, transportFailureMessage(reply->error(), reply->errorString()) };
    HttpReply result { status.toInt(), reader.body(), {} };
    for (const auto &[name, value] : reply->rawHeaderPairs())
        result.headers.append({ name, value });
    co_return HttpOutcome { std::move(result), {} };
}
