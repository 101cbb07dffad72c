#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One local notification: what it says and when it fires. Requests share an identifier space in
// which a newer request replaces an older one of the same identifier. Title and body are plain
// text; a centre that shows markup escapes them.
struct NotificationRequest {
    QString identifier;
    QString title;
    QString body;
    bool playsSound = true;
    // None: delivered at once.
    std::optional<QDateTime> fireDate;

    friend bool operator==(const NotificationRequest &, const NotificationRequest &) = default;
};
