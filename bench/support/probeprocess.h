#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <optional>

// One run of a probe program: a fresh process that does one thing the way a launch does it and
// prints a line "ready <fields>" when done.
struct ProbeRun {
    QList<QByteArray> fields; // after "ready"
    double seconds = 0; // from the start of the process to its line
};

// Runs the probe named `name` beside the benchmark with these arguments and waits for its line
// with this many fields. On a failure, marks the benchmark skipped with the probe's error output
// and gives none.
[[nodiscard]] std::optional<ProbeRun> runProbe(benchmark::State &state, const QString &name,
                                               const QStringList &arguments, qsizetype fieldCount);
