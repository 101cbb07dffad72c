#pragma once

#include "core/services/sync/syncsession.h"

#include <QString>
#include <QUuid>
#include <optional>

// One sharing pair as a back end reports it; its identity is the pair id.
struct PartnerConnection {
    QUuid id;
    // The back end's word for the pair's state; "none" means no partner.
    QString status;
    SyncSession partner;

    friend bool operator==(const PartnerConnection &, const PartnerConnection &) = default;
};

// The one partner of a back end whose accounts have at most one.
struct PartnerStatus {
    QString status;
    std::optional<SyncSession> partner;

    friend bool operator==(const PartnerStatus &, const PartnerStatus &) = default;
};
