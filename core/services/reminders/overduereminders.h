#pragma once

#include "platform/calendar.h"
#include "platform/notifications/notificationrequest.h"
#include "platform/store/storeresult.h"

#include <QDateTime>
#include <QList>
#include <QUuid>
#include <optional>

class ModelContext;
class SettingsStore;
class TaskItem;

// The engine's notifications about overdue tasks: the daily digest at a chosen time, and
// follow-ups that repeat the alarm every few hours, at most three ahead per task.
namespace OverdueReminders {
inline const QString digestIdentifier = QStringLiteral("quorvale.engine.digest");
inline const QString followUpPrefix = QStringLiteral("quorvale.engine.followup.");
inline constexpr int followUpsPerTask = 3;

struct FollowUpTime {
    int step = 0; // intervals after the due date
    QDateTime date;

    friend bool operator==(const FollowUpTime &, const FollowUpTime &) = default;
};

// Tasks not completed, not in the trash and with a due date, in the store's order.
[[nodiscard]] StoreResult<QList<TaskItem *>> openDatedTasks(ModelContext &context);
// A timed task is overdue once its due time has passed, an untimed one from the day after.
// The start of the day is worked out once, so one rule can judge many tasks.
class OverdueRule {
public:
    OverdueRule(const QDateTime &now, const Calendar &calendar);
    [[nodiscard]] bool isOverdue(const TaskItem &task) const;

private:
    QDateTime m_now;
    QDateTime m_startOfToday;
};
[[nodiscard]] bool isOverdue(const TaskItem &task, const QDateTime &now, const Calendar &calendar);
// How many open dated tasks are overdue at `now`; none when the store can't be read.
[[nodiscard]] qsizetype overdueCount(ModelContext &context, const QDateTime &now, const Calendar &calendar);

// The local time of day of minutes after midnight; none outside 0 to 1439.
[[nodiscard]] std::optional<RepeatingTime> dailyTime(qint64 minutesSinceMidnight);
// The digest, every day at its time; none while it is off.
[[nodiscard]] std::optional<NotificationRequest> digestRequest(const SettingsStore &settings);

// The next follow-up times after `now` of a task due at `lastDue`, steps ascending.
[[nodiscard]] QList<FollowUpTime> followUpFireDates(const QDateTime &lastDue, qint64 intervalHours,
                                                    const QDateTime &now, int maxCount);
[[nodiscard]] QString followUpIdentifier(const QUuid &taskID, int step);
// The `limit` soonest follow-ups of all overdue tasks, earliest first; follow-ups of one time
// keep the order of their tasks in the store and of their steps. None while follow-ups are off.
[[nodiscard]] QList<NotificationRequest> soonestFollowUps(ModelContext &context, const SettingsStore &settings,
                                                          const QDateTime &now, qsizetype limit);
} // namespace OverdueReminders
