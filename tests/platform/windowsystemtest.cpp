#include "platform/windowsystem.h"

#include "tests/support/scopedenvironment.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Each program's platform follows from the session: the application on Wayland itself, except
// under GNOME and KDE Plasma, which bring an X window forward without a token and keep it above
// other programs' windows; the widgets
// through XWayland; and a choice of the user's stands unless it would leave the widgets unable to
// keep their places. Where widgets can't do what they do elsewhere, they say what: without XWayland
// they can't keep their places, and under sway they lie above tiled windows.
TEST(WindowSystemTest, EachProgramRunsWhereItWorksBest)
{
    const QString unplaceable = u"Widgets can't keep their places"_s;
    const QString above = u"Widgets stay above tiled windows"_s;
    const struct {
        const char *what;
        std::optional<QByteArray> wayland, display, chosen, desktop, sway;
        QByteArray application, widgets;
        QString widgetsSay;
    } cases[] = {
        { "an X session", std::nullopt, ":0", std::nullopt, std::nullopt, std::nullopt, {}, {}, {} },
        { "a Wayland session with XWayland",
          "wayland-0",
          ":0",
          std::nullopt,
          "Hyprland",
          std::nullopt,
          "wayland;xcb",
          "xcb",
          {} },
        { "KDE Plasma with XWayland", "wayland-0", ":0", std::nullopt, "KDE", std::nullopt, "xcb", "xcb", {} },
        { "a Wayland session without XWayland",
          "wayland-0",
          std::nullopt,
          std::nullopt,
          "KDE",
          std::nullopt,
          "wayland;xcb",
          {},
          unplaceable },
        { "sway with XWayland", "wayland-0", ":0", std::nullopt, "sway", "/run/sway.sock", "wayland;xcb", "xcb",
          above },
        { "sway without XWayland",
          "wayland-0",
          std::nullopt,
          std::nullopt,
          "sway",
          "/run/sway.sock",
          "wayland;xcb",
          {},
          unplaceable },
        { "GNOME with XWayland", "wayland-0", ":0", std::nullopt, "ubuntu:GNOME", std::nullopt, "xcb", "xcb", {} },
        { "GNOME without XWayland",
          "wayland-0",
          std::nullopt,
          std::nullopt,
          "GNOME",
          std::nullopt,
          "wayland;xcb",
          {},
          unplaceable },
        { "GNOME under X", std::nullopt, ":0", std::nullopt, "GNOME", std::nullopt, {}, {}, {} },
        { "a desktop named after GNOME",
          "wayland-0",
          ":0",
          std::nullopt,
          "GNOME-Flashback-Like",
          std::nullopt,
          "wayland;xcb",
          "xcb",
          {} },
        { "the user chose X", "wayland-0", ":0", "xcb", std::nullopt, std::nullopt, "xcb", "xcb", {} },
        { "the user chose Wayland", "wayland-0", ":0", "wayland", std::nullopt, std::nullopt, "wayland", "xcb", {} },
        { "the user chose Wayland under GNOME",
          "wayland-0",
          ":0",
          "wayland",
          "GNOME",
          std::nullopt,
          "wayland",
          "xcb",
          {} },
        { "tests offscreen",
          "wayland-0",
          ":0",
          "offscreen",
          std::nullopt,
          "/run/sway.sock",
          "offscreen",
          "offscreen",
          {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", c.wayland);
        const ScopedEnvironmentVariable display("DISPLAY", c.display);
        const ScopedEnvironmentVariable desktop("XDG_CURRENT_DESKTOP", c.desktop);
        const ScopedEnvironmentVariable sway("SWAYSOCK", c.sway);
        {
            const ScopedEnvironmentVariable chosen("QT_QPA_PLATFORM", c.chosen);
            WindowSystem::chooseForApplication();
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.application);
        }
        const ScopedEnvironmentVariable chosen("QT_QPA_PLATFORM", c.chosen);
        const WindowSystem::WidgetLimit limit = WindowSystem::chooseForWidgets();
        EXPECT_EQ(limit.title, c.widgetsSay);
        EXPECT_EQ(limit.isEmpty(), c.widgetsSay.isEmpty());
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.widgets);
    }
}
