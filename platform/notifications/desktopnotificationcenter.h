#pragma once

#include "platform/notifications/notificationcenter.h"
#include "platform/notifications/pendingnotificationfile.h"
#include "platform/notifications/pendingnotificationwriter.h"
#include "platform/retrybackoff.h"
#include "platform/timer.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <QTimer>
#include <functional>

class NotificationPresenter;

// The desktop's notification centre. Pending requests live in a file of the shared container, so
// they survive a restart; they fire on a timer that is checked against the wall clock at least
// once a minute, since a timer stands still while the computer sleeps. Before each delivery the
// delegate decides whether the notification shows; the presenter puts it on the screen. The file
// is written off the main thread, and a due request shows once the file no longer holds it. A
// write that fails is tried again, backing off, until the file holds the list.
class DesktopNotificationCenter : public NotificationCenter {
    Q_OBJECT
public:
    // A request found due later than this (the computer was off or asleep) is dropped.
    static constexpr qint64 maxLatenessSeconds = 24 * 3600;

    // The wait for the next due request runs on the given timers.
    DesktopNotificationCenter(NotificationPresenter &presenter, const QString &filePath, TimerSource &timers,
                              QObject *parent = nullptr);
    // Flushes, as the application's quit does before.
    ~DesktopNotificationCenter() override;

    void add(const NotificationRequest &request) override;
    // One pass over the pending requests for the whole list, however long.
    void add(const QList<NotificationRequest> &requests) override;
    void pendingRequests(PendingCompletion completion) override;
    void removePendingRequests(const QStringList &identifiers) override;
    [[nodiscard]] AuthorizationStatus authorizationStatus() const override;

    // Answers whether a main window is active; without it the application never counts as frontmost.
    void setFrontmostCheck(std::function<bool()> isFrontmost) { m_isFrontmost = std::move(isFrontmost); }
    // Delivers what is due at Clock::now() and arms the timer for the next; the timer calls it.
    void deliverDue();
    // When the earliest pending request fires; none when nothing waits.
    [[nodiscard]] std::optional<QDateTime> nextFireDate() const;
    // Waits until the file holds the pending requests as they are now, then shows what was
    // delivered meanwhile.
    void flush();
    // Whether the file is behind the pending requests: a write is due, waiting or under way.
    [[nodiscard]] bool hasUnwrittenChanges() const;

private:
    // What is due and waits for the write that leaves it out of the file.
    struct AwaitingWrite {
        quint64 write;
        QList<NotificationRequest> requests;
    };

    DesktopNotificationCenter(NotificationPresenter &presenter, const QString &filePath,
                              PendingNotificationFile::Contents contents, TimerSource &timers, QObject *parent);
    void present(const NotificationRequest &request);
    void followClockChange(const QDateTime &now);
    void arm(const QDateTime &now);
    // Takes these requests out of the pending list; the list is walked only when it holds one.
    void removePending(const QSet<QString> &identifiers);
    void appendPending(const QList<PendingNotification> &entries);
    void scheduleSave();
    // The number of the write that will hold the list as it is now; none when the file must
    // not be replaced yet.
    std::optional<quint64> save();
    void onWritten(quint64 write, bool succeeded);
    void onActionInvoked(const QString &identifier, const QString &actionIdentifier);

    NotificationPresenter &m_presenter;
    QString m_filePath;
    QList<PendingNotification> m_pending; // in order of addition
    QSet<QString> m_identifiers; // of m_pending
    QHash<QString, NotificationRequest> m_shown; // on the screen, until closed
    QTimeZone m_timeZone; // the zone the next fire times were worked out in
    bool m_needsCopy = false; // the file could not be read whole, and no copy of it was kept yet
    QDateTime m_lastCheck;
    std::function<bool()> m_isFrontmost;
    QList<AwaitingWrite> m_awaitingWrite; // in the order of their writes
    std::unique_ptr<Timer> m_deliveryTimer;
    std::unique_ptr<Timer> m_retryTimer;
    RetryBackoff m_retry;
    QTimer m_saveTimer;
    PendingNotificationWriter m_writer;
};
