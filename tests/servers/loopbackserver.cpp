#include "tests/servers/loopbackserver.h"

#include "tests/servers/loopbackqueues.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {
// Long enough for the slowest test, short enough that a forgotten server does not linger.
constexpr std::chrono::seconds lifetime { 120 };

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

// Far beyond what any client should take, so that one without bounds fails its test instead of
// exhausting the machine.
constexpr qint64 endlessStreamLimit = 256 * 1024 * 1024;
// Body bytes in one chunk, without its framing; 4096 such chunks reach endlessStreamLimit.
constexpr qsizetype endlessChunkBytes = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    return status < 300 ? "OK" : "Error";
}

// The first way of pacing an endless reply for which the kernel shows this connection.
LoopbackServer::Pacing pacingThatAnswers(const QAbstractSocket &socket)
{
    // Only whether a count comes back matters here; a count of zero is an answer too.
    if (bytesUnreadByPeer(socket, TcpQueueSource::SocketDiagnostics))
        return LoopbackServer::Pacing::SocketDiagnostics;
    if (bytesUnreadByPeer(socket, TcpQueueSource::ProcNet))
        return LoopbackServer::Pacing::ProcNet;
    qWarning("The client's queues are out of sight; the endless reply waits on its own instead.");
    return LoopbackServer::Pacing::OwnQueue;
}

// The bytes an endless reply has sent that, as far as `pacing` can see, the client has not read.
std::optional<qint64> bytesBehind(const QAbstractSocket &socket, LoopbackServer::Pacing pacing)
{
    switch (pacing) {
    case LoopbackServer::Pacing::SocketDiagnostics:
        return bytesUnreadByPeer(socket, TcpQueueSource::SocketDiagnostics);
    case LoopbackServer::Pacing::ProcNet:
        return bytesUnreadByPeer(socket, TcpQueueSource::ProcNet);
    case LoopbackServer::Pacing::OwnQueue:
        return bytesNotYetDelivered(socket);
    }
    return std::nullopt;
}
} // namespace

// A bare scalar such as 5 comes back as undefined, just like a body that fails to parse.
QJsonValue LoggedRequest::json() const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return QJsonValue(QJsonValue::Undefined);
}

QStringList LoggedRequest::queryItems() const
{
    QStringList items;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        items.append(key + u'=' + value);
    return items;
}

ServerReply ServerReply::json(const QJsonValue &value, int status)
{
    QByteArray body;
    // QJsonDocument holds only an array or an object, so a scalar is wrapped in an array and the
    // brackets are cut off again: true becomes [true], then true.
    if (value.isArray())
        body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else if (value.isObject())
        body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else
        body = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return { status, body, { { "Content-Type", "application/json" } } };
}

ServerReply ServerReply::empty(int status)
{
    return { status, {}, {} };
}

LoopbackServer::LoopbackServer(QObject *parent)
    : QAbstractHttpServer(parent)
{
    m_lifetime.setSingleShot(true);
    m_lifetime.setInterval(lifetime);
    connect(&m_lifetime, &QTimer::timeout, this, &LoopbackServer::stopListening);
}

bool LoopbackServer::start(quint16 port)
{
    // listen() returns the bound port, or 0 on failure; the lifetime starts to run only once the
    // port is open.
    m_port = listen(QHostAddress::LocalHost, port);
    if (m_port == 0)
        return false;
    m_lifetime.start();
    return true;
}

QUrl LoopbackServer::baseUrl() const
{
    QUrl url;
    url.setScheme(u"http"_s);
    url.setHost(u"127.0.0.1"_s);
    url.setPort(m_port);
    return url;
}

QList<LoggedRequest> LoopbackServer::requestsTo(QStringView path) const
{
    QList<LoggedRequest> matching;
    for (const LoggedRequest &request : m_log) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

void LoopbackServer::failNext(int status, const QByteArray &body, const QString &path)
{
    addFault({ .path = path, .status = status, .body = body });
}

void LoopbackServer::failLater(int skip, int status, const QByteArray &body, const QString &path)
{
    addFault({ .path = path, .skip = skip, .status = status, .body = body });
}

void LoopbackServer::delayNext(std::chrono::milliseconds delay, const QString &path)
{
    addFault({ .path = path, .delay = delay });
}

// Dropping is a standing state kept apart from the fault queue: clearFaults() does not lift it,
// and the any-path entry goes only when it is turned off with an empty path.
void LoopbackServer::setDropping(const QString &path, bool drop)
{
    if (drop)
        m_dropping.insert(path);
    else
        m_dropping.remove(path);
}

void LoopbackServer::malformNext(const QString &path)
{
    addFault({ .path = path, .malformed = true });
}

void LoopbackServer::streamEndlesslyNext(const QString &path)
{
    addFault({ .path = path, .endless = true });
}

void LoopbackServer::cutShortNext(const QString &path)
{
    addFault({ .path = path, .cutShort = true });
}

void LoopbackServer::dripNext(std::chrono::milliseconds interval, const QString &path)
{
    addFault({ .path = path, .drip = interval });
}

// The oldest fault whose path matches decides, even when it only counts down, and later faults
// then stay untouched. With failLater(2, ...) followed by failNext() on the same path, the first
// two requests are answered normally, the third takes the first fault and the fourth takes the
// second.
std::optional<LoopbackServer::Fault> LoopbackServer::takeFault(const QString &path)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        Fault &fault = m_faults[i];
        if (!fault.path.isEmpty() && fault.path != path)
            continue;
        if (fault.skip > 0) {
            --fault.skip;
            return std::nullopt;
        }
        return m_faults.takeAt(i);
    }
    return std::nullopt;
}

// Upgrades, requests beyond the budget and dropped requests return before takeFault(), so they are
// logged but use up no fault.
bool LoopbackServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    LoggedRequest logged;
    logged.method = methodName(request.method());
    // path() is fully decoded, so a request for /a%20b is logged, and compared with the fault
    // paths, as "/a b".
    logged.path = request.url().path();
    logged.query = request.query();
    // The hash holds one value per name, so of a repeated header only the value inserted last
    // remains.
    for (const auto &[name, value] : request.headers())
        logged.headers.insert(name.toLower(), value);
    logged.body = request.body();
    m_log.append(logged);
    // The server framework itself answers a web-socket upgrade.
    if (logged.header("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return true;

    // A budget of 2 lets two requests through (2 to 1, 1 to 0); the third takes it to -1, gets the
    // 503 and ends the listening.
    if (--m_budget < 0) {
        respond(socket, ServerReply::json(QJsonObject { { u"error"_s, u"request budget spent"_s } }, 503));
        stopListening();
        return true;
    }

    // Every attempt is cut off, so the client's own quiet retries fail as well.
    if (m_dropping.contains(logged.path) || m_dropping.contains(QString())) {
        // Queued, the abort runs from the event loop after this call has returned, not while the
        // server is still handling the request on this socket.
        QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        return true;
    }
    const std::optional<Fault> fault = takeFault(logged.path);
    if (fault && fault->endless) {
        streamEndlessly(socket);
        return true;
    }
    if (fault && fault->drip.count() > 0) {
        drip(socket, fault->drip);
        return true;
    }
    ServerReply reply;
    if (fault && fault->status)
        reply = { *fault->status, fault->body, { { "Content-Type", "application/json" } } };
    else
        reply = route(logged);
    // route() has already run, so its side effects stand although the client gets a broken body.
    // Status and headers are kept and the length is that of the replaced body, so the HTTP is well
    // formed and only parsing the JSON fails.
    if (fault && fault->malformed)
        reply.body = "{\"truncated\": [";
    // A body of 20 bytes is announced as 21. disconnectFromHost() first sends what is still
    // queued, so the client gets all 20 and then sees the connection close one byte early.
    if (fault && fault->cutShort) {
        respond(socket, reply, reply.body.size() + 1);
        socket->disconnectFromHost();
        return true;
    }
    if (fault && fault->delay.count() > 0) {
        // The socket is the timer's context, so the reply is dropped if the socket is destroyed
        // first. Only the sending waits: route() has run and the request is in the log already.
        QTimer::singleShot(fault->delay, socket, [this, socket, reply] { respond(socket, reply); });
        return true;
    }
    respond(socket, reply);
    return true;
}

void LoopbackServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    respond(socket, ServerReply::json(QJsonObject { { u"error"_s, u"not found"_s } }, 404));
}

void LoopbackServer::respond(QTcpSocket *socket, const ServerReply &reply, std::optional<qsizetype> announcedLength)
{
    // Written by hand so that a delayed reply needs nothing of the request that was answered.
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        bytes += name + ": " + value + "\r\n";
    // The length is added here, so a reply's own headers must not carry one.
    bytes +=
        "Content-Length: " + QByteArray::number(announcedLength.value_or(reply.body.size())) + "\r\n\r\n" + reply.body;
    socket->write(bytes);
}

void LoopbackServer::streamEndlessly(QTcpSocket *socket)
{
    // The first one-byte chunk opens a JSON array; the spaces that follow are whitespace inside
    // it, so the body stays valid JSON that is merely unfinished.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
                  "1\r\n[\r\n");
    // The size line is hexadecimal: 65536 body bytes are written as 10000, which makes the framed
    // chunk 7 + 65536 + 2 = 65545 bytes long.
    const QByteArray chunk =
        QByteArray::number(endlessChunkBytes, 16) + "\r\n" + QByteArray(endlessChunkBytes, ' ') + "\r\n";
    // At most a chunk each millisecond, some 64 MB/s, and only once the client has read all but
    // less than a chunk of what was sent: the sockets' buffers, which the kernel grows to megabytes
    // for a reader that falls behind, then never hold more than two chunks, so what this server
    // sends is what the client took, however busy the machine.
    const Pacing pacing = m_pacing ? *m_pacing : pacingThatAnswers(*socket);
    auto *streaming = new QTimer(socket);
    streaming->setTimerType(Qt::PreciseTimer);
    connect(socket, &QAbstractSocket::disconnected, streaming, &QTimer::stop);
    connect(streaming, &QTimer::timeout, socket, [this, socket, streaming, chunk, pacing] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            streaming->stop();
            return;
        }
        const std::optional<qint64> behind = bytesBehind(*socket, pacing);
        // Without a count the reply can no longer be paced, so the connection is cut instead of
        // sending blindly.
        if (!behind) {
            streaming->stop();
            socket->abort();
            return;
        }
        // Compared with the framed size: at 65544 bytes behind, one more chunk goes out and makes
        // 131089, one byte short of two chunks.
        if (*behind >= chunk.size())
            return;
        if (socket->write(chunk) < 0) {
            streaming->stop();
            return;
        }
        // Counts body bytes only, summed over this server's endless and dripping replies, so the
        // limit applies to that sum.
        m_streamed += endlessChunkBytes;
        if (m_streamed >= endlessStreamLimit) {
            // Closes the array and sends the zero-length last chunk, so a client that took
            // everything sees a complete reply.
            socket->write("1\r\n]\r\n0\r\n\r\n");
            streaming->stop();
        }
    });
    streaming->start(1);
}

void LoopbackServer::drip(QTcpSocket *socket, std::chrono::milliseconds interval)
{
    // Announces 1 MiB, which keeps the client waiting for more while single spaces trickle in: at
    // 100 ms each, the whole body would take about 29 hours.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1048576\r\n\r\n");
    auto *dripping = new QTimer(socket);
    connect(dripping, &QTimer::timeout, socket, [this, socket] {
        socket->write(" ");
        ++m_streamed;
    });
    connect(socket, &QAbstractSocket::disconnected, dripping, &QTimer::stop);
    dripping->start(interval);
}

// Closes the listening sockets only; connections already accepted stay open, so a 503 or a delayed
// reply can still go out.
void LoopbackServer::stopListening()
{
    for (QTcpServer *server : servers())
        server->close();
}
