#pragma once

#include <QString>
#include <QUuid>

// The signed-in account of the sync service.
struct SyncSession {
    QUuid accountID;
    QString email;
    QString displayName;

    friend bool operator==(const SyncSession &, const SyncSession &) = default;
};
