#pragma once

#include <QApplication>
#include <QEvent>
#include <QString>
#include <functional>

// The application of the window benchmarks: it can time each event the loop hands out, so a
// benchmark can tell which queued call, timer or frame an edit's time went to.
class TimedApplication : public QApplication {
public:
    // One delivery that no other delivery encloses.
    struct Delivery {
        // The event and its receiver, named before it runs since the receiver may be gone after:
        // "Timer, 0 ms, to QTimer in SidebarController", "MetaCall to ModelContext".
        QString what;
        QEvent::Type type;
        const QObject *receiver; // to compare only
        qint64 nanoseconds;
    };
    using Observer = std::function<void(const Delivery &)>;

    TimedApplication(int &argc, char **argv);

    // Called after each outermost delivery; none when empty.
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    // While one lives, deliveries count as part of the caller's own work, not on their own.
    class Enclosed {
    public:
        explicit Enclosed(TimedApplication &app)
            : m_app(app)
        {
            ++m_app.m_depth;
        }
        ~Enclosed() { --m_app.m_depth; }
        Enclosed(const Enclosed &) = delete;
        Enclosed &operator=(const Enclosed &) = delete;

    private:
        TimedApplication &m_app;
    };

    bool notify(QObject *receiver, QEvent *event) override;

private:
    Observer m_observer;
    int m_depth = 0;
};
