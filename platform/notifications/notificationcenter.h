#pragma once

#include "notificationrequest.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

// The desktop's local notifications: requests wait until their fire date and are then shown.
// Listing is asynchronous, as it is on a notification daemon; every call comes from the main
// thread and every completion runs there.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using PendingCompletion = std::function<void(const QList<NotificationRequest> &pending)>;

    using QObject::QObject;

    // The centre the application installed; using it before is a wiring error.
    [[nodiscard]] static NotificationCenter &current();
    // Returns the centre it replaces.
    static NotificationCenter *setCurrent(NotificationCenter *center);

    // Schedules the request, replacing a pending one with its identifier; without a fire date it
    // is shown at once.
    virtual void add(const NotificationRequest &request) = 0;
    // Calls the completion, after this call has returned, with the requests still waiting.
    virtual void pendingRequests(PendingCompletion completion) = 0;
    virtual void removePendingRequests(const QStringList &identifiers) = 0;
};
