#pragma once

class LaunchSequence;
class LocalAccount;
class ReminderEngine;
class SyncEngine;
class WidgetSnapshotBuilder;

// The launch steps of the services that exist so far; each later service adds its own step at
// its place in LaunchSequence::Step.
namespace LaunchSteps {
void install(LaunchSequence &sequence, LocalAccount &localAccount, SyncEngine &syncEngine,
             WidgetSnapshotBuilder &widgetSnapshot);
// The reminder engine's step: it becomes the notification centre's delegate, registers its
// categories and schedules every reminder.
void installReminders(LaunchSequence &sequence, ReminderEngine &reminders);
} // namespace LaunchSteps
