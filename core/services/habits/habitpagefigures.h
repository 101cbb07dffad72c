#pragma once

#include "core/services/habits/habitmetrics.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Habit;

// Everything the Habits page shows of its habits at one moment: each row's streak line and the
// seven days of its week strip, and the stats strip over the active habits. Each habit's check-ins
// are counted once for all of its figures.
struct HabitPageFigures {
    struct Day {
        QDate date;
        int count = 0;
        bool isScheduled = true;
    };
    struct Row {
        const Habit *habit = nullptr;
        int streak = 0;
        QString streakUnit;
        std::optional<int> weeklyGoal;
        int completeDaysThisWeek = 0;
        QList<Day> week; // the seven days ending today, oldest first
    };

    QList<Row> rows; // in the order given
    HabitMetrics::Progress today; // over the active habits
    std::optional<HabitMetrics::Champion> champion; // over the active habits

    [[nodiscard]] static HabitPageFigures compute(const QList<const Habit *> &habits,
                                                  const HabitMetrics::Moment &moment);
};
