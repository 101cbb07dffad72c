/*
 * Carries the month both ways between the anchor and the scroller. A new anchor goes down through
 * setAnchor as an align; a scroll comes back up through reportCenterMonth, which writes the middle
 * month to the app state. Both record the month in m_reportedMonth, so a report that returns as
 * the new anchor starts no glide. Until componentComplete sets m_shown, properties are only
 * stored, so they may arrive in any order.
 */
#include "app/calendar/calendarmonthviewcontroller.h"

#include "app/calendar/calendarmonthscroller.h"
#include "app/calendar/monthgridgeometry.h"
#include "app/calendar/monthgridnavigation.h"
#include "app/viewservices.h"
#include "core/services/calendar/calendarscheduler.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/calendar.h"
#include "platform/weekdaynames.h"

CalendarMonthViewController::CalendarMonthViewController(QObject *parent)
    : QObject(parent)
{
}

CalendarMonthViewController::CalendarMonthViewController(const SettingsStore &settings, QObject *parent)
    : QObject(parent)
{
    attach(settings);
}

void CalendarMonthViewController::classBegin()
{
    attach(ViewServices::of(this).settings());
}

void CalendarMonthViewController::attach(const SettingsStore &settings)
{
    // Held as a plain pointer, so the settings must outlive this controller.
    m_settings = &settings;
    connect(&settings, &SettingsStore::showWeekNumbersChanged, this,
            &CalendarMonthViewController::showWeekNumbersChanged);
}

void CalendarMonthViewController::componentComplete()
{
    m_shown = true;
    if (!m_scroller)
        return;
    // A height of 0 means none was handed in yet, and the scroller keeps its own default.
    if (m_rowHeight > 0)
        m_scroller->updateRowHeight(m_rowHeight);
    m_scroller->align(m_anchor, false);
    // Recorded here because align emits nothing when the offset is already right, as for a month
    // that begins in the base week, and reportCenterMonth then never runs.
    m_reportedMonth = Calendar::current().startOfMonth(m_anchor);
    setCurrentDay(Calendar::current().startOfDay(m_anchor));
}

void CalendarMonthViewController::setAppState(AppState *appState)
{
    if (appState == m_appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
}

void CalendarMonthViewController::setScroller(CalendarMonthScroller *scroller)
{
    if (scroller == m_scroller)
        return;
    // Otherwise the former scroller's signals would still call slots that read the new one. On the
    // first call these connections are empty and disconnecting them does nothing.
    disconnect(m_offsetConnection);
    disconnect(m_restConnection);
    m_scroller = scroller;
    if (scroller) {
        m_offsetConnection = connect(scroller, &CalendarMonthScroller::offsetChanged, this,
                                     &CalendarMonthViewController::reportCenterMonth);
        m_restConnection = connect(scroller, &CalendarMonthScroller::isScrollingChanged, this,
                                   &CalendarMonthViewController::keepCurrentInView);
    }
    Q_EMIT scrollerChanged();
}

void CalendarMonthViewController::setAnchor(const QDateTime &anchor)
{
    if (anchor == m_anchor)
        return;
    m_anchor = anchor;
    Q_EMIT anchorChanged();
    // A report of the month in the middle comes back as exactly that month: no glide for it.
    if (!m_shown || !m_scroller || anchor == m_reportedMonth)
        return;
    // Recorded before aligning: with motion off, align jumps and reportCenterMonth runs inside
    // that call. The week of the 1st is then at the top, and the fourth day three rows lower falls
    // between the 19th and the 25th, so the middle month equals this one and the report ends
    // early.
    m_reportedMonth = Calendar::current().startOfMonth(anchor);
    setCurrentDay(Calendar::current().startOfDay(anchor));
    m_scroller->align(anchor, true);
}

void CalendarMonthViewController::setRowHeight(double height)
{
    if (height == m_rowHeight)
        return;
    // Before the grid is shown the height is only stored; componentComplete passes it on.
    m_rowHeight = height;
    Q_EMIT rowHeightChanged();
    if (m_shown && m_scroller)
        m_scroller->updateRowHeight(height);
}

void CalendarMonthViewController::setGridHeight(double height)
{
    if (height == m_gridHeight)
        return;
    m_gridHeight = height;
    Q_EMIT gridHeightChanged();
}

bool CalendarMonthViewController::showWeekNumbers() const
{
    // False until the settings are attached.
    return m_settings && m_settings->showWeekNumbers();
}

QStringList CalendarMonthViewController::weekdaySymbols() const
{
    // The grid's weeks are the calendar's own.
    return WeekdayNames::ordered(Calendar::current(), 0, QLocale::ShortFormat);
}

void CalendarMonthViewController::openDay(const QDateTime &day)
{
    if (!m_appState)
        return;
    // The anchor goes first, so whatever reacts to the mode change already finds the chosen day.
    m_appState->setCalendarAnchor(day);
    m_appState->setCalendarMode(CalendarMode::Day);
}

void CalendarMonthViewController::moveCurrent(int days, int months)
{
    const Calendar calendar = Calendar::current();
    const QDate day = MonthGridNavigation::moved(calendar.dateOf(m_currentDay), days, months);
    // A move with no valid date leaves the current day and the grid as they were.
    if (!day.isValid())
        return;
    setCurrentDay(calendar.startOfDay(day));
    if (!m_scroller)
        return;
    // A call with both days and months also takes this path.
    if (months != 0) {
        m_scroller->align(m_currentDay, true);
        return;
    }
    const double offset = m_scroller->offset();
    const double revealing = MonthGridNavigation::offsetRevealing(m_scroller->weekIndex(m_currentDay), offset,
                                                                  m_scroller->rowHeight(), m_gridHeight);
    // scrollBy subtracts its argument, so the difference is passed reversed: from offset 900 to
    // 960 it gets -60. An equal offset is skipped, because scrollBy would raise the scrolling
    // state even without movement.
    if (revealing != offset)
        m_scroller->scrollBy(offset - revealing);
}

void CalendarMonthViewController::setCurrentDay(const QDateTime &day)
{
    if (day == m_currentDay)
        return;
    m_currentDay = day;
    Q_EMIT currentDayChanged();
}

void CalendarMonthViewController::keepCurrentInView()
{
    // The signal fires when scrolling starts and when it ends; only the end gets past this check,
    // so the current day doesn't change during a movement.
    if (!m_shown || !m_scroller || m_scroller->isScrolling() || !m_currentDay.isValid())
        return;
    const double y =
        MonthGridGeometry::rowY(m_scroller->weekIndex(m_currentDay), m_scroller->rowHeight(), m_scroller->offset());
    if (!MonthGridGeometry::isRowLive(y, m_scroller->rowHeight(), m_gridHeight))
        setCurrentDay(m_scroller->centerMonth());
}

void CalendarMonthViewController::reportCenterMonth()
{
    if (!m_shown || !m_scroller)
        return;
    const QDateTime center = m_scroller->centerMonth();
    // Runs on every offset change, so movement within one month stops here.
    if (center == m_reportedMonth)
        return;
    // Stored before the app state is written, because the new anchor can come back through
    // setAnchor during that write and must already match.
    m_reportedMonth = center;
    // An anchor already in this month keeps its day: 17 March is not pulled back to 1 March.
    if (m_appState && Calendar::current().startOfMonth(m_appState->calendarAnchor()) != center)
        m_appState->setCalendarAnchor(center);
}
