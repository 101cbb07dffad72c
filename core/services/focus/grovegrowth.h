#pragma once

#include <QString>

// How far a plant has grown during a focus session, in the stages the plant renderer draws.
namespace GroveGrowth {
// The stage, 2 to 6, of a session `progress` done that lasts `totalMinutes`: longer sessions
// reach higher stages.
[[nodiscard]] int stage(double progress, int totalMinutes);
// "Seed", "Sprout", "Seedling", "Young", "Mature", "Flourishing", "Grand".
[[nodiscard]] QString stageName(int stage);
} // namespace GroveGrowth
