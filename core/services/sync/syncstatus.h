#pragma once

#include <QObject>
#include <QString>

// The sync state that the status dots show: an error with its message, disabled, offline, idle
// or syncing.
class SyncStatus {
    Q_GADGET
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
public:
    enum class Kind { Error, Disabled, Offline, Idle, Syncing };
    Q_ENUM(Kind)

    SyncStatus() = default;
    [[nodiscard]] static SyncStatus error(const QString &message) { return SyncStatus(Kind::Error, message); }
    [[nodiscard]] static SyncStatus disabled() { return SyncStatus(Kind::Disabled); }
    [[nodiscard]] static SyncStatus offline() { return SyncStatus(Kind::Offline); }
    [[nodiscard]] static SyncStatus idle() { return SyncStatus(Kind::Idle); }
    [[nodiscard]] static SyncStatus syncing() { return SyncStatus(Kind::Syncing); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The error's text, shown unchanged; empty for the other kinds.
    [[nodiscard]] QString message() const { return m_message; }

    friend bool operator==(const SyncStatus &, const SyncStatus &) = default;

private:
    explicit SyncStatus(Kind kind, const QString &message = {})
        : m_kind(kind)
        , m_message(message)
    {
    }

    Kind m_kind = Kind::Disabled;
    QString m_message;
};
