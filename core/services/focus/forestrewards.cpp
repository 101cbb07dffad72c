/*
 * Turns recorded focus sessions into rewards: the points of one session, a snapshot of statistics,
 * and the achievements which that snapshot earns. evaluateAchievements takes a snapshot first and
 * tests the rows of the achievement table against it, so data runs from sessions to statistics to
 * profile. Of the three functions only evaluateAchievements changes the profile; the others just
 * compute.
 */
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/localdays.h"
#include "platform/calendar.h"

#include <QHash>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
bool isRewardedFocus(const FocusSession &session)
{
    return session.kind() == u"focus"_s && session.completed();
}
} // namespace

GrovePointsAward ForestCatalog::pointsAwarded(const FocusSession &session, int minutes, const Sessions &history,
                                              const Calendar &calendar)
{
    GrovePointsAward award;
    // A session of zero minutes still earns one point.
    award.base = std::max(minutes, 1);
    const QDate sessionDay = calendar.dateOf(session.startedAt());
    const QDate previousDay = sessionDay.addDays(-1);
    // The previous day as an interval of instants, so the history needs no conversion to days.
    const QDateTime from = calendar.startOfDay(previousDay);
    const QDateTime to = calendar.startOfDay(sessionDay);
    // Validity is tested first, so without a valid previous day the history is not searched and no
    // bonus is given.
    const bool focusedTheDayBefore =
        previousDay.isValid() && std::any_of(history.cbegin(), history.cend(), [&](const FocusSession *earlier) {
            return isRewardedFocus(*earlier) && earlier->startedAt() >= from && earlier->startedAt() < to;
        });
    // A quarter of the base, rounded to nearest with halves going up, and at least 1: base 25
    // gives 6, base 10 gives 3, base 1 gives 1.
    if (focusedTheDayBefore)
        award.streakBonus = std::max(int(std::lround(award.base / 4.0)), 1);
    award.linkedTaskBonus = session.taskID() ? 5 : 0;
    return award;
}

GroveStatsSnapshot ForestCatalog::snapshot(const Sessions &sessions, const ForestProfile &profile,
                                           bool didCompleteLinkedTask, const QDateTime &now, const Calendar &calendar)
{
    GroveStatsSnapshot stats;
    QHash<QDate, int> perDay;
    LocalDays local(calendar);
    for (const FocusSession *session : sessions) {
        if (session->kind() != u"focus"_s)
            continue;
        // Time is added before the completed check, so unfinished sessions count here too.
        stats.totalFocusSeconds += session->durationSeconds();
        if (session->completed() || session->withered())
            ++stats.plantedCount;
        if (!session->completed())
            continue;
        ++stats.completedSessions;
        // A day's count starts at 0 and is raised before the comparison, so the third session of a
        // day offers 3.
        stats.maxSessionsInOneDay = std::max(stats.maxSessionsInOneDay, ++perDay[local.dateOf(session->startedAt())]);
        const int hour = local.hourOf(session->startedAt());
        // Hours 0 to 7 qualify, so a start at 7:59 counts and one at 8:00 does not.
        stats.hasEarlyBird = stats.hasEarlyBird || hour <= 7;
        stats.hasNightOwl = stats.hasNightOwl || hour >= 22;
    }
    stats.currentStreak = currentStreak(sessions, profile.protectedDays(), now, calendar);
    stats.unlockedSpeciesCount = int(profile.unlockedPlantIDs().size());
    stats.unlockedSceneCount = int(profile.unlockedSceneIDs().size());
    stats.didCompleteLinkedTask = didCompleteLinkedTask;
    return stats;
}

QList<GroveAchievement> ForestCatalog::evaluateAchievements(ForestProfile &profile, const Sessions &sessions,
                                                            bool didCompleteLinkedTask, const QDateTime &now,
                                                            const Calendar &calendar)
{
    // Taken once, before the loop, so an achievement earned below cannot influence the check of a
    // later row.
    const GroveStatsSnapshot stats = snapshot(sessions, profile, didCompleteLinkedTask, now, calendar);
    QMap<QString, QDateTime> unlocked = profile.unlockedAchievements();
    QList<GroveAchievement> earned;
    for (const GroveAchievement &achievement : achievements()) {
        if (unlocked.contains(achievement.id) || !achievement.check(stats))
            continue;
        unlocked.insert(achievement.id, now);
        earned.append(achievement);
    }
    // All new unlocks reach the profile in one write, and a call that earns nothing leaves it
    // untouched.
    if (!earned.isEmpty())
        profile.setUnlockedAchievements(unlocked);
    return earned;
}
