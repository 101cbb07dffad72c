#pragma once

#include <QColor>
#include <QString>

class TaskItem;

// One row of a task list: a section's header (no task) or a task at its depth of subtasks.
struct TaskListRow {
    TaskItem *task = nullptr;
    QString sectionID;
    QString sectionTitle;
    QColor sectionTint;
    int sectionCount = 0;
    bool collapsed = false;
    int depth = 0;
    bool expanded = false;

    [[nodiscard]] bool isHeader() const { return task == nullptr; }
    // What stays the same while the row changes: its task, or the section it heads.
    [[nodiscard]] bool isSameRow(const TaskListRow &other) const
    {
        return task == other.task && (task || sectionID == other.sectionID);
    }

    friend bool operator==(const TaskListRow &, const TaskListRow &) = default;
};
