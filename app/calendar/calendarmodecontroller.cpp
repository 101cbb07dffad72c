/*
 * Switches the calendar between its modes, with AppState holding the mode and the anchor. A
 * request from the picker, a view or a pinch ends in setMode, which writes the mode to AppState;
 * the state's change signal then comes back through followMode, which notes where a day was opened
 * from and emits modeChanged. Because of this loop, a mode changed elsewhere in the app is
 * followed in the same way. The anchor and the zoom flags are written before the mode, so that
 * whoever reacts to modeChanged already reads the new values.
 */
#include "app/calendar/calendarmodecontroller.h"

#include "app/calendar/calendarpinchanchoritem.h"
#include "app/calendar/calendarpinchzoom.h"
#include "app/menuchoice.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QCoreApplication>

namespace {
QString modeName(CalendarMode mode)
{
    switch (mode) {
    case CalendarMode::Year:
        return QCoreApplication::translate("CalendarModeController", "Year");
    case CalendarMode::Month:
        return QCoreApplication::translate("CalendarModeController", "Month");
    case CalendarMode::Week:
        return QCoreApplication::translate("CalendarModeController", "Week");
    case CalendarMode::Day:
        return QCoreApplication::translate("CalendarModeController", "Day");
    case CalendarMode::Agenda:
        return QCoreApplication::translate("CalendarModeController", "Agenda");
    }
    // Reached only by a value outside the enumerators. Having no default case lets a compiler warn
    // when a new mode gets no name here.
    return {};
}
} // namespace

CalendarModeController::CalendarModeController(AppState &appState, const SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_appState(appState)
    , m_settings(settings)
    , m_shownMode(appState.calendarMode())
{
    connect(&appState, &AppState::calendarModeChanged, this, &CalendarModeController::followMode);
}

// Going from Month to Day stores Month as the way back; going from Year or Agenda to Day stores
// nothing, and leaving Day clears it.
void CalendarModeController::followMode()
{
    const CalendarMode opened = mode();
    const bool fromAPeriod = m_shownMode == CalendarMode::Month || m_shownMode == CalendarMode::Week;
    // This has to read m_shownMode before the next line overwrites it, as it still holds the mode
    // being left.
    m_dayOpenedFrom = opened == CalendarMode::Day && fromAPeriod ? std::optional(m_shownMode) : std::nullopt;
    m_shownMode = opened;
    Q_EMIT modeChanged();
}

CalendarMode CalendarModeController::mode() const
{
    return m_appState.calendarMode();
}

QVariantList CalendarModeController::modeChoices()
{
    QList<MenuChoice> choices;
    for (const CalendarMode mode : CalendarModes::all)
        choices.append(MenuChoice(modeName(mode), int(mode)));
    return MenuChoice::list(choices);
}

int CalendarModeController::modeIndex() const
{
    return int(mode());
}

// When the mode is already shown, the zoom flag stays as it was and goes on describing the last
// real change. Otherwise it is set before the state, since modeChanged is its notify signal as
// well.
void CalendarModeController::setMode(CalendarMode mode, bool zoomed)
{
    if (m_appState.calendarMode() == mode)
        return;
    m_lastModeChangeZoomed = zoomed;
    m_appState.setCalendarMode(mode);
}

void CalendarModeController::chooseMode(int mode)
{
    // The size check keeps the cast within the enum as long as the modes' values run from 0
    // without gaps.
    if (mode >= 0 && mode < int(CalendarModes::all.size()))
        setMode(CalendarMode(mode), false);
}

// The anchor moves even when the mode is already shown: opening another day from the day mode just
// changes the day. zoomTo differs, as it then leaves the anchor alone.
void CalendarModeController::openOn(const QDateTime &day, CalendarMode mode)
{
    if (!day.isValid())
        return;
    m_appState.setCalendarAnchor(day);
    setMode(mode, false);
}

void CalendarModeController::openDay(const QDateTime &day)
{
    openOn(day, CalendarMode::Day);
}

void CalendarModeController::openAgenda(const QDateTime &day)
{
    openOn(day, CalendarMode::Agenda);
}

void CalendarModeController::pickMonth(const QDateTime &month)
{
    zoomTo(CalendarMode::Month, CalendarPinchZoom::dayInside(month, Clock::now()), true);
}

bool CalendarModeController::leaveDay()
{
    if (mode() != CalendarMode::Day || !m_dayOpenedFrom)
        return false;
    // setMode takes the mode by value, which matters here: followMode resets m_dayOpenedFrom while
    // the call is still running. The anchor is not touched, so the month or week opens on the day
    // last shown.
    setMode(*m_dayOpenedFrom, false);
    return true;
}

void CalendarModeController::zoomTo(CalendarMode mode, const QDateTime &anchor, bool zoomingIn)
{
    if (mode == this->mode())
        return;
    m_zoomingIn = zoomingIn;
    m_appState.setCalendarAnchor(anchor);
    setMode(mode, true);
}

void CalendarModeController::handlePinch(bool zoomIn, QPointF point, QQuickItem *space, double monthOffset,
                                         const QDateTime &monthBaseWeek, const QDateTime &centerMonth)
{
    CalendarPinchAnchors anchors;
    // Without an item to search, the pinch goes on with no targets.
    if (space)
        anchors.targets = CalendarPinchAnchorItem::targetsIn(*space);
    handlePinch(zoomIn, point, anchors, monthOffset, monthBaseWeek, centerMonth);
}

void CalendarModeController::handlePinch(bool zoomIn, QPointF point, const CalendarPinchAnchors &anchors,
                                         double monthOffset, const QDateTime &monthBaseWeek,
                                         const QDateTime &centerMonth)
{
    CalendarPinchZoom::MonthGridPosition grid;
    grid.offset = monthOffset;
    grid.centerMonth = centerMonth;
    grid.showWeekNumbers = m_settings.showWeekNumbers();
    if (monthBaseWeek.isValid()) {
        grid.weekStart = [monthBaseWeek](int row) {
            const Calendar calendar = Calendar::current();
            // Whole days are added to the date rather than hours to the instant, so a clock change
            // between the weeks does not shift the start. Row 2 is 14 days after the base week,
            // row -1 is 7 days before it. The row is widened before the multiplication so that a
            // large one does not overflow an int.
            const QDateTime week = calendar.startOfDay(calendar.dateOf(monthBaseWeek).addDays(qint64(row) * 7));
            return week.isValid() ? week : monthBaseWeek;
        };
    }
    const auto zoom =
        CalendarPinchZoom::handlePinch(zoomIn, point, mode(), m_appState.calendarAnchor(), anchors, grid, Clock::now());
    // No result means that the pinch changes neither mode nor anchor.
    if (zoom)
        zoomTo(zoom->mode, zoom->anchor, zoom->zoomingIn);
}
