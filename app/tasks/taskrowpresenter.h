#pragma once

#include "app/tasks/taskrowface.h"

class AppState;
class ModelContext;
class TaskItem;

// Works out the face of a task's row or card in the view the window shows.
class TaskRowPresenter {
public:
    TaskRowPresenter(const ModelContext &context, const AppState &appState);

    [[nodiscard]] TaskRowFace face(const TaskItem &task) const;

private:
    void fillMetadata(TaskRowFace &face, const TaskItem &task) const;
    void fillMarks(TaskRowFace &face, const TaskItem &task) const;

    const ModelContext &m_context;
    const AppState &m_appState;
};
