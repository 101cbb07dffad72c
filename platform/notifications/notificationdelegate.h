#pragma once

#include "platform/notifications/notificationrequest.h"

#include <QString>

// Whether a due notification shows, and with its sound.
struct NotificationPresentation {
    bool shows = true;
    bool playsSound = true;

    friend bool operator==(const NotificationPresentation &, const NotificationPresentation &) = default;
};

// The application's say in delivery: asked just before each notification shows, and told of
// every answer to one.
class NotificationDelegate {
public:
    virtual ~NotificationDelegate() = default;

    // `frontmost`: a main window of the application is active.
    [[nodiscard]] virtual NotificationPresentation willPresent(const NotificationRequest &request, bool frontmost) = 0;
    // A button of the notification, or NotificationCenter::defaultActionIdentifier for a click on it.
    virtual void didReceive(const NotificationRequest &request, const QString &actionIdentifier) = 0;
};
