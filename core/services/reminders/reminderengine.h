#pragma once

#include "core/services/reminders/reminderpayload.h"
#include "core/services/reminders/remindertarget.h"
#include "core/services/reminders/taskreminderreconciler.h"
#include "platform/notifications/notificationcategory.h"
#include "platform/notifications/notificationdelegate.h"
#include "platform/timer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

class Habit;
class ModelContainer;
class ModelContext;
class NotificationCenter;
class SettingsStore;
class TaskItem;

// Owns the engine's notifications: habit reminders, the overdue digest and follow-ups, and
// snoozes. A refresh rebuilds them as a whole from the store, the follow-ups filling what the
// others leave of a budget of 48 requests. As the centre's delegate it decides at each delivery
// whether a notification shows, and it answers the "Complete", "Snooze 15m" and "Check In" buttons
// and a click on any notification.
class ReminderEngine : public QObject, public NotificationDelegate {
    Q_OBJECT
    /// When the last refresh ran; invalid before the first.
    Q_PROPERTY(QDateTime lastScheduledAt READ lastScheduledAt NOTIFY lastScheduledAtChanged)
    /// How many requests the last refresh built, whether or not they could be added.
    Q_PROPERTY(int scheduledCount READ scheduledCount NOTIFY scheduledCountChanged)

public:
    static constexpr int budget = 48;
    static constexpr std::chrono::milliseconds refreshDelay { 350 };
    static constexpr qint64 snoozeSeconds = 15 * 60;

    static inline const QString enginePrefix = QStringLiteral("quorvale.engine.");
    static inline const QString snoozePrefix = QStringLiteral("quorvale.engine.snooze.");
    static inline const QString taskCategory = QStringLiteral("TASK_REMINDER");
    static inline const QString habitCategory = QStringLiteral("HABIT_REMINDER");
    static inline const QString completeAction = QStringLiteral("QUORVALE_COMPLETE");
    static inline const QString snoozeAction = QStringLiteral("QUORVALE_SNOOZE");
    static inline const QString checkInAction = QStringLiteral("QUORVALE_CHECKIN");

    // The wait before a refresh runs on the given timers.
    ReminderEngine(SettingsStore &settings, NotificationCenter &center, TimerSource &timers, QObject *parent = nullptr);
    ~ReminderEngine() override;

    // The launch step: keeps the store, becomes the centre's delegate, registers the categories
    // and asks for a refresh and for the tasks' own reminders to catch up with the store. Until
    // then a refresh and an action do nothing.
    void start(ModelContainer &container);
    // Tasks a sync pull inserted, changed or deleted: their own reminders follow.
    void followPulledTasks(const QList<QUuid> &taskIDs) { m_taskReminders.followTasks(taskIDs); }
    [[nodiscard]] TaskReminderReconciler &taskReminders() { return m_taskReminders; }
    // A refresh a moment from now; a newer call within the wait replaces it.
    void refreshAll();
    // Refreshes now, as the wait would end.
    void performRefresh();

    [[nodiscard]] static QList<NotificationCategory> categories();
    [[nodiscard]] QDateTime lastScheduledAt() const { return m_lastScheduledAt; }
    [[nodiscard]] int scheduledCount() const { return m_scheduledCount; }

    // The rule for a notification arriving while a main window is active.
    [[nodiscard]] NotificationPresentation presentationOptions(const ReminderPayload &payload);
    void handleAction(const QString &actionIdentifier, const ReminderPayload &payload);

    NotificationPresentation willPresent(const NotificationRequest &request, bool frontmost) override;
    void didReceive(const NotificationRequest &request, const QString &actionIdentifier) override;

    // Records by id, completed and trashed ones included; null for none.
    [[nodiscard]] static TaskItem *fetchTask(const std::optional<QUuid> &id, ModelContext &context);
    [[nodiscard]] static Habit *fetchHabit(const std::optional<QUuid> &id, ModelContext &context);

Q_SIGNALS:
    void lastScheduledAtChanged();
    void scheduledCountChanged();
    // The user clicked a notification: the application comes forward and shows its record.
    void openRequested(const ReminderTarget &target);

private:
    [[nodiscard]] QList<NotificationRequest> buildScheduledRequests(ModelContext &context, const QDateTime &now) const;
    [[nodiscard]] bool isLive(const ReminderPayload &payload, ModelContext &context) const;
    void complete(const ReminderPayload &payload, ModelContext &context);
    void snooze(const ReminderPayload &payload, ModelContext &context);
    void checkIn(const ReminderPayload &payload, ModelContext &context);
    void scheduleSnooze(const TaskItem &task);

    SettingsStore &m_settings;
    NotificationCenter &m_center;
    QPointer<ModelContainer> m_container;
    std::unique_ptr<Timer> m_refreshTimer;
    TaskReminderReconciler m_taskReminders;
    QDateTime m_lastScheduledAt;
    int m_scheduledCount = 0;
};
