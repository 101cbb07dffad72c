#pragma once

#include <QDateTime>
#include <QList>

class Calendar;
class FocusSession;

// The grove's figures that are worked out from the recorded focus sessions.
namespace ForestCatalog {
// Whole minutes of the "focus" sessions, finished or not, that started in [from, to).
[[nodiscard]] int focusMinutes(const QList<FocusSession *> &sessions, const QDateTime &from, const QDateTime &to);
// Days in a row with a completed focus session or a streak shield, counted back from the day of
// the moment (from the day before while that day has neither).
[[nodiscard]] int currentStreak(const QList<FocusSession *> &sessions, const QList<QDateTime> &protectedDays,
                                const QDateTime &asOf, const Calendar &calendar);
} // namespace ForestCatalog
