#pragma once

#include "widgets/snapshotprovider.h"
#include "widgets/snapshotwatcher.h"

#include <QObject>
#include <memory>

class Timer;
class TimerSource;

// The entry every widget shows. It is read at start, again whenever the application rewrites the
// snapshot file, and whenever the timeline's reload time has passed.
class WidgetTimeline : public QObject {
    Q_OBJECT
public:
    WidgetTimeline(const QString &path, TimerSource &timers, QObject *parent = nullptr);
    ~WidgetTimeline() override;

    [[nodiscard]] const SnapshotEntry &entry() const { return m_entry; }
    [[nodiscard]] const QDateTime &reloadAfter() const { return m_reloadAfter; }

    // Reads the file now and starts the countdown to the next reload.
    void reload();

Q_SIGNALS:
    void entryChanged();

private:
    QString m_path;
    SnapshotWatcher m_watcher;
    std::unique_ptr<Timer> m_reloadTimer;
    SnapshotEntry m_entry;
    QDateTime m_reloadAfter;
};
