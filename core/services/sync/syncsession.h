#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

// The signed-in account of the sync service.
struct SyncSession {
    QUuid accountID;
    QString email;
    QString displayName;

    friend bool operator==(const SyncSession &, const SyncSession &) = default;

    // The keyed form "accountID", "email", "displayName", all required.
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<SyncSession> fromJson(const QJsonObject &object);
};
