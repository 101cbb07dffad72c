#include "launchsteps.h"

#include "devconsole.h"
#include "launchsequence.h"
#include "modelcontainer.h"
#include "quorvalecloud.h"
#include "reminderengine.h"
#include "syncengine.h"
#include "taskservice.h"
#include "uuidtext.h"
#include "widgetsnapshotbuilder.h"

#include <QCoreApplication>
#include <QSysInfo>

void LaunchSteps::install(LaunchSequence &sequence, LocalAccount &localAccount, SyncEngine &syncEngine,
                          WidgetSnapshotBuilder &widgetSnapshot)
{
    using Step = LaunchSequence::Step;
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
    sequence.setStep(LaunchSequence::Step::RecordLaunch, [&console, &defaults](ModelContainer &) {
        // Not awaited: the launch goes on while the record is under way.
        (void)console.sendLaunchRecord({ UuidText::format(QuorvaleCloud::installID(defaults)),
                                         QCoreApplication::applicationVersion(), QSysInfo::prettyProductName() });
    });
}
