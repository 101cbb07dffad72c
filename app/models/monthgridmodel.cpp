/*
 * Lays out the days around a cursor: its month and the week's first weekday give the first shown
 * day, and a cell's day is that day plus its row, worked out when data() is asked. A setter that
 * can move the grid remembers the old month, stores its new value and calls regrid(), which resets
 * the model or only refreshes the marks. The busy cells are a stored list, rebuilt when the busy
 * days or the layout change.
 */
#include "app/models/monthgridmodel.h"

#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/weekdaynames.h"

namespace {
QDate today()
{
    return Calendar::current().dateOf(Clock::now());
}

QDate firstOfMonth(QDate day)
{
    return QDate(day.year(), day.month(), 1);
}
} // namespace

// gridStart() reads m_cursor and m_firstWeekday, so both must stay declared, and thus initialised,
// before m_firstShown.
MonthGridModel::MonthGridModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_today(today())
    , m_selected(m_today)
    , m_cursor(m_today)
    , m_firstShown(gridStart())
{
}

void MonthGridModel::setFirstWeekday(int setting)
{
    if (setting == m_firstWeekday)
        return;
    const QDate monthBefore = firstOfMonth(m_cursor);
    m_firstWeekday = setting;
    regrid(monthBefore, m_firstShown);
    Q_EMIT firstWeekdayChanged();
}

QDateTime MonthGridModel::monthAnchor() const
{
    return Calendar::current().startOfDay(firstOfMonth(m_cursor));
}

void MonthGridModel::setMonthAnchor(const QDateTime &month)
{
    const QDate day = Calendar::current().dateOf(month);
    if (day.isValid() && firstOfMonth(day) != firstOfMonth(m_cursor))
        setCursor(firstOfMonth(day));
}

void MonthGridModel::setSelectedDate(QDate day)
{
    if (!day.isValid() || day == m_selected)
        return;
    const QDate monthBefore = firstOfMonth(m_cursor);
    // Both are stored before regrid(), so one dataChanged covers the picked day and the cursor.
    m_selected = day;
    m_cursor = day;
    regrid(monthBefore, m_firstShown);
    Q_EMIT selectedDateChanged();
    Q_EMIT cursorDateChanged();
}

void MonthGridModel::setCursor(QDate day)
{
    if (!day.isValid() || day == m_cursor)
        return;
    const QDate monthBefore = firstOfMonth(m_cursor);
    m_cursor = day;
    regrid(monthBefore, m_firstShown);
    Q_EMIT cursorDateChanged();
}

void MonthGridModel::setBusyDays(const QSet<QDate> &days)
{
    if (days == m_busyDays)
        return;
    m_busyDays = days;
    Q_EMIT busyDaysChanged();
    markBusyDays();
}

// The caller must take the old month before it changes m_cursor. The first shown day is compared
// too, because a new first weekday can shift the grid within the same month.
void MonthGridModel::regrid(QDate monthBefore, QDate shownBefore)
{
    const QDate shown = gridStart();
    if (shown == shownBefore && firstOfMonth(m_cursor) == monthBefore) {
        Q_EMIT dataChanged(index(0), index(cellCount - 1), { SelectedRole, CursorRole });
        return;
    }
    beginResetModel();
    m_firstShown = shown;
    // Read inside the reset, so the cells and the properties notified by monthChanged agree on
    // today.
    m_today = today();
    endResetModel();
    markBusyDays();
    Q_EMIT monthChanged();
}

void MonthGridModel::markBusyDays()
{
    QList<int> cells;
    // An empty set skips the loop and leaves no cells. Days of the neighbouring months are passed
    // over, although the grid shows them.
    for (int cell = 0; cell < cellCount && !m_busyDays.isEmpty(); ++cell) {
        const QDate day = m_firstShown.addDays(cell);
        if (isInMonth(day) && m_busyDays.contains(day))
            cells.append(cell);
    }
    if (cells == m_busyCells)
        return;
    m_busyCells = cells;
    Q_EMIT busyCellsChanged();
}

void MonthGridModel::moveCursor(int days)
{
    setCursor(m_cursor.addDays(days));
}

void MonthGridModel::showMonth(int offset)
{
    // Counting from the first lands on the first of the target month, whatever the months'
    // lengths; an offset of 0 brings the cursor back to day 1.
    setCursor(firstOfMonth(m_cursor).addMonths(offset));
}

int MonthGridModel::weekStart() const
{
    if (m_firstWeekday >= 1 && m_firstWeekday <= 7)
        return m_firstWeekday;
    return Calendar::current().firstWeekday();
}

QDate MonthGridModel::gridStart() const
{
    const QDate first = firstOfMonth(m_cursor);
    // Steps back 0 to 6 days; adding 7 keeps the remainder from going negative. March 2026 begins
    // on a Sunday (1); with weeks from Monday (2), (1 - 2 + 7) % 7 = 6, so the grid starts on 23
    // February. At most 6 + 31 = 37 cells are needed, so 42 hold any month.
    return first.addDays(-((Calendar::weekday(first) - weekStart() + 7) % 7));
}

bool MonthGridModel::isInMonth(QDate day) const
{
    return day.year() == m_cursor.year() && day.month() == m_cursor.month();
}

QString MonthGridModel::title() const
{
    const QLocale locale = Calendar::current().locale();
    return locale.standaloneMonthName(m_cursor.month()) + u' ' + QString::number(m_cursor.year());
}

QString MonthGridModel::shortTitle() const
{
    return Calendar::current().locale().standaloneMonthName(m_cursor.month(), QLocale::ShortFormat);
}

QString MonthGridModel::toolTipText() const
{
    return tr("Open %1").arg(title());
}

bool MonthGridModel::isCurrentMonth() const
{
    return isInMonth(m_today);
}

QStringList MonthGridModel::weekdayNames() const
{
    return WeekdayNames::ordered(Calendar::current(), m_firstWeekday, QLocale::ShortFormat);
}

int MonthGridModel::todayCell() const
{
    // In a grid from 23 February, 10 March is cell 15. A today among the neighbouring months' days
    // gives -1, though TodayRole is true for its cell.
    return isInMonth(m_today) ? int(m_firstShown.daysTo(m_today)) : -1;
}

int MonthGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cellCount;
}

QVariant MonthGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QDate day = m_firstShown.addDays(index.row());
    switch (role) {
    case DateRole:
        return forQml(day);
    case Qt::DisplayRole:
    case DayRole:
        return day.day();
    case NumberRole:
        // Only the month's own days show their number in the year view; the others keep their place.
        return isInMonth(day) ? QString::number(day.day()) : QString();
    case InMonthRole:
        return isInMonth(day);
    case TodayRole:
        return day == m_today;
    case SelectedRole:
        return day == m_selected;
    case CursorRole:
        return day == m_cursor;
    case SpokenNameRole: {
        const QString date = Calendar::current().locale().toString(day, QLocale::LongFormat);
        return day == m_today ? tr("Today, %1").arg(date) : date;
    }
    }
    return {};
}

QHash<int, QByteArray> MonthGridModel::roleNames() const
{
    return { { DateRole, "date" },     { DayRole, "day" },
             { NumberRole, "number" }, { InMonthRole, "inMonth" },
             { TodayRole, "today" },   { SelectedRole, "selected" },
             { CursorRole, "cursor" }, { SpokenNameRole, "spokenName" } };
}
