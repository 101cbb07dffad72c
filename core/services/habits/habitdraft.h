#pragma once

#include <QList>
#include <QString>

class Habit;

// The values of the habit editor, held apart from the record until the user saves.
struct HabitDraft {
    QString name;
    QString icon = QStringLiteral("leaf");
    QString colorHex = QStringLiteral("4772FA");
    QList<int> weekdays; // weekday numbers in any order; empty means every day
    int dailyTarget = 1;
    int weeklyGoal = 0; // 0: no weekly goal
    QList<int> reminderMinutes; // in the editor's row order, repeats allowed
    bool isShared = false;

    [[nodiscard]] static HabitDraft forNewHabit(bool shareHabits);
    [[nodiscard]] static HabitDraft of(const Habit &habit);

    [[nodiscard]] QString trimmedName() const { return name.trimmed(); }
    [[nodiscard]] bool canSave() const { return !trimmedName().isEmpty(); }
    void toggleWeekday(int weekday);
    // The time a new reminder row starts at: 9:00 first, then an hour after the latest, at most 23:45.
    [[nodiscard]] int nextReminderMinutes() const;

    friend bool operator==(const HabitDraft &, const HabitDraft &) = default;
};
