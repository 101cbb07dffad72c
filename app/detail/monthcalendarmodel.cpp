/*
 * Derives a 42-cell month grid from the selected day, the cursor and the weekday setting; no cells
 * are stored, data() adds the row to firstShownDay(). The setters take the first shown day before
 * they change a value and hand it to regrid(), which compares it with the new one. The change
 * signals follow once the grid is up to date.
 */
#include "app/detail/monthcalendarmodel.h"

#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/weekdaynames.h"

using namespace Qt::StringLiterals;

namespace {
QDate today()
{
    return Calendar::current().dateOf(Clock::now());
}
} // namespace

MonthCalendarModel::MonthCalendarModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_selected(today())
    , m_cursor(m_selected)
{
}

void MonthCalendarModel::setFirstWeekday(int setting)
{
    if (setting == m_firstWeekday)
        return;
    const QDate shownBefore = firstShownDay();
    m_firstWeekday = setting;
    regrid(shownBefore);
    Q_EMIT firstWeekdayChanged();
}

void MonthCalendarModel::setSelectedDate(QDate day)
{
    if (!day.isValid() || day == m_selected)
        return;
    const QDate shownBefore = firstShownDay();
    m_selected = day;
    // Set before regrid(), since the cursor's month decides which days are shown.
    m_cursor = day;
    regrid(shownBefore);
    Q_EMIT selectedDateChanged();
    Q_EMIT cursorDateChanged();
}

void MonthCalendarModel::setCursor(QDate day)
{
    if (!day.isValid() || day == m_cursor)
        return;
    const QDate shownBefore = firstShownDay();
    m_cursor = day;
    regrid(shownBefore);
    Q_EMIT cursorDateChanged();
}

void MonthCalendarModel::regrid(QDate shownBefore)
{
    // The firsts of two months lie at least 28 days apart and the grid steps back at most 6, so an
    // equal first day means the month is the same and only the marks can differ.
    if (firstShownDay() != shownBefore) {
        beginResetModel();
        endResetModel();
        return;
    }
    Q_EMIT dataChanged(index(0), index(cellCount - 1), { SelectedRole, CursorRole });
}

void MonthCalendarModel::moveCursor(int days)
{
    setCursor(m_cursor.addDays(days));
}

void MonthCalendarModel::showMonth(int offset)
{
    // Going through day 1 avoids short months: from 31 March an offset of 1 gives 1 April.
    const QDate month = QDate(m_cursor.year(), m_cursor.month(), 1).addMonths(offset);
    setCursor(month);
}

int MonthCalendarModel::weekStart() const
{
    // Values outside 1 to 7, not just 0, fall back to the calendar's own.
    if (m_firstWeekday >= 1 && m_firstWeekday <= 7)
        return m_firstWeekday;
    return Calendar::current().firstWeekday();
}

QDate MonthCalendarModel::firstShownDay() const
{
    const QDate first(m_cursor.year(), m_cursor.month(), 1);
    // If the month begins on weekday 1 and weeks on 2, the grid starts (1 - 2 + 7) % 7 = 6 days
    // earlier. Adding 7 keeps the remainder from going negative.
    return first.addDays(-((Calendar::weekday(first) - weekStart() + 7) % 7));
}

QString MonthCalendarModel::title() const
{
    const QLocale locale = Calendar::current().locale();
    return locale.standaloneMonthName(m_cursor.month()) + u' ' + QString::number(m_cursor.year());
}

QStringList MonthCalendarModel::weekdayNames() const
{
    return WeekdayNames::ordered(Calendar::current(), m_firstWeekday, QLocale::ShortFormat);
}

int MonthCalendarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cellCount;
}

QVariant MonthCalendarModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QDate day = firstShownDay().addDays(index.row());
    switch (role) {
    case DateRole:
        return forQml(day);
    case Qt::DisplayRole:
    case DayRole:
        return day.day();
    case InMonthRole:
        return day.month() == m_cursor.month();
    case TodayRole:
        return day == today();
    case SelectedRole:
        return day == m_selected;
    case CursorRole:
        return day == m_cursor;
    }
    return {};
}

QHash<int, QByteArray> MonthCalendarModel::roleNames() const
{
    return { { DateRole, "date" },   { DayRole, "day" },           { InMonthRole, "inMonth" },
             { TodayRole, "today" }, { SelectedRole, "selected" }, { CursorRole, "cursor" } };
}
