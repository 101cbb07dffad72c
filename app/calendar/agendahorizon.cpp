/*
 * Walks the days from an anchor's day on and asks a callback which of them hold items, both to
 * list those days and to find the first horizon, in the same steps as growing it, that reaches
 * one.
 */
#include "app/calendar/agendahorizon.h"

#include "platform/calendar.h"

#include <algorithm>

namespace AgendaHorizon {

QList<QDateTime> populatedDays(const QDateTime &anchor, int horizonDays, const HasItems &hasItems)
{
    const Calendar calendar = Calendar::current();
    const QDateTime first = calendar.startOfDay(anchor);
    QList<QDateTime> days;
    for (int offset = 0; offset < horizonDays; ++offset) {
        const QDateTime date = calendar.addDays(first, offset);
        if (!date.isValid())
            break;
        const QDateTime day = calendar.startOfDay(date);
        if (hasItems(day))
            days.append(day);
    }
    return days;
}

int grown(int horizonDays, int maxHorizon)
{
    // With a maximum of 365, a horizon of 345 gives 365, not 375.
    return std::min(horizonDays + growthDays, maxHorizon);
}

int reachingFirstItem(const QDateTime &anchor, int horizonDays, int maxHorizon, const HasItems &hasItems)
{
    const QList<QDateTime> upToMaximum = populatedDays(anchor, std::max(horizonDays, maxHorizon), hasItems);
    if (upToMaximum.isEmpty())
        return horizonDays;
    const qint64 firstOffset =
        Calendar::current().dateOf(anchor).daysTo(Calendar::current().dateOf(upToMaximum.first()));
    int horizon = horizonDays;
    // A horizon of n days covers offsets 0 to n - 1, hence <=: a first item at offset 75 takes 45
    // past 75 to 105.
    while (horizon <= firstOffset && horizon < maxHorizon)
        horizon = grown(horizon, maxHorizon);
    return horizon;
}

} // namespace AgendaHorizon
