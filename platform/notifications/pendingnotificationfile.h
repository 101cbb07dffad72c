#pragma once

#include "platform/notifications/notificationrequest.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

// A waiting request and the instant it fires next.
struct PendingNotification {
    NotificationRequest request;
    QDateTime nextFire;

    friend bool operator==(const PendingNotification &, const PendingNotification &) = default;
};
Q_DECLARE_TYPEINFO(PendingNotification, Q_RELOCATABLE_TYPE);

// The pending requests as a JSON file, so that they outlive the process. The file also names the
// time zone their next fire times were worked out in.
namespace PendingNotificationFile {
struct Contents {
    QList<PendingNotification> pending;
    QTimeZone timeZone;
    // Set when the file or some entry could not be read; the file was then copied aside first.
    QString error;
    // Set when no copy of such a file could be kept: it must not be replaced before keepCopy()
    // succeeds.
    bool needsCopy = false;
};

// A missing file reads as empty. Unreadable entries are skipped, and an unreadable file or entry
// leaves a copy of the file beside it, so that nothing it held is lost by the next write.
[[nodiscard]] Contents read(const QString &path);
// Copies the file beside it, the time in the copy's name; false (logged) when it can't.
[[nodiscard]] bool keepCopy(const QString &path);
// Written atomically; false (logged) when the file can't be written.
[[nodiscard]] bool write(const QString &path, const QList<PendingNotification> &pending, const QTimeZone &timeZone);
} // namespace PendingNotificationFile
