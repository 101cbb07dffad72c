#pragma once

#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <optional>

// One request as a loopback server received it; header names are lower case.
struct LoggedRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    [[nodiscard]] QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    [[nodiscard]] bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
    // The body parsed as JSON; undefined when it is not JSON.
    [[nodiscard]] QJsonValue json() const;
    // The query items in the order sent, as "key=value" with decoded values.
    [[nodiscard]] QStringList queryItems() const;
};

struct ServerReply {
    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    [[nodiscard]] static ServerReply json(const QJsonValue &value, int status = 200);
    [[nodiscard]] static ServerReply empty(int status = 204);
};

// An HTTP server on 127.0.0.1 with an ephemeral port for the network tests: it logs every request
// and applies one-shot faults before the subclass answers. It stops listening by itself after a
// bounded number of requests or a bounded lifetime, so a client that loops cannot hang a test.
class LoopbackServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit LoopbackServer(QObject *parent = nullptr);

    // On an ephemeral port unless one is given.
    [[nodiscard]] virtual bool start(quint16 port = 0);
    // Scheme, host and port, without a path.
    [[nodiscard]] QUrl baseUrl() const;

    [[nodiscard]] const QList<LoggedRequest> &requests() const { return m_log; }
    [[nodiscard]] QList<LoggedRequest> requestsTo(QStringView path) const;
    void clearLog() { m_log.clear(); }
    // Drops the faults that no request has taken.
    void clearFaults() { m_faults.clear(); }

    // Faults for the next request to `path` (any path when empty); each is used once. A canned
    // reply with status 200 stands in for the server's own answer.
    void failNext(int status, const QByteArray &body = {}, const QString &path = {});
    // The same, after `skip` requests to `path` have been answered normally.
    void failLater(int skip, int status, const QByteArray &body, const QString &path);
    void delayNext(std::chrono::milliseconds delay, const QString &path = {});
    // While on, every request to `path` (any path when empty) loses its connection unanswered.
    void setDropping(const QString &path, bool drop);
    void malformNext(const QString &path = {});
    // The next reply to `path` sends its status and headers, then a chunked body that never ends,
    // never more than two chunks ahead of what the client has read (up to a safety limit far
    // beyond any client's).
    void streamEndlesslyNext(const QString &path = {});
    // What an endless reply waits on before each chunk: what the client has not read yet, as the
    // kernel's socket diagnostics or its socket table in /proc/net count it, or, where neither
    // answers, what has not reached the client's kernel yet (which may then hold as much as its
    // receive buffer beyond what the client read). By default the first of these that answers.
    enum class Pacing { SocketDiagnostics, ProcNet, OwnQueue };
    void setPacing(Pacing pacing) { m_pacing = pacing; }
    // The next reply to `path` sends its status and headers, then one byte of its body each interval.
    void dripNext(std::chrono::milliseconds interval, const QString &path = {});
    // The next reply to `path` announces more body than it sends, then closes the connection.
    void cutShortNext(const QString &path = {});
    // The body bytes that endless and dripping replies have sent so far.
    [[nodiscard]] qint64 streamedBytes() const { return m_streamed; }
    // What an endless reply may send beyond the limit of a client that stops reading there: two
    // chunks on their way, and what the client's network layer reads ahead, well under this.
    static constexpr qint64 endlessReplySlack = 1024 * 1024;

    void setRequestBudget(int requests) { m_budget = requests; }
    // How long the server listens once started; set before start().
    void setLifetime(std::chrono::seconds lifetime) { m_lifetime.setInterval(lifetime); }

protected:
    [[nodiscard]] virtual ServerReply route(const LoggedRequest &request) = 0;

    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Fault {
        QString path;
        int skip = 0;
        std::optional<int> status {};
        QByteArray body {};
        std::chrono::milliseconds delay { 0 };
        bool malformed = false;
        bool endless = false;
        bool cutShort = false;
        std::chrono::milliseconds drip { 0 };
    };

    void addFault(Fault fault) { m_faults.append(std::move(fault)); }
    [[nodiscard]] std::optional<Fault> takeFault(const QString &path);
    // Announces `announcedLength` body bytes when given, the body's own length otherwise.
    void respond(QTcpSocket *socket, const ServerReply &reply, std::optional<qsizetype> announcedLength = {});
    void streamEndlessly(QTcpSocket *socket);
    void drip(QTcpSocket *socket, std::chrono::milliseconds interval);
    void stopListening();

    QList<LoggedRequest> m_log;
    QList<Fault> m_faults;
    QSet<QString> m_dropping;
    int m_budget = 5000;
    qint64 m_streamed = 0;
    std::optional<Pacing> m_pacing;
    quint16 m_port = 0;
    QTimer m_lifetime;
};
