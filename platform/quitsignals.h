#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;

// Turns the signals that ask a process to end (SIGTERM from a logout or `kill`, SIGINT from a
// terminal, SIGHUP when it closes) into a Qt signal on the thread that made this, so the
// application can quit as its Quit does instead of dying with its last edits unwritten. The
// handler only writes a byte into a socket pair, which is async-signal-safe; the event loop reads
// it. While one lives, those signals no longer end the process; the handlers before it come back
// when it goes. One lives at a time.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // False when the socket pair or a handler could not be set up (logged): the signals then end
    // the process as before.
    [[nodiscard]] bool isInstalled() const { return m_notifier != nullptr; }

    static constexpr std::array<int, 3> handled { SIGTERM, SIGINT, SIGHUP };

Q_SIGNALS:
    // Once for each signal caught, with its number.
    void received(int signalNumber);

private:
    void readPending();
    void restoreHandlers(std::size_t count);

    std::array<int, 2> m_sockets { -1, -1 };
    std::array<struct sigaction, handled.size()> m_previous {};
    std::unique_ptr<QSocketNotifier> m_notifier;
};
