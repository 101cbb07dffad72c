#pragma once

#include <QString>

// Why a sync call failed: a server that answered with a failure and its message, a server that
// could not be reached (no answer, a time-out, a 5xx status) with the user text of why, a back end
// that cannot be used, or a session the server no longer accepts.
class SyncBackendError {
public:
    enum class Kind { Network, Unreachable, OverLong, NotConfigured, Unauthorized };

    [[nodiscard]] static SyncBackendError network(const QString &message) { return { Kind::Network, message }; }
    [[nodiscard]] static SyncBackendError unreachable(const QString &message) { return { Kind::Unreachable, message }; }
    // A reply larger than the request allowed, cut off unread.
    [[nodiscard]] static SyncBackendError overLong(const QString &message) { return { Kind::OverLong, message }; }
    // The reason, when given, is what the user reads in place of the general text.
    [[nodiscard]] static SyncBackendError notConfigured(const QString &reason = {})
    {
        return { Kind::NotConfigured, reason };
    }
    [[nodiscard]] static SyncBackendError unauthorized() { return { Kind::Unauthorized, {} }; }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The server may well answer a later try: nothing it said counts against the request.
    [[nodiscard]] bool isOutage() const { return m_kind == Kind::Unreachable || m_kind == Kind::OverLong; }
    // A smaller request may get through where this one's reply was too large.
    [[nodiscard]] bool isOverLong() const { return m_kind == Kind::OverLong; }
    // The text the user sees, unchanged from the server for network failures.
    [[nodiscard]] QString localizedDescription() const;

    friend bool operator==(const SyncBackendError &, const SyncBackendError &) = default;

private:
    SyncBackendError(Kind kind, const QString &message)
        : m_kind(kind)
        , m_message(message)
    {
    }

    Kind m_kind;
    QString m_message;
};
