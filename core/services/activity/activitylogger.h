#pragma once

#include <QString>
#include <QUuid>
#include <optional>

class ModelContext;
class SettingsStore;
class TaskItem;

// The road by which an edit becomes visible everywhere: it writes the activity entry, which the
// sync recorder queues with the edited record and the widget snapshot follows. It also names the
// local account and posts partner notices.
namespace ActivityLogger {
// The words callers log as actions.
namespace Action {
inline const QString created = QStringLiteral("created");
inline const QString completed = QStringLiteral("completed");
inline const QString uncompleted = QStringLiteral("uncompleted");
inline const QString edited = QStringLiteral("edited");
inline const QString deleted = QStringLiteral("deleted");
inline const QString restored = QStringLiteral("restored");
inline const QString commented = QStringLiteral("commented");
inline const QString assigned = QStringLiteral("assigned");
inline const QString shared = QStringLiteral("shared");
inline const QString unshared = QStringLiteral("unshared");
inline const QString checkedIn = QStringLiteral("checkedIn");
inline const QString connected = QStringLiteral("connected");
inline const QString disconnected = QStringLiteral("disconnected");
// A partner's change that would have deleted or moved away the user's record, which stayed.
inline const QString kept = QStringLiteral("kept");
} // namespace Action

// The id of the local account (the first marked isMe), or none.
[[nodiscard]] std::optional<QUuid> currentAccountID(ModelContext &context);

// Saves the context with the new entry; a failed save is logged and the entry stays pending.
void log(const QString &kind, const std::optional<QUuid> &entityID, const QString &title, const QString &action,
         const QString &detail, bool isShared, ModelContext &context);
// A task's edit; it counts as shared when the task or its list is.
void logTask(const TaskItem &task, const QString &action, const QString &detail, ModelContext &context);

// A partner did something: a notice shown at once, when the settings have partner notices on.
void notifyPartnerActivity(const SettingsStore &settings, const QString &title, const QString &body);
} // namespace ActivityLogger
