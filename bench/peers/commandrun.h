#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

// One run of another program, as a benchmark times it.
struct CommandRun {
    bool exited = false; // on its own, before the time limit
    int exitCode = -1;
    double seconds = 0; // from its start to its exit, all its output written
    double peakMiB = 0; // its peak resident size, as the kernel counted it
    QByteArray output; // what it wrote to its standard output, a pipe
    QByteArray errors; // and to its standard error

    [[nodiscard]] bool succeeded() const { return exited && exitCode == 0; }
};

// Runs `program` with `arguments` in exactly `environment` ("NAME=value" entries), its input empty,
// reads all it writes, and waits for it; a run that passes `limit` is killed. A small process
// (measuredrun) starts and measures it, so the caller's size counts nowhere in its figures.
[[nodiscard]] CommandRun runCommand(const QString &program, const QStringList &arguments,
                                    const QStringList &environment, std::chrono::seconds limit);
