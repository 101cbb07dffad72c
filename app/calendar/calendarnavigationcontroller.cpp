/*
 * Derives the toolbar's texts and the page's days from the app state's mode and anchor, and moves
 * that anchor. It keeps no copy of either: each getter reads them afresh, and the app state's
 * signals are passed on so that bindings read again. Stepping and jumping to today set the page
 * direction before the anchor, so a page that reacts to the new anchor finds the right side to
 * slide from. The app state is held by reference and must outlive this object.
 */
#include "app/calendar/calendarnavigationcontroller.h"

#include "core/services/calendar/calendarscheduler.h"
#include "core/services/shell/appstate.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {
// The pattern fixes month before day, and the locale supplies the short month name: "Mar 3" in
// English.
QString monthAndDay(QDate date, const QLocale &locale)
{
    return locale.toString(date, u"MMM d"_s);
}

QString monthDayYear(QDate date, const QLocale &locale)
{
    return locale.toString(date, u"MMM d, yyyy"_s);
}
} // namespace

CalendarNavigationController::CalendarNavigationController(AppState &appState, QObject *parent)
    : QObject(parent)
    , m_appState(appState)
{
    connect(&appState, &AppState::calendarModeChanged, this, &CalendarNavigationController::titleChanged);
    // anchorChanged also notifies the page key and both day lists, which are computed from the
    // anchor.
    connect(&appState, &AppState::calendarAnchorChanged, this, [this] {
        Q_EMIT anchorChanged();
        Q_EMIT titleChanged();
    });
}

QDateTime CalendarNavigationController::anchor() const
{
    return m_appState.calendarAnchor();
}

QString CalendarNavigationController::title() const
{
    const Calendar calendar = Calendar::current();
    const QLocale locale = calendar.locale();
    const QDate day = calendar.dateOf(anchor());
    // An invalid anchor gives an empty title in every mode.
    if (!day.isValid())
        return {};
    switch (m_appState.calendarMode()) {
    case CalendarMode::Year:
        // A plain number, because formatting through the locale could group the digits, as in
        // "2,025".
        return QString::number(day.year());
    // The standalone name is used because some languages inflect a month's name when a day stands
    // beside it.
    case CalendarMode::Month:
        //: The month grid's title: the full month name and the year.
        return tr("%1 %2").arg(locale.standaloneMonthName(day.month()), QString::number(day.year()));
    case CalendarMode::Week: {
        const QList<QDateTime> week = CalendarScheduler::weekDays(anchor());
        // Taking the first or last item of an empty list is not allowed.
        if (week.isEmpty())
            return {};
        const QDate first = calendar.dateOf(week.first());
        const QDate last = calendar.dateOf(week.last());
        // A week across New Year names both years: "Dec 29, 2025 – Jan 4, 2026".
        if (first.year() != last.year())
            return tr("%1 \u2013 %2").arg(monthDayYear(first, locale), monthDayYear(last, locale));
        // The month is repeated only when it changes: "Mar 31 – Apr 6, 2025".
        const QString end = first.month() == last.month() ? QString::number(last.day()) : monthAndDay(last, locale);
        //: A week's title: its first day, its last day and the year, "Mar 3 – 9, 2025".
        return tr("%1 \u2013 %2, %3").arg(monthAndDay(first, locale), end, QString::number(first.year()));
    }
    case CalendarMode::Day:
        return locale.toString(day, QLocale::LongFormat);
    case CalendarMode::Agenda:
        // Today's agenda goes without a date; other days have theirs added.
        if (calendar.isInToday(anchor()))
            return tr("Agenda");
        return tr("Agenda \u00B7 %1").arg(monthAndDay(day, locale));
    }
    return {};
}

QString CalendarNavigationController::previousToolTip() const
{
    // The key comes from the same function as the shortcut property, so the text can't drift from
    // it.
    return tr("Previous %1 (%2)").arg(CalendarModes::toString(m_appState.calendarMode()), previousShortcut());
}

QString CalendarNavigationController::nextToolTip() const
{
    return tr("Next %1 (%2)").arg(CalendarModes::toString(m_appState.calendarMode()), nextShortcut());
}

QString CalendarNavigationController::todayToolTip()
{
    return tr("Jump to today (%1)").arg(todayShortcut());
}

// Ctrl+Alt with the arrows and T switch workspaces on many desktops; Alt alone is free there.
QString CalendarNavigationController::previousShortcut()
{
    return u"Alt+Left"_s;
}

QString CalendarNavigationController::nextShortcut()
{
    return u"Alt+Right"_s;
}

QString CalendarNavigationController::todayShortcut()
{
    return u"Alt+T"_s;
}

QDateTime CalendarNavigationController::pageKey() const
{
    const Calendar calendar = Calendar::current();
    switch (m_appState.calendarMode()) {
    case CalendarMode::Week:
        // Cut to the start of the week so that moves within it leave the key equal and slide
        // nothing: 5 and 7 March 2025 share one key.
        return calendar.startOfWeek(anchor());
    case CalendarMode::Day:
    case CalendarMode::Agenda:
        return calendar.startOfDay(anchor());
    case CalendarMode::Year:
    // These modes have no key, so they return the same invalid date whatever the anchor.
    case CalendarMode::Month:
        break;
    }
    return {};
}

QVariantList CalendarNavigationController::weekDays() const
{
    QVariantList days;
    for (const QDateTime &day : CalendarScheduler::weekDays(anchor()))
        days.append(day);
    return days;
}

QVariantList CalendarNavigationController::anchorDays() const
{
    // A list of one, so a day has the same shape as weekDays.
    return { Calendar::current().startOfDay(anchor()) };
}

void CalendarNavigationController::setPageDirection(int direction)
{
    if (m_pageDirection == direction)
        return;
    m_pageDirection = direction;
    Q_EMIT pageDirectionChanged();
}

void CalendarNavigationController::step(int direction)
{
    // The value is both a multiplier and a slide direction, so anything but one period either way
    // is ignored.
    if (direction != 1 && direction != -1)
        return;
    setPageDirection(direction);
    const Calendar calendar = Calendar::current();
    QDateTime next;
    switch (m_appState.calendarMode()) {
    case CalendarMode::Year:
        next = calendar.addYears(anchor(), direction);
        break;
    case CalendarMode::Month:
        // The anchor is not touched here. The month view's controller writes it when scrolling
        // brings another month to the middle.
        Q_EMIT monthStepRequested(direction);
        return;
    case CalendarMode::Week:
        // From 5 March 2025 this gives 12 March or 26 February, the same weekday.
        next = calendar.addDays(anchor(), 7 * direction);
        break;
    case CalendarMode::Day:
    case CalendarMode::Agenda:
        next = calendar.addDays(anchor(), direction);
        break;
    }
    // A step to a date that can't be represented leaves the anchor, though the direction has
    // already been set.
    if (next.isValid())
        m_appState.setCalendarAnchor(next);
}

void CalendarNavigationController::today()
{
    // Read once, so the comparison and the new anchor use the same moment.
    const QDateTime now = Clock::now();
    // An anchor in the future slides back to today; a past or equal one slides on.
    setPageDirection(anchor() <= now ? 1 : -1);
    m_appState.setCalendarAnchor(now);
}

void CalendarNavigationController::yearShown(const QDateTime &date)
{
    // The page direction stays as it was, since the year view has already scrolled there itself.
    if (date.isValid())
        m_appState.setCalendarAnchor(date);
}
