#pragma once

class FocusEngine;
class GroveRewarder;
class LaunchSequence;

// The focus timer's launch steps: the engine takes up the session of the last run, and only then
// the reward step is installed, so a session that ended while the application was closed is
// rewarded once.
namespace FocusLaunchSteps {
void install(LaunchSequence &sequence, FocusEngine &engine, GroveRewarder &rewarder);
} // namespace FocusLaunchSteps
