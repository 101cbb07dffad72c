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
    m_days = CalendarScheduler::monthGridDays(month);
    endResetModel();
    Q_EMIT monthAnchorChanged();
}

void CalendarMiniMonthModel::setBusyDays(const QVariantList &days)
{
    m_busyDayList = days;
    m_busyDays.clear();
    for (const QVariant &day : days)
        m_busyDays.insert(day.toDateTime());
    Q_EMIT busyDaysChanged();
    if (!m_days.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_days.size()) - 1), { BusyRole });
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

bool CalendarMiniMonthModel::isInMonth(const QDateTime &day) const
{
    const Calendar calendar = Calendar::current();
    const QDate date = calendar.dateOf(day);
    const QDate month = calendar.dateOf(m_monthAnchor);
    return date.year() == month.year() && date.month() == month.month();
}

int CalendarMiniMonthModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant CalendarMiniMonthModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QDateTime &day = m_days.at(index.row());
    const bool inMonth = isInMonth(day);
    switch (role) {
    case NumberRole:
        return inMonth ? QString::number(Calendar::current().dateOf(day).day()) : QString();
    case InMonthRole:
        return inMonth;
    case TodayRole:
        return inMonth && Calendar::current().isInToday(day);
    case BusyRole:
        return inMonth && m_busyDays.contains(Calendar::current().startOfDay(day));
    default:
        return {};
    }
}

QHash<int, QByteArray> CalendarMiniMonthModel::roleNames() const
{
    return { { NumberRole, "number" }, { InMonthRole, "inMonth" }, { TodayRole, "isToday" }, { BusyRole, "isBusy" } };
}
