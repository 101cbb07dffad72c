/*
 * Binds each service to its place in the launch sequence with a small lambda; the services do
 * their work only when the sequence calls that lambda with the open store. The lambdas hold the
 * services by reference, so these must live at least until the sequence has run. The install
 * functions may be called in any order, because the place alone decides when a step runs, but a
 * step has to be registered before the sequence passes its place.
 */
#include "app/launch/launchsteps.h"

#include "app/launch/launchsequence.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/sync/network/devconsole.h"
#include "core/services/sync/quorvalecloud.h"
#include "core/services/sync/syncengine.h"
#include "core/services/tasks/taskservice.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "platform/store/modelcontainer.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <QSysInfo>

void LaunchSteps::install(LaunchSequence &sequence, LocalAccount &localAccount, SyncEngine &syncEngine,
                          WidgetSnapshotBuilder &widgetSnapshot)
{
    using Step = LaunchSequence::Step;
    // The seeding's result is dropped, so the later steps run whatever it returns.
    sequence.setStep(Step::SeedData, [&localAccount](ModelContainer &container) {
        (void)TaskService::ensureSeedData(container.mainContext(), localAccount);
    });
    sequence.setStep(Step::ConfigureSync,
                     [&syncEngine](ModelContainer &container) { syncEngine.configure(container); });
    sequence.setStep(Step::StartWidgetSnapshot,
                     [&widgetSnapshot](ModelContainer &container) { widgetSnapshot.start(container); });
}

void LaunchSteps::installReminders(LaunchSequence &sequence, ReminderEngine &reminders)
{
    sequence.setStep(LaunchSequence::Step::StartReminders,
                     [&reminders](ModelContainer &container) { reminders.start(container); });
}

void LaunchSteps::installLaunchRecord(LaunchSequence &sequence, DevConsole &console, UserDefaults &defaults)
{
    // The store goes unused here. The id and the versions are read when the step runs, not when it
    // is registered, so the application's version must be set by then.
    sequence.setStep(LaunchSequence::Step::RecordLaunch, [&console, &defaults](ModelContainer &) {
        // Not awaited: the launch goes on while the record is under way.
        (void)console.sendLaunchRecord({ UuidText::format(QuorvaleCloud::installID(defaults)),
                                         QCoreApplication::applicationVersion(), QSysInfo::prettyProductName() });
    });
}

void LaunchSteps::installCalendarSync(LaunchSequence &sequence, CalendarSyncService &calendarSync)
{
    sequence.setStep(LaunchSequence::Step::SyncCalendars, [&calendarSync](ModelContainer &container) {
        // Not awaited: the window stays responsive while the calendars are read.
        (void)calendarSync.syncAll(container.mainContext());
    });
}
