/*
 * Keeps the scheduled habit, digest and follow-up notifications in step with the store and the
 * settings, and reacts when a notification arrives or is answered. refreshAll() arms a single-shot
 * timer; its timeout runs performRefresh(), which builds the new requests and swaps them in once
 * the centre returns its pending list. Arrivals come in through willPresent(), clicks and buttons
 * through didReceive(), and both read the request's user info to find the record concerned.
 * start() has to come first, because refreshes and actions work on the container it stores.
 * Snoozes stand apart: they are added directly from a button, and a refresh does not rebuild them.
 */
#include "core/services/reminders/reminderengine.h"

#include "core/models/habit.h"
#include "core/models/taskitem.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/reminders/habitreminders.h"
#include "core/services/reminders/overduereminders.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/services/tasks/taskservice.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/notifications/notificationcenter.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

namespace {
// The engine's requests that a refresh replaces; snoozes survive unless notifications are off.
bool isReplacedByRefresh(const QString &identifier, bool enabled)
{
    // snoozePrefix itself begins with enginePrefix, so this single test takes the snoozes along.
    if (!enabled)
        return identifier.startsWith(ReminderEngine::enginePrefix);
    // Snoozes are missing from this list because buildScheduledRequests() does not produce them;
    // removing one here would lose it.
    return identifier.startsWith(HabitReminders::identifierPrefix)
        || identifier.startsWith(OverdueReminders::digestIdentifier)
        || identifier.startsWith(OverdueReminders::followUpPrefix);
}

// The name depends on the task id alone, so a task has one snooze identifier and complete() can
// cancel it without reading the pending list.
QString snoozeIdentifier(const QUuid &taskID)
{
    return ReminderEngine::snoozePrefix + UuidText::format(taskID);
}

// The snoozes of a task and of its subtasks at every depth.
void appendSnoozeIdentifiers(QStringList &identifiers, const TaskItem &task)
{
    // The identifiers are derived, not looked up, so the list may name tasks that were never
    // snoozed.
    identifiers.append(snoozeIdentifier(task.id()));
    for (const TaskItem *subtask : TaskDependencyHelper::descendants(task))
        identifiers.append(snoozeIdentifier(subtask->id()));
}

// An absent id gives null without a lookup. A deleted record can still be found in the context,
// hence the second check.
template<typename Record> Record *fetchByID(const std::optional<QUuid> &id, ModelContext &context)
{
    Record *record = id ? context.find<Record>(*id) : nullptr;
    return record && !record->isDeleted() ? record : nullptr;
}
} // namespace

ReminderEngine::ReminderEngine(SettingsStore &settings, NotificationCenter &center, TimerSource &timers,
                               QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_center(center)
    , m_refreshTimer(timers.createTimer(Qt::PreciseTimer))
    , m_taskReminders(center, timers)
{
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(refreshDelay);
    connect(m_refreshTimer.get(), &Timer::timeout, this, &ReminderEngine::performRefresh);
}

ReminderEngine::~ReminderEngine()
{
    // The centre must not keep a pointer to a destroyed engine, but a delegate that has taken over
    // since is left in place.
    if (m_center.delegate() == this)
        m_center.setDelegate(nullptr);
}

void ReminderEngine::start(ModelContainer &container)
{
    // The container is stored before the engine becomes the delegate, so a notification arriving
    // from then on can be checked against the store.
    m_container = &container;
    m_center.setDelegate(this);
    m_center.setNotificationCategories(categories());
    refreshAll();
    m_taskReminders.start(container);
}

void ReminderEngine::refreshAll()
{
    // Starting again restarts the wait: calls at 0, 100 and 300 ms lead to one refresh at 650 ms.
    m_refreshTimer->start();
}

void ReminderEngine::performRefresh()
{
    // A direct call cancels the waiting refresh, which would otherwise repeat the same work.
    m_refreshTimer->stop();
    if (!m_container)
        return;
    const bool enabled = m_settings.notificationsEnabled();
    const QDateTime now = Clock::now();
    // With notifications off the list is empty, so the callback below only removes requests.
    const QList<NotificationRequest> requests =
        enabled ? buildScheduledRequests(m_container->mainContext(), now) : QList<NotificationRequest>();
    if (std::exchange(m_scheduledCount, int(requests.size())) != m_scheduledCount)
        Q_EMIT scheduledCountChanged();
    if (std::exchange(m_lastScheduledAt, now) != m_lastScheduledAt)
        Q_EMIT lastScheduledAtChanged();

    // The callback captures the centre and copies of the values but not the engine, so it does not
    // depend on the engine still existing when the list arrives.
    NotificationCenter *center = &m_center;
    center->pendingRequests([center, enabled, requests](const QList<NotificationRequest> &pending) {
        QStringList stale;
        for (const NotificationRequest &request : pending) {
            if (isReplacedByRefresh(request.identifier, enabled))
                stale.append(request.identifier);
        }
        // Removal comes before the additions, since a rebuilt request may carry the identifier of
        // a stale one and would be removed with it.
        if (!stale.isEmpty())
            center->removePendingRequests(stale);
        // Without authorization the stale requests are still gone by now; only the additions are
        // skipped.
        if (requests.isEmpty() || center->authorizationStatus() != NotificationCenter::AuthorizationStatus::Authorized)
            return;
        for (const NotificationRequest &request : requests)
            center->add(request);
    });
}

// Habit reminders and the digest are never cut; follow-ups fill what they leave of the budget,
// soonest first.
QList<NotificationRequest> ReminderEngine::buildScheduledRequests(ModelContext &context, const QDateTime &now) const
{
    QList<NotificationRequest> requests = HabitReminders::requests(context, m_settings);
    if (auto digest = OverdueReminders::digestRequest(m_settings))
        requests.append(std::move(*digest));
    // With 40 habit reminders and a digest, 7 slots are left for follow-ups. With 50 and a digest
    // the result is -3, so no follow-up is added and the list exceeds the budget.
    const qsizetype freeSlots = budget - requests.size();
    if (freeSlots > 0)
        requests.append(OverdueReminders::soonestFollowUps(context, m_settings, now, freeSlots));
    return requests;
}

// The action identifiers are the ones handleAction() compares with. Snoozes carry the task
// category too, so a snoozed reminder can be completed or snoozed again.
QList<NotificationCategory> ReminderEngine::categories()
{
    return { { taskCategory, { { completeAction, tr("Complete") }, { snoozeAction, tr("Snooze 15m") } } },
             { habitCategory, { { checkInAction, tr("Check In") } } } };
}

NotificationPresentation ReminderEngine::presentationOptions(const ReminderPayload &payload)
{
    if (!m_settings.notificationsEnabled())
        return { false, false };
    const NotificationPresentation shown { true, m_settings.notificationSound() };
    const NotificationPresentation hidden { false, false };
    // Without a store or a kind there is nothing to check against, so the notification shows.
    if (!m_container || !payload.kind)
        return shown;
    ModelContext &context = m_container->mainContext();
    const QDateTime now = Clock::now();
    const Calendar calendar = Calendar::current();
    if (*payload.kind == ReminderKinds::habit) {
        const Habit *habit = fetchHabit(payload.habitID, context);
        if (!habit)
            return hidden;
        const QList<int> weekdays = habit->scheduledWeekdays();
        // An empty weekday list sets no restriction; otherwise today's weekday must be in it.
        if (!weekdays.isEmpty() && !weekdays.contains(calendar.weekday(now)))
            return hidden;
        const QDate today = calendar.dateOf(now);
        const QList<QDateTime> checkIns = habit->checkInDays();
        // Check-ins are counted by calendar day, not over the last 24 hours. With a daily target
        // of 3, two check-ins today still show the reminder and the third hides it; a target of 0
        // or less is treated as 1.
        const auto count = std::count_if(checkIns.cbegin(), checkIns.cend(),
                                         [&](const QDateTime &day) { return calendar.dateOf(day) == today; });
        return count < std::max(habit->dailyTarget(), 1) ? shown : hidden;
    }
    if (*payload.kind == ReminderKinds::digest)
        return OverdueReminders::overdueCount(context, now, calendar) > 0 ? shown : hidden;
    // The task is tested again at delivery, because its state may have changed since the request
    // was built.
    if (*payload.kind == ReminderKinds::followUp) {
        const TaskItem *task = fetchTask(payload.taskID, context);
        return task && OverdueReminders::isOverdue(*task, now, calendar) ? shown : hidden;
    }
    // Snoozes and unknown kinds end up here; for snoozes, willPresent() has already checked that
    // the task is open.
    return shown;
}

// Whatever the window: nothing shows with notifications off, a digest needs an overdue task, and
// a reminder of a task completed, trashed or gone meanwhile stays away.
NotificationPresentation ReminderEngine::willPresent(const NotificationRequest &request, bool frontmost)
{
    const ReminderPayload payload = ReminderPayload::from(request.userInfo);
    // Before start() there is no store to ask, so only the setting can hold a notification back.
    if (!m_settings.notificationsEnabled() || (m_container && !isLive(payload, m_container->mainContext())))
        return { false, false };
    // In front, the current sound setting applies; otherwise the sound choice stored in the
    // request does.
    if (frontmost)
        return presentationOptions(payload);
    return { true, request.playsSound };
}

bool ReminderEngine::isLive(const ReminderPayload &payload, ModelContext &context) const
{
    // An absent kind equals none of these strings, so a notification without one falls through and
    // counts as live.
    if (payload.kind == ReminderKinds::digest)
        return OverdueReminders::overdueCount(context, Clock::now(), Calendar::current()) > 0;
    // This is looser than presentationOptions(), which also wants a follow-up's task to be
    // overdue. Habits are not checked here at all, so their weekday and target rules apply only
    // while a window is in front.
    if (payload.kind == ReminderKinds::followUp || payload.kind == ReminderKinds::task) {
        const TaskItem *task = fetchTask(payload.taskID, context);
        return task && !task->isCompleted() && !task->isInTrash();
    }
    return true;
}

void ReminderEngine::didReceive(const NotificationRequest &request, const QString &actionIdentifier)
{
    if (actionIdentifier == NotificationCenter::defaultActionIdentifier)
        Q_EMIT openRequested(ReminderTarget::of(request));
    else
        handleAction(actionIdentifier, ReminderPayload::from(request.userInfo));
}

void ReminderEngine::handleAction(const QString &actionIdentifier, const ReminderPayload &payload)
{
    if (!m_container)
        return;
    ModelContext &context = m_container->mainContext();
    // An identifier that matches none of the three is ignored.
    if (actionIdentifier == completeAction)
        complete(payload, context);
    else if (actionIdentifier == snoozeAction)
        snooze(payload, context);
    else if (actionIdentifier == checkInAction)
        checkIn(payload, context);
}

void ReminderEngine::complete(const ReminderPayload &payload, ModelContext &context)
{
    TaskItem *task = fetchTask(payload.taskID, context);
    // A second press on the button stops here, so the completion is neither repeated nor logged
    // twice.
    if (!task || task->isCompleted())
        return;
    // Collected first: completing a repeating task adds its next occurrence, which keeps its own.
    QStringList snoozes;
    appendSnoozeIdentifiers(snoozes, *task);
    TaskService::complete(*task, context);
    // Set before the save so that the new time is stored with the completion.
    task->setModifiedAt(Clock::now());
    // A failed save is only logged; the steps after it still run.
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore, "completing from a notification: save failed: %s", qUtf8Printable(saved.error()));
    ActivityLogger::logTask(*task, ActivityLogger::Action::completed, QString(), context);
    // The snoozes need removing by name, because the refresh requested next leaves them pending
    // while notifications are on.
    m_center.removePendingRequests(snoozes);
    refreshAll();
}

void ReminderEngine::snooze(const ReminderPayload &payload, ModelContext &context)
{
    const TaskItem *task = fetchTask(payload.taskID, context);
    // The notification may be older than the task's present state, so a task completed or trashed
    // since is not snoozed.
    if (!task || task->isCompleted() || task->isInTrash())
        return;
    scheduleSnooze(*task);
}

void ReminderEngine::scheduleSnooze(const TaskItem &task)
{
    if (!m_settings.notificationsEnabled())
        return;
    NotificationRequest request { snoozeIdentifier(task.id()),
                                  task.title().isEmpty() ? tr("Task reminder") : task.title(), tr("Snoozed reminder."),
                                  m_settings.notificationSound() };
    request.categoryIdentifier = taskCategory;
    // The id is written as text because ReminderPayload::from() accepts strings only. These two
    // entries let the later delivery check the task, act on it and open it.
    request.userInfo = { { ReminderKeys::kind, ReminderKinds::task },
                         { ReminderKeys::taskID, UuidText::format(task.id()) } };
    // Counted from the button press, not from the original fire time: pressed at 10:20, it fires
    // at 10:35.
    request.fireDate = Clock::now().addSecs(snoozeSeconds);
    m_center.add(request);
}

void ReminderEngine::checkIn(const ReminderPayload &payload, ModelContext &context)
{
    Habit *habit = fetchHabit(payload.habitID, context);
    const QDateTime now = Clock::now();
    // The call below is a toggle, so it is reached only while the habit is not checked in.
    if (!habit || habit->isCheckedIn(now))
        return;
    habit->toggleCheckIn(now);
    // The logger saves with its entry, queues the habit (and, when shared, the entry) for sync
    // and asks for a widget refresh.
    ActivityLogger::log(u"habit"_s, habit->id(), habit->name(), ActivityLogger::Action::checkedIn, QString(),
                        habit->isShared(), context);
}

TaskItem *ReminderEngine::fetchTask(const std::optional<QUuid> &id, ModelContext &context)
{
    return fetchByID<TaskItem>(id, context);
}

Habit *ReminderEngine::fetchHabit(const std::optional<QUuid> &id, ModelContext &context)
{
    return fetchByID<Habit>(id, context);
}
