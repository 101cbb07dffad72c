#include "bench/support/freshprocessmain.h"

#include "bench/support/virtualx.h"

#include <QTemporaryDir>

int runInFreshProcesses(int argc, char **argv, const char *childVariable, const std::function<int()> &measureOneRun,
                        const std::function<bool()> &makeStore, const std::function<bool()> &measure)
{
    if (wantsVirtualX(argc, argv)) {
        rerunOnVirtualX(argc, argv);
        return EXIT_FAILURE;
    }
    if (qEnvironmentVariableIsSet(childVariable))
        return measureOneRun();
    QTemporaryDir home;
    qputenv("QUORVALE_HOME", home.path().toUtf8());
    return makeStore() && measure() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int runInFreshProcesses(int argc, char **argv, const char *childVariable, const std::function<int()> &measureOneRun,
                        const QList<int> &taskCounts, const std::function<void()> &printHeading,
                        const std::function<bool(int)> &makeStore, const std::function<bool(int)> &measure)
{
    if (wantsVirtualX(argc, argv)) {
        rerunOnVirtualX(argc, argv);
        return EXIT_FAILURE;
    }
    if (qEnvironmentVariableIsSet(childVariable))
        return measureOneRun();
    printHeading();
    for (const int taskCount : taskCounts) {
        QTemporaryDir home;
        qputenv("QUORVALE_HOME", home.path().toUtf8());
        if (!makeStore(taskCount) || !measure(taskCount))
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
