#include "app/applicationquit.h"

#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "app/window/mainwindows.h"
#include "platform/exitleftovers.h"

#include <QClipboard>
#include <QGuiApplication>

bool ApplicationQuit::mayEndAtOnce()
{
    return !QGuiApplication::clipboard()->ownsClipboard();
}

void ApplicationQuit::finish(MainWindows &windows, ApplicationShell &shell, ApplicationServices &services, int exitCode)
{
    windows.leaveScreen();
    services.finishForExit();
    // Last: once the lock and the socket are gone, the next launch may start and read the files.
    shell.closeForExit();
    ExitLeftovers::endProcess(exitCode);
}
