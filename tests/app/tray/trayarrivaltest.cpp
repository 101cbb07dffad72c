#include "app/window/mainwindows.h"
#include "app/window/trayicon.h"
#include "tests/app/support/windowfixture.h"
#include "tests/app/tray/fakestatusnotifierwatcher.h"
#include "tests/support/manualtimers.h"
#include "tests/support/privatesessionbus.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// At login the application often starts before the panel that hosts the tray, and a tray may come
// much later (a panel restarted, a tray extension turned on): the icon comes when the tray's host
// does, however late, goes with it, and comes back, registered anew, with the next one.
TEST(TrayArrivalTest, ATrayThatComesAfterTheApplicationGetsTheIcon)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    ManualTimers timers;
    WindowFixture fixture;
    fixture.settings.setShowMenuBarTimer(true);
    fixture.windows->followTraySetting(nullptr, timers, bus.connect(u"application"_s));
    WindowFixture::settle();
    EXPECT_FALSE(fixture.windows->hasTrayIcon());

    // The panel starts: first the watcher, its tray's host a moment later.
    auto watcher = std::make_unique<FakeStatusNotifierWatcher>(bus.connect(u"panel"_s));
    timers.advance(std::chrono::minutes(5));
    WindowFixture::settle();
    EXPECT_FALSE(fixture.windows->hasTrayIcon()) << "a watcher without a host shows nothing";
    watcher->RegisterStatusNotifierHost(u"org.kde.StatusNotifierHost-1"_s);
    EXPECT_TRUE(QTest::qWaitFor([&fixture] { return fixture.windows->hasTrayIcon(); }, 5000));

    // The setting still rules while the tray is there.
    fixture.settings.setShowMenuBarTimer(false);
    EXPECT_FALSE(fixture.windows->hasTrayIcon());
    fixture.settings.setShowMenuBarTimer(true);
    EXPECT_TRUE(fixture.windows->hasTrayIcon()) << "the host is still there";

    // The panel restarts.
    watcher.reset();
    EXPECT_TRUE(QTest::qWaitFor([&fixture] { return !fixture.windows->hasTrayIcon(); }, 5000));
    watcher = std::make_unique<FakeStatusNotifierWatcher>(bus.connect(u"panel again"_s));
    watcher->RegisterStatusNotifierHost(u"org.kde.StatusNotifierHost-2"_s);
    EXPECT_TRUE(QTest::qWaitFor([&fixture] { return fixture.windows->hasTrayIcon(); }, 5000));
    fixture.windows->leaveScreen();
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

// The tray, asking the bus for a host included, waits for the window's first frame, which it
// would hold back; a tray that is there already gets the icon right after it.
TEST(TrayArrivalTest, TheTrayIsLookedForAfterTheFirstFrame)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    FakeStatusNotifierWatcher watcher(bus.connect(u"panel"_s));
    watcher.RegisterStatusNotifierHost(u"org.kde.StatusNotifierHost-1"_s);
    // Outlives the windows, whose first-frame wait it runs.
    ManualTimers timers;
    WindowFixture fixture;
    fixture.settings.setShowMenuBarTimer(true);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    fixture.windows->followTraySetting(window, timers, bus.connect(u"application"_s));
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    EXPECT_FALSE(fixture.windows->hasTrayIcon()) << "not before the frame";

    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    EXPECT_TRUE(QTest::qWaitFor([&fixture] { return fixture.windows->hasTrayIcon(); }, 5000));
    EXPECT_TRUE(window->isVisible());
    fixture.windows->leaveScreen();
    QGuiApplication::setQuitOnLastWindowClosed(true);
}
