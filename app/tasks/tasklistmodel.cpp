/*
 * Registers the role that computes a task's face through a presenter captured by reference, which
 * must outlive the model.
 */
#include "app/tasks/tasklistmodel.h"

TaskListModel::TaskListModel(const TaskRowPresenter &presenter, QObject *parent)
    : LiveQueryModel(parent)
{
    [[maybe_unused]] const int face = addRole<TaskItem>(
        "face", [&presenter](const TaskItem &task) { return QVariant::fromValue(presenter.face(task)); });
    // The enum names the role in advance, so this must be the first custom role added.
    Q_ASSERT(face == FaceRole);
}
