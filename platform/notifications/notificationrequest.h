#pragma once

#include <QDateTime>
#include <QString>
#include <QTypeInfo>
#include <QVariantMap>
#include <optional>

// A local time of day that comes back every day, or every week on one weekday.
struct RepeatingTime {
    int hour = 0;
    int minute = 0;
    // 1 = Sunday ... 7 = Saturday; none: every day.
    std::optional<int> weekday {};

    friend bool operator==(const RepeatingTime &, const RepeatingTime &) = default;
};

// One local notification: what it says and when it fires. Requests share an identifier space in
// which a newer request replaces an older one of the same identifier. Title and body are plain
// text; a centre that shows markup escapes them.
struct NotificationRequest {
    QString identifier;
    QString title;
    QString body;
    bool playsSound = true;
    // None: delivered at once, unless the request repeats.
    std::optional<QDateTime> fireDate {};
    // The buttons come from the registered category of this identifier; empty: no buttons.
    QString categoryIdentifier {};
    // Text values that the delegate reads back when the notification is shown or answered.
    QVariantMap userInfo {};
    // When set, the request fires at every match of this local time and fireDate plays no part.
    std::optional<RepeatingTime> repeats {};

    friend bool operator==(const NotificationRequest &, const NotificationRequest &) = default;
};
// Its members are Qt values kept behind one pointer and plain values, so lists of requests move
// them with realloc() rather than copying each when they grow.
Q_DECLARE_TYPEINFO(NotificationRequest, Q_RELOCATABLE_TYPE);
