#pragma once

#include "widgets/widgetviewcontroller.h"

// The Focus widget: today's focus minutes against the daily goal, the streak, the grove points
// and the sessions.
class FocusWidgetController : public WidgetViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The widget windows make their controllers.")
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(qint64 minutesToday READ minutesToday NOTIFY changed)
    Q_PROPERTY(QString goalText READ goalText NOTIFY changed)
    /// Empty without a streak.
    Q_PROPERTY(QString streakText READ streakText NOTIFY changed)
    Q_PROPERTY(qint64 grovePoints READ grovePoints NOTIFY changed)
    Q_PROPERTY(QString sessionsText READ sessionsText NOTIFY changed)
public:
    explicit FocusWidgetController(LinkOpener openLink, QObject *parent = nullptr);

    // Minutes of the goal, at most 1; without a goal, full once there is a minute.
    [[nodiscard]] double progress() const;
    [[nodiscard]] qint64 minutesToday() const { return snapshot().focus.minutesToday; }
    [[nodiscard]] QString goalText() const;
    [[nodiscard]] QString streakText() const;
    [[nodiscard]] qint64 grovePoints() const { return snapshot().focus.grovePoints; }
    [[nodiscard]] QString sessionsText() const;
};
