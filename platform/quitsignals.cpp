/*
 * Carries each caught signal from the handler to the event loop as one byte through a non-blocking
 * socket pair. The constructor publishes the write end before it installs the handlers and makes
 * the notifier last, so a notifier exists only once all handlers are in place. The destructor puts
 * the handlers back first and closes the sockets last.
 */
#include "platform/quitsignals.h"

#include "platform/log.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Where the handler writes; -1 while no QuitSignals lives.
std::atomic<int> s_writeEnd { -1 };

void writeSignalNumber(int signalNumber)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const int socket = s_writeEnd.load(std::memory_order_relaxed);
    if (socket >= 0) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // Non-blocking: a full socket already holds a request to quit.
        (void)::write(socket, &byte, 1);
    }
    errno = savedErrno;
}
} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(s_writeEnd.load() < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_sockets.data()) != 0) {
        qCWarning(lcApp) << "quit signals are not handled: no socket pair:" << std::strerror(errno);
        return;
    }
    s_writeEnd.store(m_sockets[1]);
    struct sigaction action { };
    action.sa_handler = &writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handled.size(); ++i) {
        if (::sigaction(handled[i], &action, &m_previous[i]) != 0) {
            qCWarning(lcApp) << "quit signals are not handled:" << std::strerror(errno);
            // Only the handlers before i were replaced: if index 2 fails, 0 and 1 go back.
            restoreHandlers(i);
            return;
        }
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_sockets[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignals::readPending);
}

QuitSignals::~QuitSignals()
{
    // Without a notifier, the constructor has already undone whatever it installed.
    if (m_notifier)
        restoreHandlers(handled.size());
    m_notifier.reset();
    s_writeEnd.store(-1);
    for (const int socket : m_sockets) {
        if (socket >= 0)
            ::close(socket);
    }
}

void QuitSignals::restoreHandlers(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        (void)::sigaction(handled[i], &m_previous[i], nullptr);
}

void QuitSignals::readPending()
{
    unsigned char bytes[16];
    ssize_t count = 0;
    // An empty socket makes read() fail with EAGAIN, which ends the loop; after EINTR the count is
    // -1, so the inner loop is skipped and the read repeated.
    while ((count = ::read(m_sockets[0], bytes, sizeof bytes)) > 0 || (count < 0 && errno == EINTR)) {
        for (ssize_t i = 0; i < count; ++i) {
            qCInfo(lcApp) << "received signal" << bytes[i] << "; quitting";
            Q_EMIT received(bytes[i]);
        }
    }
}
