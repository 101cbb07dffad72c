#pragma once

#include <QCoreApplication>
#include <QString>

class TaskItem;

// What a screen reader says of a task besides its title, wherever a row or card shows it.
class TaskSpokenText {
    Q_DECLARE_TR_FUNCTIONS(TaskSpokenText)

public:
    // Its state, what still blocks it, due date, priority and, when the view asks, its list:
    // "Blocked by 2 tasks, overdue, due Yesterday, High priority, in Work".
    [[nodiscard]] static QString description(const TaskItem &task, bool withList, qsizetype openBlockers = 0);
    // What a reader hears once a key completed it: "Completed Pay rent".
    [[nodiscard]] static QString completed(const TaskItem &task);
};
