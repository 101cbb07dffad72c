#pragma once

#include "platform/notifications/pendingnotificationfile.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimeZone>
#include <variant>

// Keeps the pending requests' file in step with a centre's list without holding up the main
// thread. The centre reports each change of its list as it makes it; a worker thread applies the
// changes to a copy of its own and writes the file whole, one write at a time. Changes reported
// while a write runs go into the next, so the main thread never copies or encodes the whole list.
class PendingNotificationWriter : public QObject {
    Q_OBJECT
public:
    // `pending` and `timeZone`: what the file holds, or is to hold, to begin with.
    PendingNotificationWriter(QString path, QList<PendingNotification> pending, const QTimeZone &timeZone,
                              QObject *parent = nullptr);
    // Writes what is still waiting before it returns, so the file holds the last state reported.
    ~PendingNotificationWriter() override;

    // The changes of the list, in the order they were made.
    void remove(const QSet<QString> &identifiers);
    void append(const QList<PendingNotification> &entries);
    // New next fire times of entries that stay where they are.
    void reschedule(const QHash<QString, QDateTime> &nextFires);
    void setTimeZone(const QTimeZone &timeZone);

    // Writes the list as the changes so far leave it, once the write under way is done. Returns
    // the write's number; written() reports it once it is on disk or has failed (logged). A write
    // with no changes since the last one writes the same list again, as after a failed write.
    quint64 write();
    // Waits for the write under way and writes what is still waiting, on the calling thread.
    void flush();
    // Whether a write is under way or waiting.
    [[nodiscard]] bool isBusy() const { return m_running != 0 || m_requested > m_started; }

Q_SIGNALS:
    // Every write up to `number` is over; `succeeded` tells whether the file now holds the list.
    void written(quint64 number, bool succeeded);

private:
    struct Removal {
        QSet<QString> identifiers;
    };
    struct Reschedule {
        QHash<QString, QDateTime> nextFires;
    };
    using Change = std::variant<Removal, QList<PendingNotification>, Reschedule>;
    struct Batch {
        QList<Change> changes;
        QTimeZone timeZone;
    };

    void startNext();
    void onWriteDone(quint64 number, bool succeeded);
    // Runs on the worker thread, or on the caller's once no write runs; false when the file could
    // not be written.
    bool applyAndWrite(const Batch &batch);

    QString m_path;
    QList<Change> m_changes; // reported since the last write began
    QTimeZone m_timeZone;
    quint64 m_requested = 0; // the number of the newest write asked for
    quint64 m_started = 0; // the newest write begun; its batch held every change before it
    quint64 m_running = 0; // the write on the worker thread, 0 when none
    // The worker's copy of the list: touched only by the write that runs.
    QList<PendingNotification> m_written;
    bool m_lastWriteSucceeded = true; // set by the write that runs, read once it is over
    QThreadPool m_worker;
};
