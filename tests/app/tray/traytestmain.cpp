#include "platform/windowsystem.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QTemporaryDir>

// The tray's tests run over a widgets application, as the program does: the tray icon and its
// menu are widgets.
int main(int argc, char **argv)
{
    const QTemporaryDir home;
    // In a desktop session that leaves the platform open, as the application chooses it.
    if (!qEnvironmentVariableIsEmpty("QUORVALE_DESKTOP_SESSION"))
        WindowSystem::chooseForApplication();
    TestEnvironment::pinBeforeApplication(home);
    QApplication app(argc, argv);
    return TestEnvironment::runAllTests(app, argc, argv);
}
