#pragma once

#include "core/services/widget/widgetsnapshot.h"

class ModelContext;

// What the widgets show, read from the store at the clock's "now" in the current calendar:
// today's and overdue tasks (at most 10), the open tasks of the next seven days (at most 8 a
// day), the habits due today and the focus figures. Subtasks and trashed tasks never count; a
// failed fetch reads as no records.
namespace WidgetSnapshotContent {
struct Settings {
    QString accentHex;
    int firstWeekday = 0; // the preference: 0 keeps the calendar's own first weekday
};

inline constexpr int maximumTodayTasks = 10;
inline constexpr int maximumTasksPerDay = 8;
inline constexpr int upcomingDayCount = 7;

[[nodiscard]] WidgetSnapshot build(ModelContext &context, const Settings &settings);
} // namespace WidgetSnapshotContent
