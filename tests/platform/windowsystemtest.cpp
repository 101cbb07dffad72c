#include "platform/windowsystem.h"

#include "tests/support/scopedenvironment.h"

#include <gtest/gtest.h>

// Each program's platform follows from the session: the application on Wayland itself, the
// widgets through XWayland, and a choice of the user's stands unless it would leave the widgets
// unable to keep their places; without XWayland the widgets say what they can't do.
TEST(WindowSystemTest, EachProgramRunsWhereItWorksBest)
{
    const struct {
        const char *what;
        std::optional<QByteArray> wayland, display, chosen;
        QByteArray application, widgets;
        bool widgetsSayWhy;
    } cases[] = {
        { "an X session", std::nullopt, ":0", std::nullopt, {}, {}, false },
        { "a Wayland session with XWayland", "wayland-0", ":0", std::nullopt, "wayland;xcb", "xcb", false },
        { "a Wayland session without XWayland", "wayland-0", std::nullopt, std::nullopt, "wayland;xcb", {}, true },
        { "the user chose X", "wayland-0", ":0", "xcb", "xcb", "xcb", false },
        { "the user chose Wayland", "wayland-0", ":0", "wayland", "wayland", "xcb", false },
        { "tests offscreen", "wayland-0", ":0", "offscreen", "offscreen", "offscreen", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", c.wayland);
        const ScopedEnvironmentVariable display("DISPLAY", c.display);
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
