/*
 * Turns the distance between two instants into a short phrase for the past or the future. Under a
 * day it counts elapsed seconds, from a day on it counts calendar dates, and each count is cut
 * down to whole units.
 */
#include "app/activity/relativetime.h"

#include "core/support/datehelpers.h"

#include <QCoreApplication>

namespace {
// The count in its unit, a "%n minute(s)" text of RelativeTime, as gone by or to come.
QString counted(qint64 count, const char *unit, bool past)
{
    // The unit texts are only marked for translation where they are passed in; the lookup happens
    // here, where the count fills %n and picks the plural form.
    const QString amount = QCoreApplication::translate("RelativeTime", unit, nullptr, int(count));
    return past ? QCoreApplication::translate("RelativeTime", "%1 ago").arg(amount)
                : QCoreApplication::translate("RelativeTime", "in %1").arg(amount);
}
} // namespace

QString RelativeTime::format(const QDateTime &instant, const QDateTime &now, const Calendar &calendar)
{
    const qint64 seconds = instant.secsTo(now);
    const bool past = seconds >= 0;
    const qint64 span = qAbs(seconds);
    if (span < 60)
        return QCoreApplication::translate("RelativeTime", "now");
    if (span < 3600)
        return counted(span / 60, QT_TRANSLATE_N_NOOP("RelativeTime", "%n minute(s)"), past);
    if (span < 86400)
        return counted(span / 3600, QT_TRANSLATE_N_NOOP("RelativeTime", "%n hour(s)"), past);
    // Dates, not spans of 24 hours: Monday 01:00 seen from Tuesday 23:00 is 46 hours back but one
    // date, so "yesterday"; Monday 23:00 seen from Wednesday 01:00 is 26 hours but "2 days ago".
    const qint64 days = qAbs(calendar.dateOf(instant).daysTo(calendar.dateOf(now)));
    if (days <= 1)
        return past ? QCoreApplication::translate("RelativeTime", "yesterday")
                    : QCoreApplication::translate("RelativeTime", "tomorrow");
    if (days < 7)
        return counted(days, QT_TRANSLATE_N_NOOP("RelativeTime", "%n day(s)"), past);
    if (days < 31)
        return counted(days / 7, QT_TRANSLATE_N_NOOP("RelativeTime", "%n week(s)"), past);
    if (days < 365)
        return counted(days / 30, QT_TRANSLATE_N_NOOP("RelativeTime", "%n month(s)"), past);
    return counted(days / 365, QT_TRANSLATE_N_NOOP("RelativeTime", "%n year(s)"), past);
}

QString RelativeTime::tooltip(const QDateTime &instant, const Calendar &calendar)
{
    return DateHelpers::mediumDateTime(instant, calendar);
}
