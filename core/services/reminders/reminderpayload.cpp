/*
 * Reads the kind and the record ids back out of a notification's user info, each on its own, so an
 * unusable value leaves only its own field empty.
 */
#include "core/services/reminders/reminderpayload.h"

#include "platform/uuidtext.h"

namespace {
std::optional<QString> textOf(const QVariantMap &userInfo, const QString &key)
{
    const QVariant value = userInfo.value(key);
    // A missing key yields an invalid variant and fails here too.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QUuid> uuidOf(const QVariantMap &userInfo, const QString &key)
{
    const auto text = textOf(userInfo, key);
    return text ? UuidText::parse(*text) : std::nullopt;
}
} // namespace

ReminderPayload ReminderPayload::from(const QVariantMap &userInfo)
{
    return { textOf(userInfo, ReminderKeys::kind), uuidOf(userInfo, ReminderKeys::taskID),
             uuidOf(userInfo, ReminderKeys::habitID) };
}
