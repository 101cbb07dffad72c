#pragma once

class LaunchSequence;
class SyncEngine;
class WidgetSnapshotBuilder;

// The launch steps of the services that exist so far; each later service adds its own step at
// its place in LaunchSequence::Step.
namespace LaunchSteps {
void install(LaunchSequence &sequence, SyncEngine &syncEngine, WidgetSnapshotBuilder &widgetSnapshot);
} // namespace LaunchSteps
