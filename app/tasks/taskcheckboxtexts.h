#pragma once

#include <QCoreApplication>
#include <QString>

class TaskItem;

// What a task's completion checkbox says, in rows and in the detail panel alike.
class TaskCheckboxTexts {
    Q_DECLARE_TR_FUNCTIONS(TaskCheckboxTexts)

public:
    // The tooltip: "Complete", "Blocked by other tasks", "Mark incomplete" or
    // "Won't do. Mark incomplete".
    [[nodiscard]] static QString help(bool completed, bool wontDo, bool blocked);
    // The name a screen reader reads, which says what a press does to which task: "Complete Pay
    // rent", "Complete Pay rent, blocked by other tasks" or "Mark Pay rent incomplete".
    [[nodiscard]] static QString accessibleName(const TaskItem &task, bool blocked);
};
