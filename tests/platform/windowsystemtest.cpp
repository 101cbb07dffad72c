#include "platform/windowsystem.h"

#include "tests/support/scopedenvironment.h"

#include <gtest/gtest.h>

// Each program's platform follows from the session: the application on Wayland itself, except
// under GNOME, where only an X window is brought forward by a notification's click; the widgets
// through XWayland; and a choice of the user's stands unless it would leave the widgets unable to
// keep their places; without XWayland the widgets say what they can't do.
TEST(WindowSystemTest, EachProgramRunsWhereItWorksBest)
{
    const struct {
        const char *what;
        std::optional<QByteArray> wayland, display, chosen, desktop;
        QByteArray application, widgets;
        bool widgetsSayWhy;
    } cases[] = {
        { "an X session", std::nullopt, ":0", std::nullopt, std::nullopt, {}, {}, false },
        { "a Wayland session with XWayland", "wayland-0", ":0", std::nullopt, "KDE", "wayland;xcb", "xcb", false },
        { "a Wayland session without XWayland",
          "wayland-0",
          std::nullopt,
          std::nullopt,
          "sway",
          "wayland;xcb",
          {},
          true },
        { "GNOME with XWayland", "wayland-0", ":0", std::nullopt, "ubuntu:GNOME", "xcb", "xcb", false },
        { "GNOME without XWayland", "wayland-0", std::nullopt, std::nullopt, "GNOME", "wayland;xcb", {}, true },
        { "GNOME under X", std::nullopt, ":0", std::nullopt, "GNOME", {}, {}, false },
        { "a desktop named after GNOME", "wayland-0", ":0", std::nullopt, "GNOME-Flashback-Like", "wayland;xcb", "xcb",
          false },
        { "the user chose X", "wayland-0", ":0", "xcb", std::nullopt, "xcb", "xcb", false },
        { "the user chose Wayland", "wayland-0", ":0", "wayland", std::nullopt, "wayland", "xcb", false },
        { "the user chose Wayland under GNOME", "wayland-0", ":0", "wayland", "GNOME", "wayland", "xcb", false },
        { "tests offscreen", "wayland-0", ":0", "offscreen", std::nullopt, "offscreen", "offscreen", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", c.wayland);
        const ScopedEnvironmentVariable display("DISPLAY", c.display);
        const ScopedEnvironmentVariable desktop("XDG_CURRENT_DESKTOP", c.desktop);
        {
            const ScopedEnvironmentVariable chosen("QT_QPA_PLATFORM", c.chosen);
            WindowSystem::chooseForApplication();
            EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.application);
        }
        const ScopedEnvironmentVariable chosen("QT_QPA_PLATFORM", c.chosen);
        EXPECT_EQ(!WindowSystem::chooseForWidgets().isEmpty(), c.widgetsSayWhy);
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.widgets);
    }
}
