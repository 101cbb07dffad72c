/*
 * Offers the month grid's endless rows as a small window of consecutive ones, held as the first
 * row's number and a count. Each scroll or height change runs follow(), which slides the window by
 * dropping rows at one end and adding as many at the other, so that views keep their items for the
 * rows that stay. Nothing else is stored: data() turns an index into a row number and works out
 * position, days and week from the scroller when asked.
 */
#include "app/calendar/calendarmonthrowsmodel.h"

#include "app/calendar/calendarmonthscroller.h"
#include "app/calendar/monthgridgeometry.h"
#include "core/services/calendar/calendarscheduler.h"
#include "platform/calendar.h"

#include <algorithm>

// The old scroller's connection is cut first, or its scrolling would still move this window.
// Setting null ends in follow(), which then removes all rows.
void CalendarMonthRowsModel::setScroller(CalendarMonthScroller *scroller)
{
    if (scroller == m_scroller)
        return;
    disconnect(m_offsetConnection);
    m_scroller = scroller;
    if (scroller)
        m_offsetConnection =
            connect(scroller, &CalendarMonthScroller::offsetChanged, this, &CalendarMonthRowsModel::follow);
    Q_EMIT scrollerChanged();
    follow();
}

void CalendarMonthRowsModel::setGridHeight(double height)
{
    if (height == m_gridHeight)
        return;
    m_gridHeight = height;
    Q_EMIT gridHeightChanged();
    follow();
}

double CalendarMonthRowsModel::rowHeight() const
{
    return MonthGridGeometry::rowHeight(m_gridHeight);
}

// Needs a scroller; follow() calls it only after checking for one.
int CalendarMonthRowsModel::firstBuiltRow() const
{
    return MonthGridGeometry::firstBuiltRow(m_scroller->offset(), rowHeight());
}

// Suppose ten rows are built from row 20. If row 22 is wanted first, indexes 0 to 1 go, leaving
// eight rows from 22, and indexes 8 to 9 are added. If row 18 is wanted, indexes 8 to 9 go and 0
// to 1 are added in front.
void CalendarMonthRowsModel::follow()
{
    const int wantedCount = m_scroller && m_gridHeight > 0 ? MonthGridGeometry::builtRowCount : 0;
    const int wantedFirst = wantedCount > 0 ? firstBuiltRow() : 0;
    const int shift = wantedFirst - m_first;
    // With nothing built, nothing wanted or no row in common, sliding has nothing to keep: a shift
    // of ten on ten rows replaces them all.
    if (m_count == 0 || wantedCount == 0 || std::abs(shift) >= m_count) {
        if (m_count > 0) {
            beginRemoveRows({}, 0, m_count - 1);
            m_count = 0;
            endRemoveRows();
        }
        if (wantedCount > 0) {
            beginInsertRows({}, 0, wantedCount - 1);
            m_first = wantedFirst;
            m_count = wantedCount;
            endInsertRows();
        }
        return;
    }
    if (shift > 0) {
        beginRemoveRows({}, 0, shift - 1);
        // First row and count change together between begin and end, so index 0 already means the
        // first kept row when views hear of the removal.
        m_first += shift;
        m_count -= shift;
        endRemoveRows();
        beginInsertRows({}, m_count, m_count + shift - 1);
        m_count += shift;
        endInsertRows();
    } else if (shift < 0) {
        beginRemoveRows({}, m_count + shift, m_count - 1);
        // shift is negative here, so adding it shrinks the count and subtracting it below grows
        // the count back.
        m_count += shift;
        endRemoveRows();
        beginInsertRows({}, 0, -shift - 1);
        m_first += shift;
        m_count -= shift;
        endInsertRows();
    }
    // Kept rows move on the screen with each scroll or new height, so their position and liveness
    // are announced even when the window did not slide.
    if (m_count > 0)
        Q_EMIT dataChanged(index(0), index(m_count - 1), { YRole, LiveRole });
}

int CalendarMonthRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant CalendarMonthRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_scroller)
        return {};
    // An index counts from the window's start, so the same index stands for another row after a
    // slide.
    const int row = m_first + index.row();
    const double y = MonthGridGeometry::rowY(row, rowHeight(), m_scroller->offset());
    switch (role) {
    case RowRole:
        return row;
    case WeekStartRole:
        return m_scroller->weekStart(row);
    case YRole:
        return y;
    case ShadedRole:
        return MonthGridGeometry::shadesRow(row);
    case LiveRole:
        return MonthGridGeometry::isRowLive(y, rowHeight(), m_gridHeight);
    case DaysRole: {
        QVariantList days;
        for (const QDateTime &day : CalendarScheduler::weekDays(m_scroller->weekStart(row)))
            days.append(day);
        return days;
    }
    case HoldsFirstOfMonthRole: {
        const QList<QDateTime> days = CalendarScheduler::weekDays(m_scroller->weekStart(row));
        const Calendar calendar = Calendar::current();
        // True for a week such as 29 September to 5 October, where a new month begins inside the
        // row.
        return std::any_of(days.cbegin(), days.cend(),
                           [&calendar](const QDateTime &day) { return calendar.dateOf(day).day() == 1; });
    }
    case WeekNumberRole:
        return Calendar::current().dateOf(m_scroller->weekStart(row)).weekNumber();
    default:
        return {};
    }
}

QHash<int, QByteArray> CalendarMonthRowsModel::roleNames() const
{
    return {
        { RowRole, "row" },
        { WeekStartRole, "weekStart" },
        { YRole, "rowY" },
        { ShadedRole, "shaded" },
        { LiveRole, "live" },
        { DaysRole, "days" },
        { HoldsFirstOfMonthRole, "holdsFirstOfMonth" },
        { WeekNumberRole, "weekNumber" },
    };
}
