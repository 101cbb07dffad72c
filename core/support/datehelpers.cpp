/*
 * Turns dates and instants into the text shown to the user. The overloads that take an instant
 * first ask the calendar for the local day or time, then format it with the locale's own pattern,
 * minus the parts not wanted; taskDueLabel picks a relative word or a fixed pattern instead.
 */
#include "core/support/datehelpers.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString DateHelpers::mediumDate(QDate date, const QLocale &locale)
{
    // The weekday goes together with its separator: at the start with what follows it, elsewhere
    // with the spaces and commas before it, so "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy".
    static const QRegularExpression weekday(u"^dddd\\W*|[\\s,]*dddd"_s);
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    format.replace(u"MMMM"_s, u"MMM"_s);
    return locale.toString(date, format);
}

QString DateHelpers::shortTime(QTime time, const QLocale &locale)
{
    static const QRegularExpression seconds(u"[:.]?ss?"_s);
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(seconds);
    return locale.toString(time, format);
}

QString DateHelpers::shortTime(const QDateTime &instant, const Calendar &calendar)
{
    return shortTime(calendar.timeOf(instant), calendar.locale());
}

QString DateHelpers::mediumDateTime(const QDateTime &instant, const Calendar &calendar)
{
    return QCoreApplication::translate("DateHelpers", "%1, %2")
        .arg(mediumDate(calendar.dateOf(instant), calendar.locale()), shortTime(instant, calendar));
}

QString DateHelpers::taskDueLabel(const QDateTime &date, bool withTime, const Calendar &calendar)
{
    // Both days come from the same calendar, so an instant near midnight is judged by the day in
    // that calendar's zone.
    const QDate day = calendar.dateOf(date);
    const QDate today = calendar.dateOf(Clock::now());
    QString label;
    if (day == today)
        label = QCoreApplication::translate("DateHelpers", "Today");
    else if (day == today.addDays(1))
        label = QCoreApplication::translate("DateHelpers", "Tomorrow");
    else if (day == today.addDays(-1))
        label = QCoreApplication::translate("DateHelpers", "Yesterday");
    else
        // Fixed patterns, so that a list never mixes this year's form with the locale's long date.
        label = calendar.locale().toString(day, day.year() == today.year() ? u"ddd, MMM d"_s : u"MMM d, yyyy"_s);
    if (withTime)
        label = QCoreApplication::translate("DateHelpers", "%1, %2").arg(label, shortTime(date, calendar));
    return label;
}
