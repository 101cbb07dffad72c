/*
 * Keeps the tasks, imported events and busy blocks of the calendar as maps by day, for the mode on
 * screen. window() works out the days from the mode and the anchor, and rebuild() fills the maps
 * and signals once. A change of records or filters rebuilds everything, while a change of mode or
 * anchor goes through coverWindow(), which may find nothing to do.
 */
#include "app/calendar/calendarcontentcontroller.h"

#include "app/calendar/calendarrecords.h"
#include "app/models/monthgridmodel.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/calendar.h"
#include "platform/clock.h"

namespace {
// Months of the month grid's maps each side of the anchor: the grid scrolls freely and moves
// the anchor as it goes, so a little more than what fits on screen.
constexpr int monthWindowBefore = 2;
constexpr int monthWindowAfter = 3;
constexpr int yearWindowYears = 10;
constexpr int agendaHorizonDays = 365;
} // namespace

CalendarContentController::CalendarContentController(CalendarRecords &records, const SettingsStore &settings,
                                                     const AppState &appState, QObject *parent)
    : QObject(parent)
    , m_records(records)
    , m_settings(settings)
    , m_appState(appState)
{
    connect(&records, &CalendarRecords::changed, this, [this] { rebuild(Events::Read); });
    for (const auto signal : { &AppState::calendarModeChanged, &AppState::calendarAnchorChanged })
        connect(&appState, signal, this, &CalendarContentController::coverWindow);
    for (const auto signal :
         { &SettingsStore::showTasksOnCalendarChanged, &SettingsStore::showCompletedOnCalendarChanged,
           &SettingsStore::showExternalEventsChanged })
        connect(&settings, signal, this, [this] { rebuild(Events::Read); });
    rebuild(Events::Read);
}

CalendarDayMaps::DayWindow CalendarContentController::window() const
{
    const Calendar calendar = Calendar::current();
    const QDate day = calendar.dateOf(m_appState.calendarAnchor());
    switch (m_appState.calendarMode()) {
    case CalendarMode::Year:
        // An anchor in 2025 gives 1 January 2015 up to 1 January 2036: ten years, the anchor's
        // own, and ten more.
        return { calendar.startOfDay(QDate(day.year() - yearWindowYears, 1, 1)),
                 calendar.startOfDay(QDate(day.year() + yearWindowYears + 1, 1, 1)) };
    case CalendarMode::Month: {
        const QDate first(day.year(), day.month(), 1);
        // An anchor in May gives the start of the week that holds 1 March, up to 1 September: the
        // extra month makes August the last one inside.
        return { calendar.startOfWeek(calendar.startOfDay(first.addMonths(-monthWindowBefore))),
                 calendar.startOfDay(first.addMonths(monthWindowAfter + 1)) };
    }
    case CalendarMode::Week: {
        const QDate first = calendar.startOfWeek(day);
        return { calendar.startOfDay(first), calendar.startOfDay(first.addDays(7)) };
    }
    case CalendarMode::Day:
        return { calendar.startOfDay(day), calendar.startOfDay(day.addDays(1)) };
    case CalendarMode::Agenda:
        // The anchor's day and the 365 after it; the added day is the window's end.
        return { calendar.startOfDay(day), calendar.startOfDay(day.addDays(agendaHorizonDays + 1)) };
    }
    return {};
}

void CalendarContentController::coverWindow()
{
    // Going from Month to a Day inside it rebuilds nothing, and m_covered stays the wider month
    // window until the next rebuild.
    if (!m_covered.covers(window()))
        rebuild(Events::Kept);
}

void CalendarContentController::rebuild(Events events)
{
    const CalendarDayMaps::DayWindow days = window();
    m_covered = days;
    m_tasksByDay = CalendarDayMaps::tasksByDay(m_records.tasks(), m_settings.showTasksOnCalendar(),
                                               m_settings.showCompletedOnCalendar(), days);
    // The imported events are mapped over days around today, whatever the window: a new mode or
    // anchor keeps their map, and the views that hold it read none of its days again.
    const QDate today = Calendar::current().dateOf(Clock::now());
    // Once midnight has passed, the map is made again even for Events::Kept, because its days are
    // counted from today.
    if (events == Events::Read || today != m_eventsMappedOn) {
        m_eventsMappedOn = today;
        m_externalByDay = CalendarDayMaps::externalByDay(m_records.events(), m_settings.showExternalEvents(),
                                                         CalendarDayMaps::externalDaySet(Clock::now()));
    }
    m_busyByDay = CalendarDayMaps::busyByDay(m_records.busyBlocks(), days);
    // Dropped before the signal, or a view that reads busyDays in answer to it would get the days
    // of the old maps.
    m_busyDays.reset();
    Q_EMIT contentChanged();
}

QVariant CalendarContentController::tasksByDayValue() const
{
    return QVariant::fromValue(m_tasksByDay);
}

QVariant CalendarContentController::externalByDayValue() const
{
    return QVariant::fromValue(m_externalByDay);
}

QVariant CalendarContentController::busyByDayValue() const
{
    return QVariant::fromValue(m_busyByDay);
}

QVariant CalendarContentController::busyDaysValue() const
{
    // Later reads return this same value until the next rebuild drops it.
    if (!m_busyDays)
        m_busyDays = QVariant::fromValue(MarkedDays { CalendarDayMaps::busyDays(m_tasksByDay, m_externalByDay) });
    return *m_busyDays;
}
