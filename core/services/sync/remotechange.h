#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

// One change as a back end stores, sends and returns it.
struct RemoteChange {
    QString entityKind;
    QUuid entityID;
    QString operation;
    // The payload record of the kind, when the change carries one.
    std::optional<QByteArray> payload;
    // The change's place in the back end's order; the pull cursor advances over it.
    QDateTime updatedAt;
    // The edit time on the device that made the change.
    std::optional<QDateTime> clientUpdatedAt;
    // The back end's id of the stored change; absent while it is being pushed.
    std::optional<QString> rowID;
    std::optional<QUuid> authorID;
    std::optional<QUuid> deviceID;

    friend bool operator==(const RemoteChange &, const RemoteChange &) = default;

    // The keyed form with the field names as keys; absent optionals are left out, dates are
    // seconds since 2001-01-01 00:00:00 UTC and the payload is Base64.
    [[nodiscard]] QJsonObject toJson() const;
    // None when a required key is missing or any key holds the wrong type.
    [[nodiscard]] static std::optional<RemoteChange> fromJson(const QJsonObject &object);
};
