#pragma once

class LaunchSequence;
class LocalAccount;
class SyncEngine;
class WidgetSnapshotBuilder;

// The launch steps of the services that exist so far; each later service adds its own step at
// its place in LaunchSequence::Step.
namespace LaunchSteps {
void install(LaunchSequence &sequence, LocalAccount &localAccount, SyncEngine &syncEngine,
             WidgetSnapshotBuilder &widgetSnapshot);
} // namespace LaunchSteps
