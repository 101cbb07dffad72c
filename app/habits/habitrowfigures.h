#pragma once

#include "core/services/habits/habitmetrics.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Habit;

// One habit's row of the Habits page as QML reads it: the streak line and the seven dots of
// its week strip.
struct HabitRowFigures {
    Q_GADGET
    QML_VALUE_TYPE(habitRowFigures)
    Q_PROPERTY(int streak MEMBER streak)
    /// Whether the streak runs, which lights its flame.
    Q_PROPERTY(bool hasStreak MEMBER hasStreak)
    Q_PROPERTY(QString streakText MEMBER streakText)
    Q_PROPERTY(QString streakAccessibilityLabel MEMBER streakAccessibilityLabel)
    /// "3/3 this wk" for a habit with a weekly goal; empty otherwise.
    Q_PROPERTY(QString weekProgress MEMBER weekProgress)
    /// HabitDay values, the seven days ending today, oldest first.
    Q_PROPERTY(QVariantList days MEMBER days)
public:
    int streak = 0;
    bool hasStreak = false;
    QString streakText;
    QString streakAccessibilityLabel;
    QString weekProgress;
    QVariantList days;

    [[nodiscard]] static HabitRowFigures of(const Habit &habit, const HabitMetrics::Moment &moment);

    friend bool operator==(const HabitRowFigures &, const HabitRowFigures &) = default;
};
