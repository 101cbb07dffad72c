#pragma once

#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <optional>

// The words the reminder engine writes into its notifications' user info.
namespace ReminderKeys {
inline const QString kind = QStringLiteral("quorvale.kind");
inline const QString taskID = QStringLiteral("quorvale.taskID");
inline const QString habitID = QStringLiteral("quorvale.habitID");
} // namespace ReminderKeys

namespace ReminderKinds {
inline const QString habit = QStringLiteral("habit");
inline const QString followUp = QStringLiteral("followUp");
inline const QString digest = QStringLiteral("digest");
inline const QString task = QStringLiteral("task");
} // namespace ReminderKinds

// What an engine notification says about itself, read back from its user info.
struct ReminderPayload {
    std::optional<QString> kind;
    std::optional<QUuid> taskID;
    std::optional<QUuid> habitID;

    // Values of the wrong type, and text that is no UUID, count as absent.
    [[nodiscard]] static ReminderPayload from(const QVariantMap &userInfo);

    friend bool operator==(const ReminderPayload &, const ReminderPayload &) = default;
};
