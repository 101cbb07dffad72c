#pragma once

#include <QList>
#include <functional>

// The main() of a window benchmark whose every run is a fresh process: run again on a virtual X
// server when --xvfb asks; a child, told by `childVariable`, measures one run; the parent, in a
// temporary home its children share, makes the store with `makeStore`, then runs and reports
// them with `measure`.
[[nodiscard]] int runInFreshProcesses(int argc, char **argv, const char *childVariable,
                                      const std::function<int()> &measureOneRun, const std::function<bool()> &makeStore,
                                      const std::function<bool()> &measure);

// The same over stores of several sizes: the parent prints its heading, then makes and measures
// each size's store in a temporary home of its own.
[[nodiscard]] int runInFreshProcesses(int argc, char **argv, const char *childVariable,
                                      const std::function<int()> &measureOneRun, const QList<int> &taskCounts,
                                      const std::function<void()> &printHeading,
                                      const std::function<bool(int)> &makeStore,
                                      const std::function<bool(int)> &measure);
