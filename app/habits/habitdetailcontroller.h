#pragma once

#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SettingsStore;

// The C++ behind the habit detail panel: the header's texts, the four statistic cards, the
// weekly trend's captions, the history rows and the month the heat map shows. It writes
// nothing; day gestures go to the section.
class HabitDetailController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Habit *habit READ habit WRITE setHabit NOTIFY habitChanged)
    Q_PROPERTY(int streak READ streak NOTIFY figuresChanged)
    /// Whether the streak runs, which lights its flame.
    Q_PROPERTY(bool hasStreak READ hasStreak NOTIFY figuresChanged)
    /// "No active streak", "4-day streak" or "2-week streak".
    Q_PROPERTY(QString streakText READ streakText NOTIFY figuresChanged)
    Q_PROPERTY(QString goalText READ goalText NOTIFY figuresChanged)
    /// The distinct reminder times, ascending, as the locale's short times.
    Q_PROPERTY(QStringList reminderLabels READ reminderLabels NOTIFY figuresChanged)
    /// HabitStat values: the current and best streak, the check-ins, the completion.
    Q_PROPERTY(QVariantList statCards READ statCards NOTIFY figuresChanged)
    Q_PROPERTY(QString trendRule READ trendRule NOTIFY figuresChanged)
    /// "5 of 12 weeks on goal".
    Q_PROPERTY(QString trendLegend READ trendLegend NOTIFY figuresChanged)
    Q_PROPERTY(QString trendAccessibilityLabel READ trendAccessibilityLabel NOTIFY figuresChanged)
    /// HabitHistoryRow values, newest first.
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY figuresChanged)
    /// "Last 20 check-ins", or empty without check-ins.
    Q_PROPERTY(QString historyCaption READ historyCaption NOTIFY figuresChanged)
    /// The first day of the month the heat map shows.
    Q_PROPERTY(QDate month READ month NOTIFY monthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    Q_PROPERTY(bool canGoToNextMonth READ canGoToNextMonth NOTIFY monthChanged)
    Q_PROPERTY(QStringList weekdaySymbols READ weekdaySymbols NOTIFY monthChanged)
    /// "3× per day" for a target of 2 or more; empty otherwise.
    Q_PROPERTY(QString perDayText READ perDayText NOTIFY figuresChanged)

public:
    // Made by QML: takes the settings from the view services in classBegin().
    explicit HabitDetailController(QObject *parent = nullptr);
    explicit HabitDetailController(const SettingsStore &settings, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] Habit *habit() const { return m_habit; }
    void setHabit(Habit *habit);
    [[nodiscard]] int streak() const;
    [[nodiscard]] bool hasStreak() const { return HabitMetrics::isActiveStreak(streak()); }
    [[nodiscard]] QString streakText() const;
    [[nodiscard]] QString goalText() const;
    [[nodiscard]] QStringList reminderLabels() const;
    [[nodiscard]] QVariantList statCards() const;
    [[nodiscard]] QString trendRule() const;
    [[nodiscard]] QString trendLegend() const;
    [[nodiscard]] QString trendAccessibilityLabel() const;
    [[nodiscard]] QVariantList historyRows() const;
    [[nodiscard]] QString historyCaption() const;
    [[nodiscard]] QDate month() const { return m_month; }
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] bool canGoToNextMonth() const;
    [[nodiscard]] QStringList weekdaySymbols() const;
    [[nodiscard]] QString perDayText() const;

    // Moves the heat map by whole months, never past the current one.
    Q_INVOKABLE void changeMonth(int offset);

Q_SIGNALS:
    void habitChanged();
    void figuresChanged();
    void monthChanged();

private:
    [[nodiscard]] QDate currentMonth() const;
    [[nodiscard]] HabitMetrics::Moment moment() const;

    const SettingsStore *m_settings = nullptr;
    QPointer<Habit> m_habit;
    QDate m_month;
};
