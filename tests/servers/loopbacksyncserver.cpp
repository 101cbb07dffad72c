// One of the loopback sync servers on its own, for walking two copies of the application against
// it by hand: prints its address, then each request it receives, until stopped (SIGTERM or SIGINT)
// or its lifetime ends. Stopped either way, it stops the PostgreSQL cluster a hosted project started.
#include "tests/servers/hostedproject.h"
#include "tests/servers/restservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <array>
#include <chrono>
#include <csignal>
#include <limits>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
std::unique_ptr<LoopbackServer> makeServer(const QCommandLineParser &options)
{
    if (options.isSet(u"hosted"_s))
        return std::make_unique<HostedProject>(options.value(u"api-key"_s));
    if (options.isSet(u"rest"_s))
        return std::make_unique<RestService>();
    return nullptr;
}

// The write end of the pipe a stop signal is passed through to the event loop, which alone may quit.
int stopWriter = -1;

void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopWriter, &byte, 1);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(u"Runs a loopback sync server for a walk by hand."_s);
    options.addHelpOption();
    options.addOptions({
        { u"rest"_s, u"The REST sync service (the app's default back end)."_s },
        { u"hosted"_s, u"The hosted database project."_s },
        { u"port"_s, u"The port on 127.0.0.1 (an ephemeral one when 0)."_s, u"port"_s, u"0"_s },
        { u"lifetime"_s, u"Seconds to listen before stopping."_s, u"seconds"_s, u"3600"_s },
        { u"api-key"_s, u"The hosted project's key."_s, u"key"_s, u"walk-key"_s },
    });
    options.process(app);

    const std::unique_ptr<LoopbackServer> server = makeServer(options);
    if (!server)
        options.showHelp(2);
    const std::chrono::seconds lifetime { options.value(u"lifetime"_s).toLongLong() };
    server->setLifetime(lifetime);
    server->setRequestBudget(std::numeric_limits<int>::max());
    if (!server->start(options.value(u"port"_s).toUShort()))
        return 1;

    QTextStream out(stdout);
    out << server->baseUrl().toString() << Qt::endl;
    // The log keeps every request; print those that arrived since the last look.
    qsizetype printed = 0;
    QTimer echo;
    QObject::connect(&echo, &QTimer::timeout, &app, [&] {
        const QList<LoggedRequest> &requests = server->requests();
        for (; printed < requests.size(); ++printed)
            out << requests[printed].method << ' ' << requests[printed].path << Qt::endl;
    });
    echo.start(std::chrono::milliseconds(200));
    QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
    // A stop signal ends the event loop, so that the servers, and the cluster, stop as at the end.
    std::array<int, 2> stopPipe {};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, stopPipe.data()) != 0)
        return 1;
    stopWriter = stopPipe[0];
    QSocketNotifier stopped(stopPipe[1], QSocketNotifier::Read);
    QObject::connect(&stopped, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    const int status = QCoreApplication::exec();
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
    return status;
}
