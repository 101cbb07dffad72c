#pragma once

#include "app/models/livequerymodel.h"
#include "app/tasks/taskrowpresenter.h"
#include "core/models/taskitem.h"

#include <QtQml/qqmlregistration.h>

// The rows of a task list or of one board column: computed rows of the generic list model (section
// headers, tasks at their depth of subtasks) whose "face" role is the TaskRowFace the presenter
// draws of the row's task.
class TaskListModel : public LiveQueryModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Task list models are made by their controllers")
public:
    enum Role { FaceRole = FirstCustomRole };
    Q_ENUM(Role)

    explicit TaskListModel(const TaskRowPresenter &presenter, QObject *parent = nullptr);

    // The task of the row; null for a header.
    [[nodiscard]] static TaskItem *taskOf(const ListRow &row) { return static_cast<TaskItem *>(row.record); }
};
