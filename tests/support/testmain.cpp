#include "tests/support/testenvironment.h"

#include <QGuiApplication>
#include <QTemporaryDir>

// The tests over a GUI application without widgets, as most of the program's code runs.
int main(int argc, char **argv)
{
    const QTemporaryDir home;
    TestEnvironment::pinBeforeApplication(home);
    QGuiApplication app(argc, argv);
    return TestEnvironment::runAllTests(app, argc, argv);
}
