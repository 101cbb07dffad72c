#pragma once

#include "platform/notifications/notificationcenter.h"

// A notification centre that only remembers: pending requests in order of addition and the
// notifications shown at once. Used by tests and until a desktop centre is installed.
class MemoryNotificationCenter : public NotificationCenter {
    Q_OBJECT
public:
    using NotificationCenter::NotificationCenter;

    void add(const NotificationRequest &request) override;
    void pendingRequests(PendingCompletion completion) override;
    void removePendingRequests(const QStringList &identifiers) override;

    [[nodiscard]] const QList<NotificationRequest> &pending() const { return m_pending; }
    [[nodiscard]] const QList<NotificationRequest> &delivered() const { return m_delivered; }

private:
    QList<NotificationRequest> m_pending;
    QList<NotificationRequest> m_delivered;
};
