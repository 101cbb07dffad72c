/*
 * Keeps its own copy of the pending list on a single worker thread and writes it out there.
 * Callers queue changes, then call write(), which hands the queue over as one batch and returns a
 * number that written() later reports. One batch runs at a time, and requests made meanwhile share
 * the next. flush() finishes the requested work on the calling thread.
 */
#include "platform/notifications/pendingnotificationwriter.h"

#include <utility>

PendingNotificationWriter::PendingNotificationWriter(QString path, QList<PendingNotification> pending,
                                                     const QTimeZone &timeZone, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_timeZone(timeZone)
    , m_written(std::move(pending))
{
    // With one thread, tasks run in the order they were started, so the copy is detached before a
    // batch touches it and no two batches change it at once.
    m_worker.setMaxThreadCount(1);
    // The list is still shared with the centre's, and whichever side changes it first copies it:
    // copied here, that cost stays off the main thread.
    m_worker.start([this] { m_written.detach(); });
}

PendingNotificationWriter::~PendingNotificationWriter()
{
    // The tasks use this object, so they must end before its members go.
    flush();
}

// Changes apply in the order they were queued: to replace an entry, remove it before appending the
// new one.
void PendingNotificationWriter::remove(const QSet<QString> &identifiers)
{
    if (!identifiers.isEmpty())
        m_changes.append(Removal { identifiers });
}

void PendingNotificationWriter::append(const QList<PendingNotification> &entries)
{
    if (!entries.isEmpty())
        m_changes.append(entries);
}

void PendingNotificationWriter::reschedule(const QHash<QString, QDateTime> &nextFires)
{
    if (!nextFires.isEmpty())
        m_changes.append(Reschedule { nextFires });
}

void PendingNotificationWriter::setTimeZone(const QTimeZone &timeZone)
{
    m_timeZone = timeZone;
}

// While write 1 runs, a second call returns 2 and so does a third; both are answered by write 2.
quint64 PendingNotificationWriter::write()
{
    // Requests made before the waiting write begins are answered by it.
    if (m_requested == m_started)
        ++m_requested;
    if (m_running == 0)
        startNext();
    return m_requested;
}

void PendingNotificationWriter::startNext()
{
    m_started = m_requested;
    m_running = m_started;
    // The batch takes the queue and zone with it, so later changes can be queued while the worker
    // runs.
    m_worker.start([this, batch = Batch { std::exchange(m_changes, {}), m_timeZone }, number = m_running] {
        const bool succeeded = applyAndWrite(batch);
        QMetaObject::invokeMethod(
            this, [this, number, succeeded] { onWriteDone(number, succeeded); }, Qt::QueuedConnection);
    });
}

void PendingNotificationWriter::onWriteDone(quint64 number, bool succeeded)
{
    // A flush may have waited for it and reported it already.
    if (number != m_running)
        return;
    m_running = 0;
    // The next write starts before the signal, so a slot that calls write() finds the counters up
    // to date.
    if (m_requested > m_started)
        startNext();
    Q_EMIT written(number, succeeded);
}

void PendingNotificationWriter::flush()
{
    // Once the worker is idle, its list and last result can be used from this thread.
    m_worker.waitForDone();
    // Zeroing the number makes the worker's queued report of this write a no-op, so it isn't
    // announced twice.
    if (const quint64 running = std::exchange(m_running, 0); running != 0)
        Q_EMIT written(running, m_lastWriteSucceeded);
    if (m_requested > m_started) {
        m_started = m_requested;
        const bool succeeded = applyAndWrite({ std::exchange(m_changes, {}), m_timeZone });
        Q_EMIT written(m_started, succeeded);
    }
}

bool PendingNotificationWriter::applyAndWrite(const Batch &batch)
{
    // Changes stay in the list even if the write fails, so the next successful write includes
    // them.
    for (const Change &change : batch.changes) {
        if (const auto *removal = std::get_if<Removal>(&change)) {
            m_written.removeIf([removal](const PendingNotification &entry) {
                return removal->identifiers.contains(entry.request.identifier);
            });
        } else if (const auto *added = std::get_if<QList<PendingNotification>>(&change)) {
            m_written.append(*added);
        } else if (const auto *reschedule = std::get_if<Reschedule>(&change)) {
            for (PendingNotification &entry : m_written) {
                if (const auto next = reschedule->nextFires.constFind(entry.request.identifier);
                    next != reschedule->nextFires.cend())
                    entry.nextFire = *next;
            }
        }
    }
    m_lastWriteSucceeded = PendingNotificationFile::write(m_path, m_written, batch.timeZone);
    return m_lastWriteSucceeded;
}
