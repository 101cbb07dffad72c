#include "app/window/windowgeometry.h"

#include <gtest/gtest.h>

namespace {
TEST(WindowGeometryTest, AWindowNeverOpensLargerThanTheScreensFreeArea)
{
    struct Case {
        const char *screen;
        QRect available;
        QRect geometry;
        QSize minimumSize;
    };
    const QSize wanted(1280, 800);
    const QSize minimum(1000, 640);
    const Case cases[] = {
        { "roomy", { 0, 0, 1920, 1200 }, { 320, 200, 1280, 800 }, minimum },
        // 1600x1000 at a scale of 2, with a 32 pixel panel on top.
        { "scaled", { 0, 16, 800, 484 }, { 0, 16, 800, 484 }, { 800, 484 } },
        { "narrow", { 0, 0, 1100, 1000 }, { 0, 100, 1100, 800 }, minimum },
        { "short", { 100, 0, 1400, 700 }, { 160, 0, 1280, 700 }, { 1000, 640 } },
        { "tiny", { 0, 0, 600, 400 }, { 0, 0, 600, 400 }, { 600, 400 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        const WindowGeometry::Fitted fitted = WindowGeometry::fit(wanted, minimum, c.available);
        EXPECT_EQ(fitted.geometry, c.geometry);
        EXPECT_EQ(fitted.minimumSize, c.minimumSize);
        EXPECT_TRUE(c.available.contains(fitted.geometry));
    }
}

// The frame the window manager adds counts: the framed window lies inside the free area.
TEST(WindowGeometryTest, TheWindowFitsWithItsFrame)
{
    struct Case {
        const char *screen;
        QRect available;
        QMargins frame;
        QRect geometry;
    };
    const QSize wanted(1280, 800);
    const QSize minimum(1000, 640);
    const Case cases[] = {
        // 1280x800, and 2560x1600 at a scale of 2, under a title bar of 28 and borders of 1.
        { "1280x800", { 0, 0, 1280, 800 }, { 1, 28, 1, 1 }, { 1, 28, 1278, 771 } },
        { "1280x800 with a panel", { 0, 0, 1280, 768 }, { 1, 28, 1, 1 }, { 1, 28, 1278, 739 } },
        { "roomy", { 0, 0, 1920, 1200 }, { 1, 28, 1, 1 }, { 320, 213, 1280, 800 } },
        { "unframed", { 0, 0, 1280, 800 }, {}, { 0, 0, 1280, 800 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        const WindowGeometry::Fitted fitted = WindowGeometry::fit(wanted, minimum, c.available, c.frame);
        EXPECT_EQ(fitted.geometry, c.geometry);
        EXPECT_TRUE(c.available.contains(fitted.geometry.marginsAdded(c.frame)));
    }
}
} // namespace
