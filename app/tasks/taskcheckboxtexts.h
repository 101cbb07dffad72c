#pragma once

#include <QCoreApplication>
#include <QString>

// What a task's completion checkbox says, in rows and in the detail panel alike.
class TaskCheckboxTexts {
    Q_DECLARE_TR_FUNCTIONS(TaskCheckboxTexts)

public:
    // The tooltip: "Complete", "Blocked by other tasks", "Mark incomplete" or
    // "Won't do. Mark incomplete".
    [[nodiscard]] static QString help(bool completed, bool wontDo, bool blocked);
    // The name a screen reader reads: "Complete task", "Blocked task checkbox" or "Mark incomplete".
    [[nodiscard]] static QString accessibleName(bool completed, bool blocked);
};
