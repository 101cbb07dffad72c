#pragma once

#include "habit.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The weekly trend of a habit: one bar per week of the last twelve, its height the share of the
// week's target reached (0 to 100 %), in the habit colour when the week met its goal and faded
// when not, with the 0, 50 and 100 % marks on the trailing side and a date under every fourth week.
class HabitTrendChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Habit *habit READ habit WRITE setHabit NOTIFY habitChanged)
    Q_PROPERTY(QColor textColor MEMBER m_text WRITE setTextColor NOTIFY lookChanged)
    Q_PROPERTY(QColor secondaryTextColor MEMBER m_secondary WRITE setSecondaryTextColor NOTIFY lookChanged)
    /// Missed weeks are also hatched, so that met and missed differ by more than shade.
    Q_PROPERTY(bool colorBlindFriendly MEMBER m_colorBlind WRITE setColorBlindFriendly NOTIFY lookChanged)

public:
    static constexpr int weeks = 12;

    explicit HabitTrendChart(QQuickItem *parent = nullptr);

    [[nodiscard]] Habit *habit() const { return m_habit; }
    void setHabit(Habit *habit);
    void setTextColor(const QColor &color);
    void setSecondaryTextColor(const QColor &color);
    void setColorBlindFriendly(bool friendly);

    // The height of a week's bar in per cent: completed over target, at most 100; 0 without target.
    [[nodiscard]] static double percentage(int completedDays, int targetDays);
    // "Week of Mar 9, goal met" and the bar's value, "67 percent".
    [[nodiscard]] static QString weekAccessibilityLabel(QDate weekStart, bool succeeded);
    [[nodiscard]] static QString percentText(double percentage);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void habitChanged();
    void lookChanged();

private:
    QPointer<Habit> m_habit;
    QColor m_text;
    QColor m_secondary;
    bool m_colorBlind = false;
};
