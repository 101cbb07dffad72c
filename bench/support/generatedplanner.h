#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The planner the benchmarks generate, as plain data, so that the store generator and the exports
// for other programs hold the same tasks.
struct GeneratedList {
    QString name;
    int folder = -1; // in GeneratedPlanner::folders; -1 outside any folder
};

struct GeneratedTask {
    QString title;
    QString notes;
    std::optional<QDateTime> due;
    bool hasDueTime = false;
    int priority = 0; // 0 none, 1 low, 2 medium, 3 high
    int list = 0; // in GeneratedPlanner::lists; a subtask's is its parent's
    int parent = -1; // an earlier task in GeneratedPlanner::tasks; -1 for a task of its own
    QList<int> tags; // in GeneratedPlanner::tags, each once
    QString comment; // empty for none
    bool completed = false; // completed at GeneratedPlanner::now
};

struct GeneratedPlanner {
    QDateTime now;
    QStringList folders;
    QList<GeneratedList> lists;
    QStringList tags;
    QList<GeneratedTask> tasks;
};

// A realistic, repeatable planner: 50 lists in 8 folders, 200 tags, a third of the tasks with 1 to
// 3 tags, a fifth of them subtasks, a tenth with a comment, due dates spread over a year around
// `now`, a fifth completed.
[[nodiscard]] GeneratedPlanner generatePlanner(int taskCount, const QDateTime &now);
