#include "forestcatalog.h"

#include "calendar.h"
#include "focussession.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {
bool isFocus(const FocusSession &session)
{
    return session.kind() == u"focus"_s;
}
} // namespace

int ForestCatalog::focusMinutes(const QList<FocusSession *> &sessions, const QDateTime &from, const QDateTime &to)
{
    qint64 seconds = 0;
    for (const FocusSession *session : sessions) {
        if (isFocus(*session) && session->startedAt() >= from && session->startedAt() < to)
            seconds += session->durationSeconds();
    }
    return int(seconds / 60);
}

int ForestCatalog::currentStreak(const QList<FocusSession *> &sessions, const QList<QDateTime> &protectedDays,
                                 const QDateTime &asOf, const Calendar &calendar)
{
    QSet<QDate> days;
    for (const FocusSession *session : sessions) {
        if (isFocus(*session) && session->completed())
            days.insert(calendar.dateOf(session->startedAt()));
    }
    for (const QDateTime &day : protectedDays)
        days.insert(calendar.dateOf(day));

    QDate day = calendar.dateOf(asOf);
    if (!days.contains(day))
        day = day.addDays(-1);
    int streak = 0;
    for (; days.contains(day); day = day.addDays(-1))
        ++streak;
    return streak;
}
