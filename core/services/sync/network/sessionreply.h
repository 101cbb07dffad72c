#pragma once

#include "core/services/sync/syncsession.h"

#include <QString>
#include <optional>

// A server's reply to a sign-in: its two tokens and the account.
struct SessionReply {
    QString accessToken;
    QString refreshToken;
    SyncSession session;
};

// A session reply read strictly; `failure` is the user text when it is unusable.
struct SessionReplyResult {
    std::optional<SessionReply> reply;
    QString failure;
};
