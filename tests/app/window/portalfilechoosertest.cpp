/*
 * Checks when `PortalFileChooser::platformTheme` answers `xdgdesktopportal` and when it answers an
 * empty name, from nothing but an environment and a list of data folders. The fixture lays out
 * small folder trees in a temporary directory, and a table of cases picks among them by name. The
 * cases that expect an empty name each change one condition of a desktop that would get the theme.
 */
#include "app/window/portalfilechooser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A data folder with the portal, a back end that offers the file chooser, and one that does not.
class PortalFileChooserTest : public ::testing::Test {
protected:
    PortalFileChooserTest()
    {
        write(u"withPortal/dbus-1/services/org.freedesktop.portal.Desktop.service"_s,
              "[D-BUS Service]\nName=org.freedesktop.portal.Desktop\n");
        write(u"withChooser/xdg-desktop-portal/portals/gtk.portal"_s,
              "[portal]\nDBusName=org.freedesktop.impl.portal.desktop.gtk\n"
              "Interfaces=org.freedesktop.impl.portal.AppChooser;org.freedesktop.impl.portal.FileChooser;\n");
        write(u"withoutChooser/xdg-desktop-portal/portals/wlr.portal"_s,
              "[portal]\nInterfaces=org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.ScreenCast;\n");
        write(u"runtime/bus"_s, "");
    }

    // The fatal assertion needs a function that returns void, so it lives here and not in the
    // constructor. A failed open ends this call only.
    void write(const QString &path, const QByteArray &content) const
    {
        // QFile creates no folders, so the parents are made first: `runtime/bus` needs `runtime`.
        QDir(m_root.path()).mkpath(QFileInfo(path).path());
        QFile file(m_root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    [[nodiscard]] QString folder(const QString &name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;
};
} // namespace

TEST_F(PortalFileChooserTest, ThePortalsThemeIsAskedForOnlyWhereAPortalCanShowAFileChooser)
{
    struct Case {
        const char *name;
        QStringList variables;
        QStringList dataFolders;
        QByteArray theme;
    };
    // The cases below take the display with `first()` and the bus address with `last()`, so the
    // order matters.
    const QStringList desktop = { u"DISPLAY=:0"_s, u"DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus"_s };
    const QStringList portal = { u"withPortal"_s, u"withChooser"_s };
    const Case cases[] = {
        { "a desktop with a portal and a chooser", desktop, portal, "xdgdesktopportal" },
        { "on Wayland, the bus found by its socket",
          { u"WAYLAND_DISPLAY=wayland-0"_s, u"XDG_RUNTIME_DIR=%1"_s.arg(folder(u"runtime"_s)) },
          portal,
          "xdgdesktopportal" },
        { "the platform named", { u"QT_QPA_PLATFORM=xcb"_s, desktop.last() }, portal, "xdgdesktopportal" },
        { "a theme the user chose", desktop + QStringList { u"QT_QPA_PLATFORMTHEME=kde"_s }, portal, {} },
        { "offscreen", desktop + QStringList { u"QT_QPA_PLATFORM=offscreen"_s }, portal, {} },
        { "no display", { desktop.last() }, portal, {} },
        { "no session bus", { desktop.first(), u"XDG_RUNTIME_DIR=%1"_s.arg(folder(u"withPortal"_s)) }, portal, {} },
        { "no portal", desktop, { u"withChooser"_s }, {} },
        { "a back end without a chooser", desktop, { u"withPortal"_s, u"withoutChooser"_s }, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts empty, so the variables of the process running the tests play no part.
        QProcessEnvironment environment;
        // Splits at the first equals sign only: the bus address keeps its whole value,
        // `unix:path=/run/user/1000/bus`.
        for (const QString &variable : c.variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QStringList dataFolders;
        for (const QString &name : c.dataFolders)
            dataFolders.append(folder(name));
        EXPECT_EQ(PortalFileChooser::platformTheme(environment, dataFolders), c.theme);
    }
}
