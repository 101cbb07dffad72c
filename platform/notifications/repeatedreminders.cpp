/*
 * Filters a batch of due notifications in two passes: the first gathers a slot for each one whose
 * userInfo names a habit, the second drops those whose identifier yields a slot already gathered.
 */
#include "platform/notifications/repeatedreminders.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {
const QString habitIDKey = u"quorvale.habitID"_s;
const QString habitSchedulerPrefix = u"habit-"_s;
constexpr qsizetype uuidLength = 36;

// A habit and the minute its reminder fell due in.
QString slotOf(QStringView habitID, const QDateTime &fireDate)
{
    // Upper case lets ids that differ only in case match. The division cuts to whole minutes:
    // seconds 120 and 179 both give 2, while 180 gives 3.
    return habitID.toString().toUpper() + u'@' + QString::number(fireDate.toSecsSinceEpoch() / 60);
}

// The slot of a reminder of the habits' own scheduler; empty for any other notification.
QString schedulerSlot(const PendingNotification &notification)
{
    const QStringView id(notification.request.identifier);
    const qsizetype uuidEnd = habitSchedulerPrefix.size() + uuidLength;
    // The id ends at index 6 + 36 = 42; testing the size first keeps that index in range.
    if (!id.startsWith(habitSchedulerPrefix) || id.size() <= uuidEnd || id[uuidEnd] != u'-')
        return {};
    return slotOf(id.mid(habitSchedulerPrefix.size(), uuidLength), notification.nextFire);
}
} // namespace

QList<NotificationRequest> RepeatedReminders::withoutDuplicates(const QList<PendingNotification> &due)
{
    QSet<QString> engineSlots;
    for (const PendingNotification &notification : due) {
        const QString habitID = notification.request.userInfo.value(habitIDKey).toString();
        if (!habitID.isEmpty())
            engineSlots.insert(slotOf(habitID, notification.nextFire));
    }
    QList<NotificationRequest> kept;
    for (const PendingNotification &notification : due) {
        // An empty slot never matches, because each gathered one holds an '@'.
        if (engineSlots.isEmpty() || !engineSlots.contains(schedulerSlot(notification)))
            kept.append(notification.request);
    }
    return kept;
}
