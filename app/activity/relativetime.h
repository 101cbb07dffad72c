#pragma once

#include "platform/calendar.h"

#include <QDateTime>
#include <QString>

// Time stamps as the panel and the feed show them: "5 minutes ago", "yesterday", "in 2 hours",
// with the abbreviated date and short time as their tooltip.
namespace RelativeTime {
[[nodiscard]] QString format(const QDateTime &instant, const QDateTime &now, const Calendar &calendar);
// "Mar 5, 2026, 9:30 AM".
[[nodiscard]] QString tooltip(const QDateTime &instant, const Calendar &calendar);
} // namespace RelativeTime
