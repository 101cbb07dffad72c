#pragma once

class ModelContext;

// Fills a store with one imported calendar of the user's, as a sync leaves it: 5,000 events, 200
// on today and 48 a day on the days around it, 35 of those overlapping at 17:00, so every day
// shown is crowded.
namespace EventGenerator {
constexpr int eventsPerDay = 48;
constexpr int overlappingAtFive = 35;
constexpr int eventsToday = 200;
constexpr int totalEvents = 5'000;

void populate(ModelContext &context);
} // namespace EventGenerator
