/*
 * Holds the tasks of one priority as a live list model, gives each row its texts, and keeps a
 * current row for the keys. The current row is stored twice, as a number and as the record in it,
 * and setCurrent() changes the two together. When the model inserts, removes, moves or resets
 * rows, followRows() looks the record up again and passes its new place to setCurrent(), which
 * emits only if the number or the record differs.
 */
#include "app/matrix/matrixquadrantcontroller.h"

#include "app/tasks/taskcheckboxtexts.h"
#include "app/tasks/taskspokentext.h"
#include "core/models/taskitem.h"
#include "core/services/matrix/eisenhowermatrix.h"
#include "core/support/datehelpers.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

namespace {
// The first rows come ready made from the caller, so this filter and order must agree with the
// ones that produced them. The priority is captured by value because the predicate is used after
// this function has returned.
LiveQuery quadrantQuery(MatrixQuadrant quadrant)
{
    const int priority = MatrixQuadrants::priorityOf(quadrant);
    FetchDescriptor<TaskItem> fetch;
    fetch.predicate = [priority](const TaskItem &task) {
        return task.priority() == priority && EisenhowerMatrix::isShown(task);
    };
    fetch.sortBy = { SortDescriptor<TaskItem> { &EisenhowerMatrix::compare } };
    return LiveQuery::of(fetch);
}
} // namespace

MatrixQuadrantController::MatrixQuadrantController(MatrixQuadrant quadrant, ModelContext &context,
                                                   const QList<TaskItem *> &tasks, QObject *parent)
    : QObject(parent)
    , m_quadrant(quadrant)
    , m_tasks(context, quadrantQuery(quadrant), ListRow::ofEach(tasks))
{
    // The closing list names the task properties the text is worked out from; keep it in step with
    // what the lambda reads when changing a role.
    m_tasks.addRole<TaskItem>(
        "title", [](const TaskItem &task) { return task.title().isEmpty() ? tr("Untitled") : task.title(); },
        { "title" });
    m_tasks.addRole<TaskItem>("dueLabel",
                              [](const TaskItem &task) {
                                  const auto due = task.dueDate();
                                  // A task without a due date gets an empty label.
                                  return due ? DateHelpers::taskDueLabel(*due, task.hasDueTime()) : QString();
                              },
                              { "dueDate", "hasDueTime" });
    m_tasks.addRole<TaskItem>("isOverdue", [](const TaskItem &task) { return task.isOverdue(); },
                              { "dueDate", "hasDueTime", "isCompleted" });
    m_tasks.addRole<TaskItem>(
        "checkHelp",
        [](const TaskItem &task) { return task.isCompleted() ? tr("Mark incomplete") : tr("Mark complete"); },
        { "isCompleted" });
    m_tasks.addRole<TaskItem>("checkName",
                              [](const TaskItem &task) { return TaskCheckboxTexts::accessibleName(task, false); },
                              { "title", "isCompleted" });
    m_tasks.addRole<TaskItem>("spokenDescription",
                              [](const TaskItem &task) { return TaskSpokenText::description(task, true); },
                              { "dueDate", "hasDueTime", "isCompleted", "wontDo", "priority", "list" });
    // These four signals can shift row numbers or take the current task away. A change to a task's
    // texts alone does neither and needs no handling here.
    connect(&m_tasks, &LiveQueryModel::rowsInserted, this, &MatrixQuadrantController::followRows);
    connect(&m_tasks, &LiveQueryModel::rowsRemoved, this, &MatrixQuadrantController::followRows);
    connect(&m_tasks, &LiveQueryModel::rowsMoved, this, &MatrixQuadrantController::followRows);
    connect(&m_tasks, &LiveQueryModel::modelReset, this, &MatrixQuadrantController::followRows);
}

int MatrixQuadrantController::priority() const
{
    return MatrixQuadrants::priorityOf(m_quadrant);
}

QString MatrixQuadrantController::numeral() const
{
    return MatrixQuadrants::numeral(m_quadrant);
}

QString MatrixQuadrantController::title() const
{
    return MatrixQuadrants::title(m_quadrant);
}

QString MatrixQuadrantController::addFieldName() const
{
    return tr("Add task to %1").arg(title());
}

QString MatrixQuadrantController::emptySymbol() const
{
    return MatrixQuadrants::emptySymbol(m_quadrant);
}

double MatrixQuadrantController::nextSortOrder() const
{
    QList<TaskItem *> tasks;
    // The cast holds because the query behind m_tasks fetches TaskItem records only.
    for (PersistentModel *record : m_tasks.records())
        tasks.append(static_cast<TaskItem *>(record));
    return EisenhowerMatrix::nextSortOrder(tasks);
}

void MatrixQuadrantController::moveCurrent(int step)
{
    // Without rows the upper bound below would be -1, under the lower bound of 0, which std::clamp
    // does not allow.
    if (m_tasks.count() == 0)
        return;
    // With five rows and row 3 current, a step of 2 stops at row 4.
    setCurrent(m_currentRow < 0 ? 0 : std::clamp(m_currentRow + step, 0, m_tasks.count() - 1));
}

// The current task keeps the keys wherever its row goes; when it leaves the quadrant they go to
// the row now in its place, or the last one.
void MatrixQuadrantController::followRows()
{
    if (m_currentRow < 0)
        return;
    const int row = m_tasks.rowOf(m_current);
    // With tasks A, B, C and B current at row 1, removing B makes C current, still at row 1.
    // Removing C then gives min(1, 0), row 0 with A, and removing A gives min(0, -1), so no row is
    // current.
    setCurrent(row >= 0 ? row : std::min(m_currentRow, m_tasks.count() - 1));
}

void MatrixQuadrantController::setCurrent(int row)
{
    PersistentModel *record = row >= 0 ? m_tasks.rows().at(row).record : nullptr;
    // The number alone is not enough: after a removal the same row can hold another task, and the
    // view must still hear of it.
    if (row == m_currentRow && record == m_current)
        return;
    m_currentRow = row;
    m_current = record;
    Q_EMIT currentRowChanged();
}
