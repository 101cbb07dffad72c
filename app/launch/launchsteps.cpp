#include "launchsteps.h"

#include "launchsequence.h"
#include "modelcontainer.h"
#include "reminderengine.h"
#include "syncengine.h"
#include "taskservice.h"
#include "widgetsnapshotbuilder.h"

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
