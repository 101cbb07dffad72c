#include "datehelpers.h"

#include "clock.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString DateHelpers::mediumDate(QDate date, const QLocale &locale)
{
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

QString DateHelpers::taskDueLabel(const QDateTime &date, bool withTime, const Calendar &calendar)
{
    const QDate day = calendar.dateOf(date);
    const QDate today = calendar.dateOf(Clock::now());
    QString label;
    if (day == today)
        label = u"Today"_s;
    else if (day == today.addDays(1))
        label = u"Tomorrow"_s;
    else if (day == today.addDays(-1))
        label = u"Yesterday"_s;
    else if (day.year() == today.year())
        label = calendar.locale().toString(day, u"ddd, MMM d"_s);
    else
        label = mediumDate(day, calendar.locale());
    if (withTime)
        label += u", "_s + shortTime(calendar.timeOf(date), calendar.locale());
    return label;
}
