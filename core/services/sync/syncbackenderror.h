#pragma once

#include <QString>

// Why a sync call failed: a transport or server failure with its message, a back end that
// cannot be used, or a session the server no longer accepts.
class SyncBackendError {
public:
    enum class Kind { Network, NotConfigured, Unauthorized };

    [[nodiscard]] static SyncBackendError network(const QString &message) { return { Kind::Network, message }; }
    // The reason, when given, is what the user reads in place of the general text.
    [[nodiscard]] static SyncBackendError notConfigured(const QString &reason = {})
    {
        return { Kind::NotConfigured, reason };
    }
    [[nodiscard]] static SyncBackendError unauthorized() { return { Kind::Unauthorized, {} }; }

    [[nodiscard]] Kind kind() const { return m_kind; }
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
