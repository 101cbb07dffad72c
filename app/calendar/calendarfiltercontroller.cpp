/*
 * Passes the calendar's filter switches to the settings store and back, and starts a sync or opens
 * the integrations settings on request. It keeps no copy of a value: getters read the store or the
 * sync service, and change signals come from those objects, so a change made elsewhere reaches the
 * menu too. The four services are held by reference and must outlive the controller.
 */
#include "app/calendar/calendarfiltercontroller.h"

#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"

using namespace Qt::StringLiterals;

CalendarFilterController::CalendarFilterController(ModelContext &context, SettingsStore &settings, AppState &appState,
                                                   CalendarSyncService &sync, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_settings(settings)
    , m_appState(appState)
    , m_sync(sync)
{
    // One notification serves all three filters, so a change of one makes QML read the others
    // again.
    for (const auto signal :
         { &SettingsStore::showTasksOnCalendarChanged, &SettingsStore::showCompletedOnCalendarChanged,
           &SettingsStore::showExternalEventsChanged })
        connect(&settings, signal, this, &CalendarFilterController::filtersChanged);
    connect(&sync, &CalendarSyncService::isSyncingAllChanged, this, &CalendarFilterController::isSyncingChanged);
}

bool CalendarFilterController::showTasks() const
{
    return m_settings.showTasksOnCalendar();
}

bool CalendarFilterController::showCompleted() const
{
    return m_settings.showCompletedOnCalendar();
}

bool CalendarFilterController::showExternal() const
{
    return m_settings.showExternalEvents();
}

bool CalendarFilterController::isSyncing() const
{
    return m_sync.isSyncingAll();
}

// Emits nothing itself; filtersChanged follows from the store's own signal.
void CalendarFilterController::setShowTasks(bool shown)
{
    m_settings.setShowTasksOnCalendar(shown);
}

void CalendarFilterController::setShowCompleted(bool shown)
{
    m_settings.setShowCompletedOnCalendar(shown);
}

void CalendarFilterController::setShowExternal(bool shown)
{
    m_settings.setShowExternalEvents(shown);
}

void CalendarFilterController::openIntegrations()
{
    m_appState.setSettingsPresented(true);
    m_appState.setSettingsTab(u"integrations"_s);
}

void CalendarFilterController::refresh()
{
    m_sync.syncAll(m_context);
}
