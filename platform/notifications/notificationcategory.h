#pragma once

#include <QList>
#include <QString>

// A button of a notification, answered without opening a window.
struct NotificationAction {
    QString identifier;
    QString title;

    friend bool operator==(const NotificationAction &, const NotificationAction &) = default;
};

// The buttons that every notification of one category carries, in order.
struct NotificationCategory {
    QString identifier;
    QList<NotificationAction> actions;

    friend bool operator==(const NotificationCategory &, const NotificationCategory &) = default;
};
