#pragma once

#include <QVariantMap>

class ModelContext;
class WindowFixture;

// A calendar to look at: around the fixture's today, tasks in two lists (one shared), events of
// an imported calendar, and a partner's busy blocks; and the day maps the calendar hands its
// mode views, by their property names.
namespace CalendarScene {
void seed(WindowFixture &fixture);
// "tasksByDay", "externalByDay", "busyByDay" and the year view's "busyDays".
[[nodiscard]] QVariantMap dayMaps(const ModelContext &context);
} // namespace CalendarScene
