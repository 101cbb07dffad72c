/*
 * Computes focus statistics by walking the session list afresh on each call; nothing is kept
 * between calls. Streaks and shields work on sets of calendar days, built by focusDaySet and
 * shieldedDays, while totals and breakdowns add up seconds. Unfinished focus sessions count toward
 * time, but only completed ones make a focus day. autoProtectStreak is the one function here that
 * changes something: it updates the profile's shields and protected days, which currentStreak then
 * needs to be given to bridge the missed day.
 */
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/localdays.h"
#include "platform/calendar.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
bool isFocus(const FocusSession &session)
{
    return session.kind() == u"focus"_s;
}

bool isCompletedFocus(const FocusSession &session)
{
    return isFocus(session) && session.completed();
}

// Reduces the stored moments to calendar days, so two moments on the same day count as one shield.
QSet<QDate> shieldedDays(const QList<QDateTime> &protectedDays, const Calendar &calendar)
{
    QSet<QDate> days;
    for (const QDateTime &day : protectedDays)
        days.insert(calendar.dateOf(day));
    return days;
}

// Sums focus seconds per name, where `name` is the session getter to group by, so subjects and
// projects share one algorithm. Names are compared with letter case, so "Math" and "math" give two
// slices. Sessions with a blank name are left out.
QList<GroveBreakdownSlice> breakdown(const ForestCatalog::Sessions &sessions, int top,
                                     QString (FocusSession::*name)() const)
{
    QHash<QString, qint64> seconds;
    QStringList order; // first use, so that equal totals keep a stable order
    for (const FocusSession *session : sessions) {
        if (!isFocus(*session))
            continue;
        const QString key = ForestCatalog::trimmedName((session->*name)());
        if (key.isEmpty())
            continue;
        auto it = seconds.find(key);
        // A new name is also noted in `order`, because the hash alone would hand the names back in
        // no dependable order.
        if (it == seconds.end()) {
            it = seconds.insert(key, 0);
            order.append(key);
        }
        *it += session->durationSeconds();
    }
    QList<GroveBreakdownSlice> slices;
    slices.reserve(order.size());
    for (const QString &key : std::as_const(order))
        slices.append({ key, seconds.value(key) });
    // The sort must be stable to keep the first-use order among equal totals.
    std::stable_sort(slices.begin(), slices.end(),
                     [](const GroveBreakdownSlice &a, const GroveBreakdownSlice &b) { return a.seconds > b.seconds; });
    // A negative `top` is raised to 0 and gives an empty list, since a list cannot be resized
    // below zero.
    if (slices.size() > top)
        slices.resize(std::max(top, 0));
    return slices;
}
} // namespace

// Moves both ends inward past blanks, with `end` exclusive. A name made only of blanks leaves
// begin equal to end and gives an empty string, which the callers here treat as no name.
QString ForestCatalog::trimmedName(const QString &name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(name.at(begin)))
        ++begin;
    while (end > begin && blank(name.at(end - 1)))
        --end;
    return name.mid(begin, end - begin);
}

QSet<QDate> ForestCatalog::focusDaySet(const Sessions &sessions, const Calendar &calendar)
{
    QSet<QDate> days;
    LocalDays local(calendar);
    for (const FocusSession *session : sessions) {
        if (isCompletedFocus(*session))
            days.insert(local.dateOf(session->startedAt()));
    }
    return days;
}

int ForestCatalog::currentStreak(const Sessions &sessions, const QList<QDateTime> &protectedDays, const QDateTime &asOf,
                                 const Calendar &calendar)
{
    const QSet<QDate> focusDays = focusDaySet(sessions, calendar);
    const QSet<QDate> shielded = shieldedDays(protectedDays, calendar);
    const auto counts = [&](QDate day) { return focusDays.contains(day) || shielded.contains(day); };

    // With focus on Sunday and Tuesday, a shield on Monday and nothing yet on Wednesday, a call on
    // Wednesday steps back to Tuesday and counts 3.
    QDate day = calendar.dateOf(asOf);
    if (!counts(day))
        day = day.addDays(-1); // today may still be empty without breaking the streak
    int streak = 0;
    // The validity test ends the walk should the date run out of range.
    for (; day.isValid() && counts(day); day = day.addDays(-1))
        ++streak;
    return streak;
}

// Focus on Monday, nothing on Tuesday and a call on Wednesday spends a shield on Tuesday. Once
// Tuesday is among the protected days, a further call on Wednesday finds it shielded and spends
// nothing.
bool ForestCatalog::autoProtectStreak(ForestProfile &profile, const Sessions &sessions, const QDateTime &now,
                                      const Calendar &calendar)
{
    if (profile.streakProtectionTokens() <= 0)
        return false;
    const QSet<QDate> focusDays = focusDaySet(sessions, calendar);
    const QSet<QDate> shielded = shieldedDays(profile.protectedDays(), calendar);
    const QDate yesterday = calendar.dateOf(now).addDays(-1);
    const QDate dayBefore = yesterday.addDays(-1);
    if (!dayBefore.isValid())
        return false;
    if (focusDays.contains(yesterday) || shielded.contains(yesterday))
        return false;
    // A day that is only shielded does not count: shields never chain over two missed days.
    if (!focusDays.contains(dayBefore))
        return false;
    // Both changes belong together: the token pays for the protected day. They come after all the
    // checks, so a false return leaves the profile as it was.
    profile.setStreakProtectionTokens(profile.streakProtectionTokens() - 1);
    profile.setProtectedDays(profile.protectedDays() << calendar.startOfDay(yesterday));
    return true;
}

qint64 ForestCatalog::totalFocusSeconds(const Sessions &sessions)
{
    qint64 total = 0;
    for (const FocusSession *session : sessions) {
        if (isFocus(*session))
            total += session->durationSeconds();
    }
    return total;
}

int ForestCatalog::completedFocusCount(const Sessions &sessions)
{
    return int(std::count_if(sessions.cbegin(), sessions.cend(),
                             [](const FocusSession *session) { return isCompletedFocus(*session); }));
}

qint64 ForestCatalog::averageSessionSeconds(const Sessions &sessions)
{
    qint64 total = 0;
    qint64 count = 0;
    for (const FocusSession *session : sessions) {
        // Sessions under one second would lower the mean without adding time: lengths of 1500, 100
        // and 0 seconds give 1600 / 2 = 800.
        if (isFocus(*session) && session->durationSeconds() >= 1) {
            total += session->durationSeconds();
            ++count;
        }
    }
    // Without a counted session the result is 0, which also avoids dividing by zero.
    return count ? total / count : 0;
}

QList<GroveDayStat> ForestCatalog::dailyFocusMinutes(const Sessions &sessions, int days, const QDateTime &endingAt,
                                                     const Calendar &calendar)
{
    if (days <= 0)
        return {};
    const QDate last = calendar.dateOf(endingAt);
    // The last day is itself one of the days, so 7 days start 6 days before it.
    const QDate first = last.addDays(-(days - 1));
    // Only sessions that may fall in the range are converted to a local day.
    const QDateTime from = calendar.startOfDay(first).addDays(-1);
    // The window is a day wider than the range on both sides. A session caught in that margin is
    // summed under its own day, which the loop below never reads.
    const QDateTime to = calendar.startOfDay(last).addDays(2);
    QHash<QDate, qint64> seconds;
    for (const FocusSession *session : sessions) {
        const QDateTime &started = session->startedAt();
        if (isFocus(*session) && started >= from && started < to)
            seconds[calendar.dateOf(started)] += session->durationSeconds();
    }
    QList<GroveDayStat> stats;
    stats.reserve(days);
    // Days without a session still get an entry, with 0 minutes. Seconds are divided only after
    // summing, so two sessions of 90 seconds show as 3 minutes, not 2.
    for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1))
        stats.append({ calendar.startOfDay(day), int(seconds.value(day) / 60) });
    return stats;
}

// The end is exclusive, so adjoining intervals never count a session twice. Rounding down happens
// once, on the sum.
int ForestCatalog::focusMinutes(const Sessions &sessions, const QDateTime &from, const QDateTime &to)
{
    qint64 seconds = 0;
    for (const FocusSession *session : sessions) {
        if (isFocus(*session) && session->startedAt() >= from && session->startedAt() < to)
            seconds += session->durationSeconds();
    }
    return int(seconds / 60);
}

QList<GroveBreakdownSlice> ForestCatalog::subjectBreakdown(const Sessions &sessions, int top)
{
    return breakdown(sessions, top, &FocusSession::subjectName);
}

QList<GroveBreakdownSlice> ForestCatalog::projectBreakdown(const Sessions &sessions, int top)
{
    return breakdown(sessions, top, &FocusSession::listName);
}

// Looks at sessions of every kind, not just focus. The spelling of the newest use is kept: "Math"
// used after "math" appears once, as "Math".
QStringList ForestCatalog::recentSubjects(const Sessions &sessions, int limit)
{
    // Sorting a copy of the pointer list leaves the caller's order alone.
    Sessions newestFirst = sessions;
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const FocusSession *a, const FocusSession *b) { return a->startedAt() > b->startedAt(); });
    QStringList subjects;
    QSet<QString> seen;
    for (const FocusSession *session : std::as_const(newestFirst)) {
        const QString subject = trimmedName(session->subjectName());
        if (subject.isEmpty())
            continue;
        const QString key = subject.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        subjects.append(subject);
        if (subjects.size() >= limit)
            break;
    }
    return subjects;
}

QString ForestCatalog::durationLabel(qint64 seconds)
{
    if (seconds < 3600)
        return u"%1m"_s.arg(seconds % 3600 / 60);
    // Minutes are padded to two digits and leftover seconds dropped: 3959 seconds gives "1h 05m".
    return u"%1h %2m"_s.arg(seconds / 3600).arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'));
}
