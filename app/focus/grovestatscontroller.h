#pragma once

#include "app/focus/grovestorewatch.h"

#include <QMetaObject>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FocusSession;
class GroveRewarder;
class ThemeManager;
class ModelContext;

// The C++ side of the statistics page: the four tiles, the minutes per day of the chosen range
// with the daily goal, the breakdowns by subject and project, the minutes the goal cards count,
// and this week against the last.
class GroveStatsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// 7, 14 or 30 days for the chart and the breakdowns.
    Q_PROPERTY(int rangeDays READ rangeDays WRITE setRangeDays NOTIFY changed)
    /// The range as the chart's segment: 0 a week, 1 two weeks, 2 a month.
    Q_PROPERTY(int rangeIndex READ rangeIndex WRITE setRangeIndex NOTIFY changed)
    /// MenuChoice entries of the range's segments, in rangeIndex order; the value is the range in days.
    Q_PROPERTY(QVariantList rangeChoices READ rangeChoices CONSTANT)
    /// GroveStatTile values, in the row's order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    /// GroveChartBar values, one a day, oldest first.
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    /// GroveChartMark values: the value axis from 0 to the chart's top in round steps.
    Q_PROPERTY(QVariantList valueMarks READ valueMarks NOTIFY changed)
    /// The daily goal as a fraction of the chart's height; negative when there is none.
    Q_PROPERTY(double goalFraction READ goalFraction NOTIFY changed)
    Q_PROPERTY(QString chartAccessibleName READ chartAccessibleName NOTIFY changed)
    /// GroveStatSlice values, the largest first.
    Q_PROPERTY(QVariantList subjects READ subjects NOTIFY changed)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    /// The goal cards are shown only for a profile.
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(int minutesToday READ minutesToday NOTIFY changed)
    Q_PROPERTY(int minutesThisWeek READ minutesThisWeek NOTIFY changed)
    /// Two GroveWeekColumn values, focused and sessions.
    Q_PROPERTY(QVariantList weekColumns READ weekColumns NOTIFY changed)
    Q_PROPERTY(QString bestDayName READ bestDayName NOTIFY changed)
    Q_PROPERTY(QString bestDayMinutes READ bestDayMinutes NOTIFY changed)
    Q_PROPERTY(QString lastWeekLine READ lastWeekLine NOTIFY changed)

public:
    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveStatsController(QObject *parent = nullptr);
    GroveStatsController(ModelContext &context, GroveRewarder &rewarder, const ThemeManager &theme,
                         QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] int rangeDays() const { return m_rangeDays; }
    void setRangeDays(int days);
    [[nodiscard]] int rangeIndex() const;
    void setRangeIndex(int index);
    [[nodiscard]] static QVariantList rangeChoices();
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantList days() const;
    [[nodiscard]] QVariantList valueMarks() const;
    [[nodiscard]] double goalFraction() const;
    [[nodiscard]] QString chartAccessibleName() const;
    [[nodiscard]] QVariantList subjects() const;
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] bool hasProfile() const;
    [[nodiscard]] int minutesToday() const;
    [[nodiscard]] int minutesThisWeek() const;
    [[nodiscard]] QVariantList weekColumns() const;
    [[nodiscard]] QString bestDayName() const;
    [[nodiscard]] QString bestDayMinutes() const;
    [[nodiscard]] QString lastWeekLine() const;

    // "up 15m", "down 2" or "even".
    [[nodiscard]] static QString deltaDescription(int delta, const QString &suffix);

Q_SIGNALS:
    void changed();

private:
    void attach(ModelContext &context, GroveRewarder &rewarder, const ThemeManager &theme);
    struct Week {
        int minutes = 0;
        int completed = 0;
        int lastMinutes = 0;
        int lastCompleted = 0;
        QString bestDay;
        int bestMinutes = 0;
    };

    [[nodiscard]] QList<FocusSession *> sessions() const;
    [[nodiscard]] QList<FocusSession *> rangeSessions() const;
    // The top of the value axis in minutes: the largest day or the goal, rounded up to a step.
    [[nodiscard]] int chartTop() const;
    [[nodiscard]] Week week() const;

    ModelContext *m_context = nullptr;
    GroveRewarder *m_rewarder = nullptr;
    const ThemeManager *m_theme = nullptr;
    GroveStoreWatch m_store { this };
    int m_rangeDays = 14;
};
