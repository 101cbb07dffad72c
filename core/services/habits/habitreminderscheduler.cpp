/*
 * Turns a habit's reminder times into repeating notification requests and swaps them for the ones
 * already pending. Rescheduling and cancelling both make a plan, an identifier prefix with the
 * full set of wanted requests, which is empty for a cancel. A plan goes through enqueue, run and
 * apply, and the pending list arrives in a callback between the last two. m_running holds the
 * habits whose plan is under way, so that two plans for one habit don't interleave.
 */
#include "core/services/habits/habitreminderscheduler.h"

#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/sorteddistinct.h"
#include "platform/notifications/notificationcenter.h"
#include "platform/uuidtext.h"

#include <QPointer>
#include <algorithm>

using namespace Qt::StringLiterals;

HabitReminderScheduler::HabitReminderScheduler(NotificationCenter &center, const SettingsStore &settings,
                                               QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_settings(settings)
{
}

QString HabitReminderScheduler::prefix(const QUuid &habitID)
{
    // Every identifier of a habit starts with this text, which is how apply finds the old ones;
    // changing the format would leave requests pending under the old form unmatched.
    return u"habit-"_s + UuidText::format(habitID) + u'-';
}

QList<NotificationRequest> HabitReminderScheduler::requestsFor(const Habit &habit) const
{
    const bool remindersOn = m_settings.notificationsEnabled() && m_settings.habitRemindersEnabled();
    // Repeated times are merged, since they would produce requests with the same identifier.
    const QList<int> minutes = sortedDistinct(habit.reminderMinutes());
    // An empty result still matters to reschedule: its plan then removes what is pending and adds
    // nothing.
    if (habit.isArchived() || !remindersOn || minutes.isEmpty())
        return {};

    const int target = HabitMetrics::effectiveTarget(habit);
    const QString title = habit.name().isEmpty() ? tr("Habit reminder") : habit.name();
    const QString body =
        target == 1 ? tr("Time to check in.") : tr("Time to check in. Your goal is %1× today.").arg(target);
    const QList<int> weekdays = sortedDistinct(habit.scheduledWeekdays());
    const QString habitPrefix = prefix(habit.id());

    QList<NotificationRequest> requests;
    for (int m : minutes) {
        // Minutes past one day wrap: 1500 becomes hour 25 % 24 = 1, so 1:00. The identifier keeps
        // the unwrapped number.
        const QTime time((m / 60) % 24, m % 60);
        const NotificationRequest content { {}, title, body, m_settings.notificationSound(), std::nullopt };
        if (weekdays.isEmpty()) {
            NotificationRequest request = content;
            request.identifier = habitPrefix + QString::number(m);
            request.repeats = RepeatingTime { time.hour(), time.minute() };
            requests.append(request);
            continue;
        }
        // One request per time and weekday: 540 and 600 on weekdays 2 and 4 make four, with
        // endings such as "540-2".
        for (int weekday : weekdays) {
            NotificationRequest request = content;
            request.identifier = habitPrefix + QString::number(m) + u'-' + QString::number(weekday);
            request.repeats = RepeatingTime { time.hour(), time.minute(), weekday };
            requests.append(request);
        }
    }
    return requests;
}

void HabitReminderScheduler::reschedule(const Habit &habit)
{
    enqueue(habit.id(), { prefix(habit.id()), requestsFor(habit) });
}

void HabitReminderScheduler::cancel(const QUuid &habitID)
{
    enqueue(habitID, { prefix(habitID), {} });
}

void HabitReminderScheduler::enqueue(const QUuid &habitID, Plan plan)
{
    if (const auto running = m_running.find(habitID); running != m_running.end()) {
        // A newer plan replaces one still waiting. Nothing is lost, as each plan describes the
        // complete wanted state and not a change to it.
        running->waiting = std::move(plan);
        return;
    }
    // The entry has to exist before run, because apply looks it up to learn whether another plan
    // is waiting.
    m_running.insert(habitID, {});
    run(habitID, plan);
}

void HabitReminderScheduler::run(const QUuid &habitID, const Plan &plan)
{
    // The callback holds its own copies of the ID and plan, and the guarded pointer makes it do
    // nothing once the scheduler has been destroyed.
    m_center.pendingRequests([guard = QPointer(this), habitID, plan](const QList<NotificationRequest> &pending) {
        if (guard)
            guard->apply(habitID, plan, pending);
    });
}

void HabitReminderScheduler::apply(const QUuid &habitID, const Plan &plan, const QList<NotificationRequest> &pending)
{
    QStringList stale;
    for (const NotificationRequest &request : pending) {
        if (request.identifier.startsWith(plan.prefix))
            stale.append(request.identifier);
    }
    // Removal comes before adding because old and new requests can share identifiers; the other
    // way round, the new ones would be removed too.
    if (!stale.isEmpty())
        m_center.removePendingRequests(stale);
    for (const NotificationRequest &request : plan.requests)
        m_center.add(request);

    const auto running = m_running.find(habitID);
    if (running == m_running.end())
        return;
    if (!running->waiting) {
        m_running.remove(habitID);
        return;
    }
    // Emptying the slot keeps the plan from being run again by the next apply. The entry itself
    // stays, so plans arriving meanwhile go on waiting.
    const Plan next = *std::exchange(running->waiting, std::nullopt);
    run(habitID, next);
}
