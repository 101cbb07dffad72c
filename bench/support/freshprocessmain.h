#pragma once

#include <functional>

// The main() of a window benchmark whose every run is a fresh process: run again on a virtual X
// server when --xvfb asks; a child, told by `childVariable`, measures one run; the parent, in a
// temporary home its children share, makes the store with `makeStore`, then runs and reports
// them with `measure`.
[[nodiscard]] int runInFreshProcesses(int argc, char **argv, const char *childVariable,
                                      const std::function<int()> &measureOneRun, const std::function<bool()> &makeStore,
                                      const std::function<bool()> &measure);
