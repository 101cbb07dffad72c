/*
 * Fills the grid of one small month and marks in it today and the busy days. Setting the month
 * rebuilds each cell once, reading the clock and the calendar there, so that data() only hands out
 * stored values. The busy days arrive separately and in either order: both setters end in the same
 * marking step, which matches the days' starts against the cells. The title and the spoken names
 * are worked out from the month anchor when they are read.
 */
#include "app/calendar/calendarminimonthmodel.h"

#include "core/services/calendar/calendarscheduler.h"
#include "platform/calendar.h"
#include "platform/clock.h"

void CalendarMiniMonthModel::setMonthAnchor(const QDateTime &month)
{
    if (month == m_monthAnchor)
        return;
    beginResetModel();
    m_monthAnchor = month;
    m_days.clear();
    m_todayCell = -1;
    const Calendar calendar = Calendar::current();
    const QDate shown = calendar.dateOf(month);
    const QDate today = calendar.dateOf(Clock::now());
    for (const QDateTime &start : CalendarScheduler::monthGridDays(month)) {
        const QDate date = calendar.dateOf(start);
        // Only the month's own days show: the others keep their place in the grid.
        if (date.year() == shown.year() && date.month() == shown.month()) {
            // The size before the append is the index this day is about to get. In a month whose
            // 1st sits in cell 2, the 15th finds 16 cells already there and becomes cell 16.
            if (date == today)
                m_todayCell = int(m_days.size());
            m_days.append(Day { calendar.startOfDay(start), QString::number(date.day()), date == today });
        } else {
            // An empty Day has an invalid start, and that alone tells a blank cell: InMonthRole
            // reads it as false and markBusyDays skips it.
            m_days.append(Day {});
        }
    }
    markBusyDays();
    endResetModel();
    Q_EMIT monthAnchorChanged();
}

void CalendarMiniMonthModel::setBusyDays(const QVariantList &days)
{
    // The list is kept as given for the property's reader, while the set serves the lookups.
    // QDateTime compares and hashes by instant, so a UTC entry still matches a cell's start held
    // in local time.
    m_busyDayList = days;
    m_busyDays.clear();
    // Dates from QML come in local time, which asks the system for its zone at every reading.
    for (const QVariant &day : days)
        m_busyDays.insert(day.toDateTime().toUTC());
    Q_EMIT busyDaysChanged();
    markBusyDays();
}

void CalendarMiniMonthModel::markBusyDays()
{
    QList<int> cells;
    for (qsizetype cell = 0; cell < m_days.size(); ++cell) {
        const QDateTime &start = m_days.at(cell).start;
        // A variant that holds no date enters the set as an invalid QDateTime. Testing the cell's
        // start first keeps blank cells from matching such an entry.
        if (start.isValid() && m_busyDays.contains(start))
            cells.append(int(cell));
    }
    if (cells == m_busyCells)
        return;
    m_busyCells = cells;
    Q_EMIT busyCellsChanged();
}

QString CalendarMiniMonthModel::title() const
{
    const Calendar calendar = Calendar::current();
    return calendar.locale().standaloneMonthName(calendar.dateOf(m_monthAnchor).month(), QLocale::ShortFormat);
}

bool CalendarMiniMonthModel::isCurrentMonth() const
{
    const Calendar calendar = Calendar::current();
    const QDate month = calendar.dateOf(m_monthAnchor);
    const QDate today = calendar.dateOf(Clock::now());
    // The year counts too: March 2025 is not the current month in March 2026.
    return month.year() == today.year() && month.month() == today.month();
}

QString CalendarMiniMonthModel::toolTipText() const
{
    return tr("Open %1").arg(accessibleName());
}

QString CalendarMiniMonthModel::accessibleName() const
{
    const Calendar calendar = Calendar::current();
    return calendar.locale().toString(calendar.dateOf(m_monthAnchor), u"MMMM yyyy");
}

int CalendarMiniMonthModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant CalendarMiniMonthModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Day &day = m_days.at(index.row());
    switch (role) {
    case NumberRole:
        return day.number;
    case InMonthRole:
        return day.start.isValid();
    case TodayRole:
        return day.isToday;
    default:
        return {};
    }
}

QHash<int, QByteArray> CalendarMiniMonthModel::roleNames() const
{
    return { { NumberRole, "number" }, { InMonthRole, "inMonth" }, { TodayRole, "isToday" } };
}
