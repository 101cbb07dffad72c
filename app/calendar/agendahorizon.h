#pragma once

#include <QDateTime>
#include <QList>
#include <functional>

// The days the agenda lists: from the anchor's day on, over a horizon that starts at 45 days and
// grows by 30 as the user reaches its end, up to a maximum.
namespace AgendaHorizon {
inline constexpr int initialDays = 45;
inline constexpr int growthDays = 30;

using HasItems = std::function<bool(const QDateTime &dayStart)>;

// The starts of the days of the horizon that hold anything, in order.
[[nodiscard]] QList<QDateTime> populatedDays(const QDateTime &anchor, int horizonDays, const HasItems &hasItems);
// The horizon one more step reaches.
[[nodiscard]] int grown(int horizonDays, int maxHorizon);
// The horizon to list: the one asked for, or when that holds nothing, the first step up to the
// maximum that does, so that "Nothing scheduled" stands only for a horizon empty all along.
[[nodiscard]] int reachingFirstItem(const QDateTime &anchor, int horizonDays, int maxHorizon, const HasItems &hasItems);
} // namespace AgendaHorizon
