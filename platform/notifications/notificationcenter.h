#pragma once

#include "platform/notifications/notificationcategory.h"
#include "platform/notifications/notificationrequest.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

class NotificationDelegate;

// The desktop's local notifications: requests wait until their fire date and are then shown.
// Listing is asynchronous, as it is on a notification daemon; every call comes from the main
// thread and every completion runs there.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using PendingCompletion = std::function<void(const QList<NotificationRequest> &pending)>;

    enum class AuthorizationStatus { Authorized, Denied };

    // The action of a click on the notification itself.
    static inline const QString defaultActionIdentifier = QStringLiteral("default");

    using QObject::QObject;

    // The centre the application installed; using it before is a wiring error.
    [[nodiscard]] static NotificationCenter &current();
    // Returns the centre it replaces.
    static NotificationCenter *setCurrent(NotificationCenter *center);

    // Schedules the request, replacing a pending one with its identifier; without a fire date it
    // is shown at once.
    virtual void add(const NotificationRequest &request) = 0;
    // Adds each request in order, as add() would one by one.
    virtual void add(const QList<NotificationRequest> &requests);
    // Calls the completion, after this call has returned, with the requests still waiting.
    virtual void pendingRequests(PendingCompletion completion) = 0;
    virtual void removePendingRequests(const QStringList &identifiers) = 0;

    // Whether notifications can be shown at all; denied when the desktop has no notification service.
    [[nodiscard]] virtual AuthorizationStatus authorizationStatus() const { return AuthorizationStatus::Authorized; }

    // The delegate is not owned; null: every notification shows as posted.
    void setDelegate(NotificationDelegate *delegate) { m_delegate = delegate; }
    [[nodiscard]] NotificationDelegate *delegate() const { return m_delegate; }
    // Replaces the whole set of categories.
    void setNotificationCategories(const QList<NotificationCategory> &categories) { m_categories = categories; }
    [[nodiscard]] const QList<NotificationCategory> &notificationCategories() const { return m_categories; }
    // The buttons of a category; none for an unknown or empty identifier.
    [[nodiscard]] QList<NotificationAction> actionsOf(const QString &categoryIdentifier) const;

private:
    NotificationDelegate *m_delegate = nullptr;
    QList<NotificationCategory> m_categories;
};
