#pragma once

#include "bench/peers/commandrun.h"

#include <QTemporaryDir>

// Taskwarrior set up afresh in a temporary folder, which is its home: a taskrc with confirmations
// and hooks off, and data folders beside it. Nothing of the user's is read or touched.
class TaskwarriorHome {
public:
    // The installed `task`; empty when there is none.
    [[nodiscard]] static QString program();

    TaskwarriorHome();
    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Runs `task` with `arguments` over the data folder named `data`, made when missing.
    [[nodiscard]] CommandRun run(const QString &data, const QStringList &arguments,
                                 std::chrono::seconds limit = std::chrono::seconds(120)) const;
    struct Import {
        CommandRun run;
        QString failure; // why not every task was imported; empty when they were
        bool timedOut = false; // the import did not end within its limit
    };
    // Imports the benchmarks' generated planner of `taskCount` tasks into the data folder `data`.
    [[nodiscard]] Import importPlanner(const QString &data, int taskCount, std::chrono::seconds limit) const;
    // Replaces the data folder `to` with a copy of `from`.
    [[nodiscard]] bool copyData(const QString &from, const QString &to) const;

private:
    QTemporaryDir m_dir;
    QString m_program;
    QStringList m_environment; // without TASKDATA
    bool m_valid = false;
};
