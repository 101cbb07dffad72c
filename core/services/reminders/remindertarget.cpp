/*
 * Finds the record a notification is about. The ids in the user info come first; the identifier is
 * parsed only when neither is there.
 */
#include "core/services/reminders/remindertarget.h"

#include "core/services/reminders/reminderpayload.h"
#include "platform/uuidtext.h"

namespace {
// 32 hex digits and 4 hyphens, without braces.
constexpr qsizetype uuidTextLength = 36;

// The UUID that `identifier` holds right after `prefix`, followed by a "-".
std::optional<QUuid> leadingUuid(QStringView identifier, QStringView prefix)
{
    if (!identifier.startsWith(prefix))
        return std::nullopt;
    const QStringView rest = identifier.mid(prefix.size());
    // The size test comes first so that the index is in range. For "habit-", a UUID and "-2", the
    // rest has 38 characters and the one at index 36 is the hyphen.
    if (rest.size() <= uuidTextLength || rest[uuidTextLength] != u'-')
        return std::nullopt;
    return UuidText::parse(rest.first(uuidTextLength));
}
} // namespace

ReminderTarget ReminderTarget::of(const NotificationRequest &request)
{
    const ReminderPayload payload = ReminderPayload::from(request.userInfo);
    if (payload.habitID)
        return { Kind::Habit, *payload.habitID };
    if (payload.taskID)
        return { Kind::Task, *payload.taskID };
    if (const auto habitID = leadingUuid(request.identifier, u"habit-"))
        return { Kind::Habit, *habitID };
    if (const auto taskID = taskOfReminder(request.identifier))
        return { Kind::Task, *taskID };
    return {};
}

std::optional<QUuid> ReminderTarget::taskOfReminder(QStringView identifier)
{
    return leadingUuid(identifier, u"");
}
