#include "core/services/sync/network/httpexchange.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

// One page of change rows fetched through the exchange from a server in the same process, as the
// network back ends fetch them: the time is the client's and the server's together. The argument
// is the body's size in bytes.
namespace {
class PageServer {
public:
    explicit PageServer(qint64 bodyBytes)
        : m_reply("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                  + QByteArray::number(bodyBytes) + "\r\n\r\n" + QByteArray(bodyBytes, ' '))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    m_request.clear();
                    socket->write(m_reply);
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    [[nodiscard]] QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/rest/changes").arg(m_server.serverPort()));
    }

private:
    QTcpServer m_server;
    QByteArray m_reply;
    QByteArray m_request;
};
} // namespace

static void BM_HttpExchangePage(benchmark::State &state)
{
    const qint64 bodyBytes = state.range(0);
    PageServer server(bodyBytes);
    HttpExchange exchange(HttpLimits { 30s, 2min, bodyBytes }, TimerSource::system());
    const auto fetchWhole = [&] {
        const HttpOutcome outcome = QCoro::waitFor(exchange.send({ HttpMethod::Get, server.url(), {}, {} }));
        return outcome.reply && outcome.reply->body.size() == bodyBytes;
    };
    // The first two bodies fault in fresh pages until the allocator keeps a body's worth, which on
    // a virtual machine costs far more than the transfer; the loop measures the transfer.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        if (!fetchWhole()) {
            state.SkipWithError("the page did not arrive whole");
            return;
        }
    }
    for ([[maybe_unused]] auto _ : state) {
        if (!fetchWhole()) {
            state.SkipWithError("the page did not arrive whole");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bodyBytes);
}
BENCHMARK(BM_HttpExchangePage)->Arg(16'384'000)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
