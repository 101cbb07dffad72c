#pragma once

#include "platform/notifications/notificationrequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

class Habit;
class NotificationCenter;
class SettingsStore;

// Turns a habit's reminder times into pending notifications named "habit-<id>-<minutes>" (and
// "-<weekday>" per scheduled weekday), replacing what was pending for that habit. The centre's
// pending list is the only record of what is scheduled. Work on one habit runs one request at a
// time: a reschedule made while another is under way waits for it, and only the newest waiting
// one runs, so an older request can never stay pending after a newer reschedule.
class HabitReminderScheduler : public QObject {
    Q_OBJECT
public:
    // The settings say whether notifications and habit reminders are on.
    HabitReminderScheduler(NotificationCenter &center, const SettingsStore &settings, QObject *parent = nullptr);

    // "habit-" + the habit's upper-case id + "-".
    [[nodiscard]] static QString prefix(const QUuid &habitID);
    // What the habit's current state and the notification preferences call for: nothing for an
    // archived habit, with notifications or habit reminders off, or without reminder times.
    // Each request fires at its next occurrence after now.
    [[nodiscard]] QList<NotificationRequest> requestsFor(const Habit &habit) const;

    void reschedule(const Habit &habit);
    void cancel(const QUuid &habitID);

private:
    struct Plan {
        QString prefix;
        QList<NotificationRequest> requests;
    };
    struct Queue {
        std::optional<Plan> waiting;
    };

    void enqueue(const QUuid &habitID, Plan plan);
    void run(const QUuid &habitID, const Plan &plan);
    void apply(const QUuid &habitID, const Plan &plan, const QList<NotificationRequest> &pending);

    NotificationCenter &m_center;
    const SettingsStore &m_settings;
    // Habits with work under way at the centre, and the newest plan waiting behind it.
    QHash<QUuid, Queue> m_running;
};
