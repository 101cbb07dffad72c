#include "datehelpers.h"

#include "clock.h"

using namespace Qt::StringLiterals;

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
        label = calendar.locale().toString(day, u"MMM d, yyyy"_s);
    if (withTime)
        label += u", "_s + calendar.locale().toString(calendar.timeOf(date), QLocale::ShortFormat);
    return label;
}
