#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// Runs `program` again as a fresh child process, with the environment variable `variable` set so
// that it measures one run, and gives the fields of what it printed. None, with the failure
// printed, when the child fails or takes over two minutes.
[[nodiscard]] std::optional<QList<QByteArray>> runAsChild(const char *program, const char *variable,
                                                          const QStringList &arguments = {});

// The median of the values of a number of runs.
[[nodiscard]] double medianOf(QList<double> values);
