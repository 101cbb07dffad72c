#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// What the desktop widgets show, as the application last wrote it: today's tasks, the next seven
// days, today's habits and the focus figures. The one definition of the file's format, for the
// application that writes it and the widget program that reads it.
struct WidgetSnapshot {
    struct Task {
        QUuid id;
        QString title;
        std::optional<QString> timeLabel; // absent for a task without a due time
        bool isOverdue = false;
        qint64 priority = 0;
        std::optional<QString> listName; // both absent for a task without a list
        std::optional<QString> listColorHex;

        friend bool operator==(const Task &, const Task &) = default;
    };
    struct Day {
        QString id; // "yyyy-MM-dd"
        QString label;
        QList<Task> items;

        friend bool operator==(const Day &, const Day &) = default;
    };
    struct Habit {
        QUuid id;
        QString name;
        QString icon;
        QString colorHex;
        qint64 doneToday = 0;
        qint64 targetToday = 1;
        qint64 streakDays = 0; // weeks for a habit with a weekly goal

        friend bool operator==(const Habit &, const Habit &) = default;
    };
    struct Focus {
        qint64 minutesToday = 0;
        qint64 sessionsToday = 0;
        qint64 grovePoints = 0;
        qint64 streakDays = 0;
        qint64 dailyGoalMinutes = 0;

        friend bool operator==(const Focus &, const Focus &) = default;
    };

    QDateTime generatedAt;
    QString accentHex;
    QList<Task> todayTasks;
    qint64 overdueCount = 0;
    qint64 todayCount = 0;
    qint64 completedTodayCount = 0;
    QList<Day> upcomingDays;
    QList<Habit> habits;
    Focus focus;

    friend bool operator==(const WidgetSnapshot &, const WidgetSnapshot &) = default;

    // Compact JSON: UUIDs upper-case, "generatedAt" as ISO 8601 in UTC with whole seconds, absent
    // optional fields left out.
    [[nodiscard]] QByteArray toJson() const;
    // Every field but the optional ones is required and must have its JSON type; anything else
    // makes the whole document unreadable. Unknown keys are ignored; null optionals are absent.
    [[nodiscard]] static std::optional<WidgetSnapshot> fromJson(const QByteArray &json);
};
