#pragma once

#include "core/services/matrix/matrixquadrant.h"

#include <QList>
#include <QString>
#include <array>

class ModelContext;
class TaskItem;

// Which tasks the Eisenhower matrix shows, in which order, and its edits. The matrix shows the
// open top-level tasks outside the trash, each in the quadrant of its priority. Its edits take
// the road of every other task edit (TaskActions and the activity log), so each is logged,
// queued for sync and shown by the desktop widget.
namespace EisenhowerMatrix {
// Open, top-level and not in the trash, whatever the priority.
[[nodiscard]] bool isShown(const TaskItem &task);
// A task's place in the matrix order as plain numbers, worked out once per task so that sorting
// many tasks converts no dates.
struct OrderKey {
    bool undated = true;
    qint64 due = 0;
    double sortOrder = 0;
    qint64 created = 0;
};
[[nodiscard]] OrderKey orderKey(const TaskItem &task);
[[nodiscard]] int compareKeys(const OrderKey &a, const OrderKey &b);
// The matrix order: dated before undated by the full due instant, then sort order, then age.
[[nodiscard]] int compare(const TaskItem &a, const TaskItem &b);

// Every quadrant's tasks in matrix order (ties in insertion order), in grid order, and what the
// header counts: every shown task, also those of a priority no quadrant holds. One pass over the
// tasks serves all four.
struct Grid {
    std::array<QList<TaskItem *>, 4> quadrants;
    qsizetype openCount = 0;
};
[[nodiscard]] Grid grid(const QList<TaskItem *> &allTasks);
// The sort order of a task added to a quadrant holding these tasks: one past the largest.
[[nodiscard]] double nextSortOrder(const QList<TaskItem *> &quadrantTasks);

// Moves the tasks a drag payload names into the quadrant; those already there stay untouched.
// Returns how many moved.
int assign(const QString &dragText, MatrixQuadrant quadrant, ModelContext &context);
// A quick-add line as an Inbox task of the quadrant's priority: the parsed title, due date, time
// and repetition count; priority, tag, list and duration tokens are dropped. Null for a blank line.
TaskItem *add(const QString &line, MatrixQuadrant quadrant, double sortOrder, ModelContext &context);
} // namespace EisenhowerMatrix
