#include "app/calendar/calendarmonthviewcontroller.h"

#include "app/calendar/calendarmonthscroller.h"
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
    m_settings = &settings;
    connect(&settings, &SettingsStore::showWeekNumbersChanged, this,
            &CalendarMonthViewController::showWeekNumbersChanged);
}

void CalendarMonthViewController::componentComplete()
{
    m_shown = true;
    if (!m_scroller)
        return;
    if (m_rowHeight > 0)
        m_scroller->updateRowHeight(m_rowHeight);
    m_scroller->align(m_anchor, false);
    m_reportedMonth = Calendar::current().startOfMonth(m_anchor);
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
    disconnect(m_offsetConnection);
    m_scroller = scroller;
    if (scroller)
        m_offsetConnection = connect(scroller, &CalendarMonthScroller::offsetChanged, this,
                                     &CalendarMonthViewController::reportCenterMonth);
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
    m_reportedMonth = Calendar::current().startOfMonth(anchor);
    m_scroller->align(anchor, true);
}

void CalendarMonthViewController::setRowHeight(double height)
{
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    Q_EMIT rowHeightChanged();
    if (m_shown && m_scroller)
        m_scroller->updateRowHeight(height);
}

bool CalendarMonthViewController::showWeekNumbers() const
{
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
    m_appState->setCalendarAnchor(day);
    m_appState->setCalendarMode(CalendarMode::Day);
}

void CalendarMonthViewController::reportCenterMonth()
{
    if (!m_shown || !m_scroller)
        return;
    const QDateTime center = m_scroller->centerMonth();
    if (center == m_reportedMonth)
        return;
    m_reportedMonth = center;
    if (m_appState && Calendar::current().startOfMonth(m_appState->calendarAnchor()) != center)
        m_appState->setCalendarAnchor(center);
}
