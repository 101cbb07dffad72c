#include "app/activity/relativetime.h"

#include "core/support/datehelpers.h"

#include <QCoreApplication>

namespace {
QString counted(qint64 count, const char *unit, bool past)
{
    const QString name = QString::fromLatin1(unit);
    const QString amount = QString::number(count) + u' ' + (count == 1 ? name : name + u's');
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
        return counted(span / 60, "minute", past);
    if (span < 86400)
        return counted(span / 3600, "hour", past);
    const qint64 days = qAbs(calendar.dateOf(instant).daysTo(calendar.dateOf(now)));
    if (days <= 1)
        return past ? QCoreApplication::translate("RelativeTime", "yesterday")
                    : QCoreApplication::translate("RelativeTime", "tomorrow");
    if (days < 7)
        return counted(days, "day", past);
    if (days < 31)
        return counted(days / 7, "week", past);
    if (days < 365)
        return counted(days / 30, "month", past);
    return counted(days / 365, "year", past);
}

QString RelativeTime::tooltip(const QDateTime &instant, const Calendar &calendar)
{
    return DateHelpers::mediumDateTime(instant, calendar);
}
