#pragma once

#include <QDate>
#include <QString>

class Habit;

// The words the habit views show about days, streaks and goals, in one place so that the list
// rows, the detail panel and the heat map say the same thing the same way.
namespace HabitTexts {
// The tooltip of a day: "Wed, Mar 11: Done", or "Wed, Mar 11: 1 of 3" for a target of 2 or more.
[[nodiscard]] QString dayHelp(const Habit &habit, QDate day, int count, const QString &datePattern);
// What a screen reader says of a day: "Wednesday, Mar 11, checked in" or "…, 1 of 3 check-ins".
[[nodiscard]] QString dayAccessibilityLabel(const Habit &habit, QDate day, int count);
// "No streak" or "4 days" / "2 wks".
[[nodiscard]] QString streakLine(const Habit &habit, int streak);
[[nodiscard]] QString streakAccessibilityLabel(const Habit &habit, int streak);
// "3/3 this wk" for a habit with a weekly goal; empty otherwise.
[[nodiscard]] QString weekProgress(const Habit &habit, int completeDaysThisWeek);
// "No active streak", "4-day streak" or "2-week streak".
[[nodiscard]] QString streakSentence(const Habit &habit, int streak);
// "Repeats Mon, Wed, Fri · 2× per day · goal 3 days/week", or "Every day"; the days in the order
// of weeks from the first-weekday preference.
[[nodiscard]] QString goalText(const Habit &habit, qint64 firstWeekdaySetting);
// "Goal: every scheduled day" or "Goal: 3 days/week".
[[nodiscard]] QString trendRule(const Habit &habit);
// A date in a fixed pattern in the current locale.
[[nodiscard]] QString formatDay(QDate day, const QString &pattern);
} // namespace HabitTexts
