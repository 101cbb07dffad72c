#pragma once

#include "app/habits/habitpainteditem.h"

#include <QtQml/qqmlregistration.h>

// The weekly trend of a habit: one bar per week of the last twelve, its height the share of the
// week's target reached (0 to 100 %), in the habit colour when the week met its goal and faded
// when not, with the 0, 50 and 100 % marks on the trailing side and a date under every fourth week.
class HabitTrendChart : public HabitPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int weeks = 12;

    explicit HabitTrendChart(QQuickItem *parent = nullptr);

    // The height of a week's bar in per cent: completed over target, at most 100; 0 without target.
    [[nodiscard]] static double percentage(int completedDays, int targetDays);
    // "Week of Mar 9, goal met" and the bar's value, "67 percent".
    [[nodiscard]] static QString weekAccessibilityLabel(QDate weekStart, bool succeeded);
    [[nodiscard]] static QString percentText(double percentage);

    void paint(QPainter *painter) override;
};
