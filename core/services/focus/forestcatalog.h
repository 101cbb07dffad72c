#pragma once

#include "core/services/focus/grovevalues.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>

class Calendar;
class FocusSession;
class ForestProfile;

// The grove's fixed tables (species, scenes, achievements) and the rules over the recorded focus
// sessions: statistics, streaks and shields, points and achievements. Days are the calendar days
// of the given calendar; a session belongs wholly to the day it started on.
namespace ForestCatalog {
using Sessions = QList<FocusSession *>;

[[nodiscard]] const QList<PlantSpecies> &plants();
[[nodiscard]] const QList<GroveScene> &scenes();
[[nodiscard]] const QList<GroveAchievement> &achievements();
// The species or scene of an id, matched exactly; an unknown id gives the first row.
[[nodiscard]] const PlantSpecies &plant(const QString &id);
[[nodiscard]] const GroveScene &scene(const QString &id);

// The start of every day on which a completed focus session started.
[[nodiscard]] QSet<QDate> focusDaySet(const Sessions &sessions, const Calendar &calendar);
// Days in a row with a completed focus session or a streak shield, counted back from the day of
// the moment (from the day before while that day has neither).
[[nodiscard]] int currentStreak(const Sessions &sessions, const QList<QDateTime> &protectedDays, const QDateTime &asOf,
                                const Calendar &calendar);
// Spends one shield on yesterday when it was missed and the day before was a focus day; the
// caller saves. Returns whether a shield was spent.
bool autoProtectStreak(ForestProfile &profile, const Sessions &sessions, const QDateTime &now,
                       const Calendar &calendar);

[[nodiscard]] qint64 totalFocusSeconds(const Sessions &sessions);
[[nodiscard]] int completedFocusCount(const Sessions &sessions);
// The mean length of the focus sessions of at least one second, rounded toward zero.
[[nodiscard]] qint64 averageSessionSeconds(const Sessions &sessions);
// One entry per day for the days ending with the day of the moment, oldest first.
[[nodiscard]] QList<GroveDayStat> dailyFocusMinutes(const Sessions &sessions, int days, const QDateTime &endingAt,
                                                    const Calendar &calendar);
// Whole minutes of the focus sessions, finished or not, that started in [from, to).
[[nodiscard]] int focusMinutes(const Sessions &sessions, const QDateTime &from, const QDateTime &to);
// Focus time per trimmed subject or project name, largest first, at most `top` slices.
[[nodiscard]] QList<GroveBreakdownSlice> subjectBreakdown(const Sessions &sessions, int top);
[[nodiscard]] QList<GroveBreakdownSlice> projectBreakdown(const Sessions &sessions, int top);
// The distinct subjects of the newest sessions (letter case ignored), newest first.
[[nodiscard]] QStringList recentSubjects(const Sessions &sessions, int limit);
// "45m" under an hour, "1h 05m" from an hour on.
[[nodiscard]] QString durationLabel(qint64 seconds);
// Trimmed of spaces and tabs at both ends; line breaks stay.
[[nodiscard]] QString trimmedName(const QString &name);

// The points for a completed session of these whole minutes, given the stored sessions.
[[nodiscard]] GrovePointsAward pointsAwarded(const FocusSession &session, int minutes, const Sessions &history,
                                             const Calendar &calendar);
[[nodiscard]] GroveStatsSnapshot snapshot(const Sessions &sessions, const ForestProfile &profile,
                                          bool didCompleteLinkedTask, const QDateTime &now, const Calendar &calendar);
// Records each achievement newly earned, dated now, in the profile; returns them in table order.
QList<GroveAchievement> evaluateAchievements(ForestProfile &profile, const Sessions &sessions,
                                             bool didCompleteLinkedTask, const QDateTime &now,
                                             const Calendar &calendar);
} // namespace ForestCatalog
