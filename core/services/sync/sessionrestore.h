#pragma once

#include "core/services/sync/syncbackenderror.h"
#include "core/services/sync/syncsession.h"

#include <optional>

// What a back end finds at start of the session it keeps: one the server confirmed, one kept
// while the server can't be reached (with why), or none: nobody signed in, or the server refused
// the tokens.
struct SessionRestore {
    std::optional<SyncSession> session;
    std::optional<SyncBackendError> outage;

    [[nodiscard]] static SessionRestore confirmed(SyncSession session) { return { std::move(session), std::nullopt }; }
    [[nodiscard]] static SessionRestore kept(SyncSession session, SyncBackendError outage)
    {
        return { std::move(session), std::move(outage) };
    }
    [[nodiscard]] static SessionRestore none() { return {}; }
    [[nodiscard]] static SessionRestore of(std::optional<SyncSession> session)
    {
        return session ? confirmed(std::move(*session)) : none();
    }

    friend bool operator==(const SessionRestore &, const SessionRestore &) = default;
};
