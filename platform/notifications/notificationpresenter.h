#pragma once

#include "platform/notifications/notificationcategory.h"
#include "platform/notifications/notificationrequest.h"

#include <QObject>

// What puts a notification on the screen: the desktop's notification service, or a fake.
// Notifications are named by their request identifiers; showing one again replaces it.
class NotificationPresenter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the desktop has a service to show notifications.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    // The actions are left out where the desktop shows no buttons.
    virtual void show(const NotificationRequest &request, const QList<NotificationAction> &actions,
                      bool playsSound) = 0;

Q_SIGNALS:
    // A button, or NotificationCenter::defaultActionIdentifier for a click on the notification.
    void actionInvoked(const QString &identifier, const QString &actionIdentifier);
    void closed(const QString &identifier);
};
