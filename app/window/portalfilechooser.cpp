/*
 * Decides from environment variables and installed files alone, without calling the bus, whether
 * Qt is asked for the portal's platform theme. platformTheme() makes the decision from what it is
 * passed and changes nothing; preferWhereAvailable() feeds it the process's own environment and
 * data folders and stores a non-empty answer.
 */
#include "app/window/portalfilechooser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A platform named outright decides alone: "offscreen" gives false even with DISPLAY set, while
// "wayland;xcb" passes by its prefix.
bool hasDisplay(const QProcessEnvironment &environment)
{
    const QString platform = environment.value(u"QT_QPA_PLATFORM"_s);
    if (!platform.isEmpty())
        return platform.startsWith(u"xcb"_s) || platform.startsWith(u"wayland"_s);
    return !environment.value(u"DISPLAY"_s).isEmpty() || !environment.value(u"WAYLAND_DISPLAY"_s).isEmpty();
}

// Without an address in the environment, D-Bus connects to the user's bus socket.
bool hasSessionBus(const QProcessEnvironment &environment)
{
    if (!environment.value(u"DBUS_SESSION_BUS_ADDRESS"_s).isEmpty())
        return true;
    const QString runtime = environment.value(u"XDG_RUNTIME_DIR"_s);
    return !runtime.isEmpty() && QFileInfo::exists(runtime + u"/bus"_s);
}

bool portalIsInstalled(const QString &dataFolder)
{
    return QFileInfo::exists(dataFolder + u"/dbus-1/services/org.freedesktop.portal.Desktop.service"_s);
}

// A portal back end lists the interfaces it implements in its .portal file.
bool offersFileChooser(const QString &portalFile)
{
    QFile file(portalFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        // Trimming removes the line end, which would otherwise stick to the last name and defeat
        // the comparison.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Slicing at 11 drops "Interfaces=", and splitting compares whole names: "Interfaces=a;b;"
        // gives "a", "b" and an empty entry, so a longer name that merely contains the wanted one
        // doesn't match.
        if (line.startsWith(u"Interfaces="_s)
            && line.sliced(11).split(u';').contains(u"org.freedesktop.impl.portal.FileChooser"_s))
            return true;
    }
    return false;
}

bool backEndOffersFileChooser(const QString &dataFolder)
{
    const QDir portals(dataFolder + u"/xdg-desktop-portal/portals"_s);
    // A missing folder lists no files, which makes the answer false.
    const QStringList files = portals.entryList({ u"*.portal"_s }, QDir::Files);
    return std::any_of(files.cbegin(), files.cend(),
                       [&portals](const QString &name) { return offersFileChooser(portals.filePath(name)); });
}
} // namespace

namespace PortalFileChooser {

QByteArray platformTheme(const QProcessEnvironment &environment, const QStringList &dataFolders)
{
    // A theme already set is left alone, and these checks come before the search through the data
    // folders.
    if (!environment.value(u"QT_QPA_PLATFORMTHEME"_s).isEmpty() || !hasDisplay(environment)
        || !hasSessionBus(environment))
        return {};
    // The two searches are separate, as the service file and the back end's description may lie in
    // different data folders.
    const bool available = std::any_of(dataFolders.cbegin(), dataFolders.cend(), portalIsInstalled)
        && std::any_of(dataFolders.cbegin(), dataFolders.cend(), backEndOffersFileChooser);
    return available ? "xdgdesktopportal"_ba : QByteArray();
}

void preferWhereAvailable()
{
    const QByteArray theme = platformTheme(QProcessEnvironment::systemEnvironment(),
                                           QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    // An empty answer leaves the variable unset, so Qt picks its theme as usual.
    if (!theme.isEmpty())
        qputenv("QT_QPA_PLATFORMTHEME", theme);
}

} // namespace PortalFileChooser
