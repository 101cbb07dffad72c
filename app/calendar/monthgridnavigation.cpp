/*
 * Works out the day a key leads to and the scroll offset that reveals a week row.
 */
#include "app/calendar/monthgridnavigation.h"

namespace MonthGridNavigation {

QDate moved(QDate from, int days, int months)
{
    return from.addDays(days).addMonths(months);
}

double offsetRevealing(int row, double offset, double rowHeight, double gridHeight)
{
    const double top = row * rowHeight;
    if (top < offset || rowHeight >= gridHeight)
        return top;
    // With rows of 50 in a grid of 300 at offset 0, row 6 ends at 350, giving offset 50.
    if (top + rowHeight > offset + gridHeight)
        return top + rowHeight - gridHeight;
    return offset;
}

} // namespace MonthGridNavigation
