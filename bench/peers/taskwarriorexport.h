#pragma once

#include "bench/support/generatedplanner.h"

#include <QByteArray>
#include <QJsonObject>

// The generated planner in Taskwarrior's import format, one JSON object a line, holding the same
// tasks: a list is a project, inside its folder's ("Folder 3.List 11"); a subtask is in a project
// of its own inside its parent's, named after the parent, so a report of the list's project
// holds it; tags, due and priority (L, M, H) are Taskwarrior's own, a due without a time at the
// start of its day, as Taskwarrior's due:<date> sets it; notes and the comment are annotations;
// a completed task has the status completed and its end. Every task was entered at `now`.
namespace TaskwarriorExport {
[[nodiscard]] QJsonObject task(const GeneratedPlanner &planner, int index);
[[nodiscard]] QByteArray importLines(const GeneratedPlanner &planner);
// A moment as Taskwarrior's JSON writes it: "20261215T093000Z".
[[nodiscard]] QString timestamp(const QDateTime &moment);
} // namespace TaskwarriorExport
