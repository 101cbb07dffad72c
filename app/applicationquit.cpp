#include "app/applicationquit.h"

#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "app/window/mainwindows.h"
#include "platform/exitleftovers.h"

#include <QClipboard>
#include <QGuiApplication>

ApplicationQuit::Ending ApplicationQuit::ending()
{
    return QGuiApplication::clipboard()->ownsClipboard() ? Ending::ThroughDestructors : Ending::AtOnce;
}

int ApplicationQuit::runAndFinish(MainWindows &windows, ApplicationShell &shell, ApplicationServices &services)
{
    // Two statements: the order in which a call's arguments are evaluated is unspecified.
    const int exitCode = QGuiApplication::exec();
    return finish(windows, shell, services, exitCode, ending());
}

int ApplicationQuit::finish(MainWindows &windows, ApplicationShell &shell, ApplicationServices &services, int exitCode,
                            Ending ending)
{
    windows.leaveScreen();
    services.finishForExit();
    // Last: once the lock and the socket are gone, the next launch may start and read the files.
    shell.closeForExit();
    if (ending == Ending::AtOnce)
        ExitLeftovers::endProcess(exitCode);
    return exitCode;
}
