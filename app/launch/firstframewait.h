#pragma once

#include "platform/timer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class QQuickWindow;

// Runs an action once, just after a window has shown its first frame, so that the work it starts
// does not hold that frame back. A window hidden or gone before its first frame runs it then; one
// that is never drawn (opened where nobody sees it) runs it after the longest wait.
class FirstFrameWait : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds longestWait { 3000 };

    FirstFrameWait(QQuickWindow &window, TimerSource &timers, std::function<void()> action, QObject *parent = nullptr);
    ~FirstFrameWait() override;

    [[nodiscard]] bool hasRun() const { return m_ran; }

private:
    void runOnce();

    std::function<void()> m_action;
    std::unique_ptr<Timer> m_longestWait;
    QList<QMetaObject::Connection> m_connections;
    bool m_ran = false;
};
