#pragma once

#include <QObject>
#include <QSemaphore>
#include <QUrl>
#include <atomic>
#include <ostream>
#include <thread>

// An HTTP server on 127.0.0.1, on a thread of its own, that answers one request with a body sent
// as fast as the client's kernel takes it, until the client has taken all of it or has stopped
// taking any. It needs no event loop, so it goes on while the client's thread is blocked.
class LoopbackFlood : public QObject {
    Q_OBJECT
public:
    enum class End { AllTaken, ClientStopped, Unseen };

    explicit LoopbackFlood(qint64 bodyBytes);
    ~LoopbackFlood() override;
    LoopbackFlood(const LoopbackFlood &) = delete;
    LoopbackFlood &operator=(const LoopbackFlood &) = delete;

    [[nodiscard]] bool isListening() const { return m_port != 0; }
    [[nodiscard]] QUrl url() const;
    [[nodiscard]] qint64 bodyBytes() const { return m_bodyBytes; }
    // Blocks until the body has gone or the client's receive window has closed; Unseen when the
    // connection broke or the kernel does not report the window.
    [[nodiscard]] End waitForEnd();

Q_SIGNALS:
    // From the server's thread, once the request has come in.
    void requestArrived();

private:
    void serve();
    [[nodiscard]] End flood(int connection);

    qint64 m_bodyBytes;
    int m_listener = -1;
    std::atomic<int> m_connection = -1;
    quint16 m_port = 0;
    End m_end = End::Unseen;
    QSemaphore m_ended;
    std::thread m_thread;
};

// Names the end in test failures.
void PrintTo(LoopbackFlood::End end, std::ostream *out);
