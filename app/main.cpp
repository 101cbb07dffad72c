#include "applicationshell.h"
#include "appstate.h"
#include "log.h"
#include "mainwindows.h"
#include "modelcontainer.h"
#include "settingsstore.h"
#include "syncengine.h"
#include "thememanager.h"
#include "userdefaults.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // A widgets application, for the tray icon and its menu.
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quorvale"_s);
    QApplication::setApplicationVersion(QStringLiteral(QUORVALE_VERSION));
    QApplication::setOrganizationDomain(u"dorvinhalt.com"_s);

    ApplicationShell shell;
    QString error;
    if (!shell.openStore(&error)) {
        qCCritical(lcApp).noquote() << "Could not create ModelContainer:" << error;
        return EXIT_FAILURE;
    }

    AppState appState(SettingsStore::shared());
    MainWindows windows({ shell.container()->mainContext(), appState, SettingsStore::shared(), ThemeManager::shared(),
                          SyncEngine::shared(), UserDefaults::standard() });
    windows.followDesktopAppearance();
    windows.showTrayIcon();
    if (!windows.openWindow())
        return EXIT_FAILURE;
    return QApplication::exec();
}
