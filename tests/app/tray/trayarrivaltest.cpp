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

// At login the application often starts before the panel that hosts the tray: the icon comes
// when the tray's host does, however late, and the platform is never asked meanwhile, as it
// would keep a "no" for good.
TEST(TrayArrivalTest, ATrayThatComesAfterTheApplicationGetsTheIcon)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    ManualTimers timers;
    WindowFixture fixture;
    int platformQuestions = 0;
    fixture.windows->setTrayAvailability([&platformQuestions] {
        ++platformQuestions;
        return false;
    });
    fixture.settings.setShowMenuBarTimer(true);
    fixture.windows->followTraySetting(nullptr, timers, bus.connect(u"application"_s));
    WindowFixture::settle();
    EXPECT_FALSE(fixture.windows->hasTrayIcon());

    // The panel starts: first the watcher, its tray's host a moment later.
    FakeStatusNotifierWatcher watcher(bus.connect(u"panel"_s));
    timers.advance(MainWindows::trayHostGrace / 2);
    WindowFixture::settle();
    EXPECT_FALSE(fixture.windows->hasTrayIcon()) << "a watcher without a host shows nothing";
    watcher.RegisterStatusNotifierHost(u"org.kde.StatusNotifierHost-1"_s);
    EXPECT_TRUE(QTest::qWaitFor([&fixture] { return fixture.windows->hasTrayIcon(); }, 5000));
    EXPECT_EQ(platformQuestions, 0);

    // The setting still rules while the tray is there.
    fixture.settings.setShowMenuBarTimer(false);
    EXPECT_FALSE(fixture.windows->hasTrayIcon());
    fixture.settings.setShowMenuBarTimer(true);
    EXPECT_TRUE(fixture.windows->hasTrayIcon()) << "the host is still there";
    fixture.windows->leaveScreen();
    QGuiApplication::setQuitOnLastWindowClosed(true);
}
