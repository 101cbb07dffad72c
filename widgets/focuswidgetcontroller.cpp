/*
 * Turns the current snapshot's focus figures into a share of the goal and translated labels,
 * worked out afresh on each call.
 */
#include "widgets/focuswidgetcontroller.h"

#include <algorithm>

FocusWidgetController::FocusWidgetController(LinkOpener openLink, QObject *parent)
    : WidgetViewController(WidgetKind::Focus, std::move(openLink), parent)
{
}

double FocusWidgetController::progress() const
{
    const WidgetSnapshot::Focus &focus = snapshot().focus;
    if (focus.dailyGoalMinutes <= 0)
        return focus.minutesToday > 0 ? 1.0 : 0.0;
    // The cast keeps the fraction that whole-number division would drop: 75 of 120 minutes gives
    // 0.625, while 150 of 120 is held at 1.0.
    return std::min(1.0, double(focus.minutesToday) / double(focus.dailyGoalMinutes));
}

QString FocusWidgetController::goalText() const
{
    const qint64 goal = snapshot().focus.dailyGoalMinutes;
    return goal >= 1 ? tr("of %1 min").arg(goal) : tr("min today");
}

QString FocusWidgetController::streakText() const
{
    const qint64 streak = snapshot().focus.streakDays;
    return streak >= 1 ? tr("%1d").arg(streak) : QString();
}

QString FocusWidgetController::sessionsText() const
{
    const qint64 sessions = snapshot().focus.sessionsToday;
    return tr("%n session(s)", nullptr, int(sessions));
}
