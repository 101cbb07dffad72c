#pragma once

class CalendarSyncService;
class DevConsole;
class LaunchSequence;
class LocalAccount;
class ReminderEngine;
class SyncEngine;
class UserDefaults;
class WidgetSnapshotBuilder;

// The launch steps of the services that exist so far; each later service adds its own step at
// its place in LaunchSequence::Step.
namespace LaunchSteps {
void install(LaunchSequence &sequence, LocalAccount &localAccount, SyncEngine &syncEngine,
             WidgetSnapshotBuilder &widgetSnapshot);
// The reminder engine's step: it becomes the notification centre's delegate, registers its
// categories and schedules every reminder.
void installReminders(LaunchSequence &sequence, ReminderEngine &reminders);
// The launch record: this installation's id and the versions, sent in the background; a failure
// only shows in the console's last error.
void installLaunchRecord(LaunchSequence &sequence, DevConsole &console, UserDefaults &defaults);
// The calendar import: every enabled account's events, read in the background.
void installCalendarSync(LaunchSequence &sequence, CalendarSyncService &calendarSync);
} // namespace LaunchSteps
