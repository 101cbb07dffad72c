/*
 * Connects quit signals to a quit without a question, and the session's commit request to a save
 * retry, while the windows live.
 */
#include "app/quitrequests.h"

#include "app/window/mainwindows.h"

#include <QGuiApplication>
#include <QSessionManager>

QuitRequests::QuitRequests(MainWindows &windows)
{
    QObject::connect(&m_signals, &QuitSignals::received, &windows, &MainWindows::quitWithoutAsking);
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &windows,
                     [&windows](QSessionManager &) { windows.saveFailure().retry(); });
}
