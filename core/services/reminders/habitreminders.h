#pragma once

#include "platform/notifications/notificationrequest.h"

#include <QList>
#include <QUuid>
#include <optional>

class ModelContext;
class SettingsStore;

// The engine's repeating reminders of active habits: one per reminder time, and per scheduled
// weekday when the habit has a weekly schedule, with the "Check In" button.
namespace HabitReminders {
inline const QString identifierPrefix = QStringLiteral("quorvale.engine.habit.");

// None while habit reminders are off or the habits can't be read.
[[nodiscard]] QList<NotificationRequest> requests(ModelContext &context, const SettingsStore &settings);
// The prefix, the habit's UUID text, the minutes and the weekday or "all", joined by dots.
[[nodiscard]] QString identifier(const QUuid &habitID, int minutes, std::optional<int> weekday);
} // namespace HabitReminders
