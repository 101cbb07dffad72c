#pragma once

#include "platform/notifications/notificationcenter.h"
#include "platform/notifications/pendingnotificationfile.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QTimer>
#include <functional>

class NotificationPresenter;

// The desktop's notification centre. Pending requests live in a file of the shared container, so
// they survive a restart; they fire on a timer that is checked against the wall clock at least
// once a minute, since a timer stands still while the computer sleeps. Before each delivery the
// delegate decides whether the notification shows; the presenter puts it on the screen.
class DesktopNotificationCenter : public NotificationCenter {
    Q_OBJECT
public:
    // A request found due later than this (the computer was off or asleep) is dropped.
    static constexpr qint64 maxLatenessSeconds = 24 * 3600;

    DesktopNotificationCenter(NotificationPresenter &presenter, const QString &filePath, QObject *parent = nullptr);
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

private:
    void present(const NotificationRequest &request);
    void followClockChange(const QDateTime &now);
    void arm(const QDateTime &now);
    void scheduleSave();
    void save();
    void onActionInvoked(const QString &identifier, const QString &actionIdentifier);

    NotificationPresenter &m_presenter;
    QString m_filePath;
    QList<PendingNotification> m_pending; // in order of addition
    QHash<QString, NotificationRequest> m_shown; // on the screen, until closed
    QTimeZone m_timeZone; // the zone the next fire times were worked out in
    bool m_needsCopy = false; // the file could not be read whole, and no copy of it was kept yet
    QDateTime m_lastCheck;
    std::function<bool()> m_isFrontmost;
    QTimer m_timer;
    QTimer m_saveTimer;
};
