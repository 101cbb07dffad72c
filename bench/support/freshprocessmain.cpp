/*
 * Both overloads sort a process into one of three roles. One asked for the virtual X server
 * replaces itself through rerunOnVirtualX, one with `childVariable` set measures once and returns
 * that exit code, and any other is the parent that makes stores and has them measured.
 */
#include "bench/support/freshprocessmain.h"

#include "bench/support/virtualx.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// Back from rerunOnVirtualX only when xvfb-run could not be started: the run goes on without this
// program's figures, and its output says why.
int reportNoVirtualX()
{
    // Relies on rerunOnVirtualX leaving the errno of the failed start in place.
    std::printf("not measured, as no virtual X server could be started (xvfb-run: %s)\n", std::strerror(errno));
    std::fflush(stdout);
    return EXIT_SUCCESS;
}
} // namespace

int runInFreshProcesses(int argc, char **argv, const char *childVariable, const std::function<int()> &measureOneRun,
                        const std::function<bool()> &makeStore, const std::function<bool()> &measure)
{
    if (wantsVirtualX(argc, argv)) {
        rerunOnVirtualX(argc, argv);
        return reportNoVirtualX();
    }
    // Being set is enough, even to an empty value.
    if (qEnvironmentVariableIsSet(childVariable))
        return measureOneRun();
    QTemporaryDir home;
    // Set before makeStore, so that the store and the processes started later see the same home;
    // the directory goes when this function returns.
    qputenv("QUORVALE_HOME", home.path().toUtf8());
    return makeStore() && measure() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int runInFreshProcesses(int argc, char **argv, const char *childVariable, const std::function<int()> &measureOneRun,
                        const QList<int> &taskCounts, const std::function<void()> &printHeading,
                        const std::function<bool(int)> &makeStore, const std::function<bool(int)> &measure)
{
    if (wantsVirtualX(argc, argv)) {
        rerunOnVirtualX(argc, argv);
        return reportNoVirtualX();
    }
    if (qEnvironmentVariableIsSet(childVariable))
        return measureOneRun();
    printHeading();
    for (const int taskCount : taskCounts) {
        // Declared inside the loop, so one size's store is deleted before the next is made. The
        // first failure leaves the remaining sizes unmeasured.
        QTemporaryDir home;
        qputenv("QUORVALE_HOME", home.path().toUtf8());
        if (!makeStore(taskCount) || !measure(taskCount))
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
