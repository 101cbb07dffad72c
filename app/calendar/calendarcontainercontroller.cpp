/*
 * Builds the five controllers of the Calendar section and owns them for as long as it lives. The
 * constructor that takes services calls attach() at once, while an object made by QML gets its
 * services in classBegin(). The getters return null until attach() has run.
 */
#include "app/calendar/calendarcontainercontroller.h"

#include "app/calendar/calendarcontentcontroller.h"
#include "app/calendar/calendarfiltercontroller.h"
#include "app/calendar/calendarmodecontroller.h"
#include "app/calendar/calendarnavigationcontroller.h"
#include "app/integrations/externaleventpopovercontroller.h"
#include "app/viewservices.h"

CalendarContainerController::CalendarContainerController(QObject *parent)
    : QObject(parent)
{
}

CalendarContainerController::CalendarContainerController(ModelContext &context, SettingsStore &settings,
                                                         AppState &appState, CalendarSyncService &sync,
                                                         ThemeManager &theme, CalendarRecords &records, QObject *parent)
    : QObject(parent)
{
    attach(context, settings, appState, sync, theme, records);
}

// Defined here, where the five controllers are complete types: the header only declares them, and
// a unique_ptr cannot delete an incomplete type.
CalendarContainerController::~CalendarContainerController() = default;

void CalendarContainerController::classBegin()
{
    // QML calls this before it sets any property, so the pieces already exist when the first
    // bindings read the constant properties.
    ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.settings(), services.appState(), services.calendarSync(), services.theme(),
           services.calendarRecords());
}

void CalendarContainerController::componentComplete()
{
    // Needs the filters that classBegin() made.
    m_filters->refresh();
}

void CalendarContainerController::attach(ModelContext &context, SettingsStore &settings, AppState &appState,
                                         CalendarSyncService &sync, ThemeManager &theme, CalendarRecords &records)
{
    m_modes = std::make_unique<CalendarModeController>(appState, settings);
    m_navigation = std::make_unique<CalendarNavigationController>(appState);
    m_filters = std::make_unique<CalendarFilterController>(context, settings, appState, sync);
    m_content = std::make_unique<CalendarContentController>(records, settings, appState);
    m_eventPopover = std::make_unique<ExternalEventPopoverController>(context, sync, theme);
}
