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
