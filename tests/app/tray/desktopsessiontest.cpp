#include "app/focus/groveminitimer.h"
#include "app/tray/traypanelplacement.h"
#include "app/tray/traypanelwindow.h"
#include "app/window/mainwindows.h"
#include "app/window/remindernavigator.h"
#include "app/window/trayicon.h"
#include "app/window/windowactivation.h"
#include "app/window/xatom.h"
#include "app/window/xembedtray.h"
#include "core/models/taskitem.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/appstate.h"
#include "platform/notifications/desktopnotificationcenter.h"
#include "platform/notifications/freedesktopnotifications.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/app/tray/fakestatusnotifierwatcher.h"
#include "tests/support/fakenotificationdaemon.h"
#include "tests/support/manualtimers.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QQuickItem>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// These run inside scripts/desktop-session.sh, under X with an XEmbed tray and under sway with
// swaybar's status-icon tray, each tray started late, when the test opens its gate.
namespace {
class DesktopSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_kind.isEmpty()) << "runs inside scripts/desktop-session.sh";
        EXPECT_EQ(QGuiApplication::platformName(), m_kind == u"x"_s ? u"xcb"_s : u"wayland"_s);
    }
    void TearDown() override { QGuiApplication::setQuitOnLastWindowClosed(true); }

    [[nodiscard]] static bool startTray()
    {
        QFile gate(qEnvironmentVariable("QUORVALE_TRAY_GATE"));
        return gate.open(QIODevice::WriteOnly);
    }
    // The items the status-icon tray shows, as its watcher lists them.
    [[nodiscard]] static QStringList statusIcons()
    {
        QDBusInterface watcher(u"org.kde.StatusNotifierWatcher"_s, u"/StatusNotifierWatcher"_s,
                               u"org.kde.StatusNotifierWatcher"_s, QDBusConnection::sessionBus());
        return watcher.property("RegisteredStatusNotifierItems").toStringList();
    }

    const QString m_kind = qEnvironmentVariable("QUORVALE_DESKTOP_SESSION");
};
} // namespace

// The window draws its first frame; the tray comes long after it, and the icon shows in that tray
// within seconds.
TEST_F(DesktopSessionTest, TheWindowDrawsAndATrayThatComesLateShowsTheIcon)
{
    ManualTimers timers;
    WindowFixture fixture;
    fixture.settings.setShowMenuBarTimer(true);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    fixture.windows->followTraySetting(window, timers, QDBusConnection::sessionBus());
    ASSERT_TRUE(WindowFixture::drawFrame(*window)) << "no first frame";

    // The tray panel opened from the window lies in its top right corner, above it.
    fixture.windows->toggleTrayPanel(window);
    QQuickWindow *panel = fixture.windows->trayPanel().window();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QRect area = window->screen()->availableGeometry();
    EXPECT_EQ(panel->geometry().right(), std::min(window->geometry().right() - TrayPanelPlacement::gap, area.right()));
    EXPECT_EQ(panel->y(),
              std::clamp(window->y() + TrayPanelPlacement::gap, area.top(),
                         std::max(area.top(), area.bottom() + 1 - panel->height())));
    if (m_kind == u"wayland"_s) {
        EXPECT_EQ(panel->transientParent(), window) << "a popup of the window, which the compositor places";
    }
    fixture.windows->toggleTrayPanel(window);
    QTest::qWait(1500);
    timers.advance(XEmbedTray::lookInterval);
    EXPECT_FALSE(fixture.windows->hasTrayIcon()) << "no tray yet";

    ASSERT_TRUE(startTray());
    QElapsedTimer sinceTrayStarted;
    sinceTrayStarted.start();
    // An X tray is looked for at each of the look-out's intervals, which the test's timers count.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            timers.advance(XEmbedTray::lookInterval);
            return fixture.windows->hasTrayIcon();
        },
        10000));
    // The tray's own start takes part of it.
    EXPECT_LT(sinceTrayStarted.elapsed(), 5000);
    if (m_kind == u"x"_s) {
        EXPECT_TRUE(QTest::qWaitFor([&fixture] { return fixture.windows->trayIcon()->geometry().isValid(); }, 5000))
            << "the X tray never took the icon";
    } else {
        EXPECT_TRUE(QTest::qWaitFor([] { return !statusIcons().isEmpty(); }, 5000))
            << "the status-icon tray never listed the icon";
    }

    // From the icon: beside it where the tray says where it is (X); under Wayland, where it can't,
    // a popup of the window on screen, in its corner.
    fixture.windows->toggleTrayPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    if (m_kind == u"wayland"_s) {
        EXPECT_EQ(panel->transientParent(), window);
        EXPECT_EQ(panel->geometry().right(), window->geometry().right() - TrayPanelPlacement::gap);
    } else {
        EXPECT_EQ(panel->transientParent(), nullptr);
    }
    fixture.windows->toggleTrayPanel();

    // Under Wayland with no window on screen, the panel lies where the compositor puts it, whole,
    // at its own size: under sway floating, not tiled.
    if (m_kind == u"wayland"_s) {
        window->hide();
        // Past the time in which a click on the icon only takes the focus from the panel.
        QTest::qWait(500);
        fixture.windows->toggleTrayPanel();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        EXPECT_EQ(panel->transientParent(), nullptr);
        const QQuickItem *content = panel->contentItem()->childItems().value(0);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(panel->size(), QSizeF(content->implicitWidth(), content->implicitHeight()).toSize());
        EXPECT_TRUE(panel->screen()->geometry().contains(panel->geometry()));
        fixture.windows->toggleTrayPanel();
    }
    fixture.windows->leaveScreen();
}

// The mini timer, shown from the timer page's button, opens in a corner and never over the big
// timer it stands in for: under X in the screen's, above every window; under Wayland in the
// window's, as its popup, which goes when the window goes.
TEST_F(DesktopSessionTest, TheMiniTimerOpensInACornerAwayFromTheBigTimer)
{
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    fixture.appState.setSection(AppSection::Pomodoro);
    WindowFixture::settle();
    const auto *ring = window->findChild<QQuickItem *>(u"timerRing"_s);
    const auto *button = window->findChild<QQuickItem *>(u"miniTimerButton"_s);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(button, nullptr);

    SceneItems::click(window, button);
    GroveMiniTimer &miniTimer = fixture.windows->miniTimer();
    QQuickWindow *panel = miniTimer.panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QRect ringArea(ring->mapToGlobal(QPointF(0, 0)).toPoint(), ring->size().toSize());
    EXPECT_FALSE(panel->geometry().intersects(ringArea)) << "over the big timer";
    const bool wayland = m_kind == u"wayland"_s;
    EXPECT_EQ(panel->position(),
              GroveMiniTimer::panelOrigin(wayland ? window->geometry() : window->screen()->availableGeometry()));
    EXPECT_EQ(panel->transientParent(), wayland ? window : nullptr);

    window->hide();
    if (wayland) {
        EXPECT_TRUE(QTest::qWaitFor([&miniTimer] { return !miniTimer.isPresented(); }, 5000))
            << "the popup outlived its window";
    } else {
        QTest::qWait(200);
        EXPECT_TRUE(miniTimer.isPresented()) << "above every window, it stays when the window goes";
    }
    EXPECT_EQ(panel->isVisible(), miniTimer.isPresented());
    fixture.windows->leaveScreen();
}

// A click on a reminder hands the desktop's activation token to the platform, which gives it to
// the compositor with the window's activation.
TEST_F(DesktopSessionTest, AReminderClickHandsItsTokenToTheWindowsActivation)
{
    WindowFixture fixture;
    FakeNotificationDaemon daemon({ u"body"_s, u"actions"_s });
    ASSERT_TRUE(daemon.publish(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"daemon"_s)));
    FreedesktopNotifications presenter(QDBusConnection::sessionBus());
    QTemporaryDir folder;
    ManualTimers timers;
    DesktopNotificationCenter center(presenter, folder.filePath(u"notifications.json"_s), timers);
    ReminderEngine engine(fixture.settings, center, timers);
    engine.start(*fixture.container);
    ReminderNavigator navigator(*fixture.windows, fixture.appState, fixture.container->mainContext(), &presenter);
    QObject::connect(&engine, &ReminderEngine::openRequested, &navigator, &ReminderNavigator::open);
    QStringList given;
    QStringList leftOver;
    fixture.windows->setActivation([&](QWindow &window, const LaunchActivation &activation) {
        given.append(activation.activationToken);
        WindowActivation::activate(window, activation);
        leftOver.append(qEnvironmentVariable("XDG_ACTIVATION_TOKEN"));
    });
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WindowFixture::drawFrame(*window));

    const TaskItem *task = fixture.container->mainContext().fetch<TaskItem>().valueOr({}).value(0);
    ASSERT_NE(task, nullptr);
    center.add({ UuidText::format(task->id()) + u"-300"_s, task->title(), QString() });
    ASSERT_TRUE(QTest::qWaitFor([&daemon] { return daemon.calls.size() == 1; }, 5000));
    ASSERT_TRUE(daemon.emitSignal(u"ActivationToken"_s, { 7u, u"click-token"_s }));
    ASSERT_TRUE(daemon.emitSignal(u"ActionInvoked"_s, { 7u, u"default"_s }));
    ASSERT_TRUE(QTest::qWaitFor([&given] { return !given.isEmpty(); }, 5000));

    EXPECT_EQ(given, QStringList { u"click-token"_s });
    if (m_kind == u"wayland"_s) {
        EXPECT_EQ(leftOver, QStringList { QString() }) << "the platform took the token to the compositor";
    }
    EXPECT_EQ(fixture.appState.selectedTaskID(), std::optional(task->id()));
    fixture.windows->leaveScreen();
}

// The menu bar draws in the theme's window colour, light and dark, as the desktop shows it.
TEST_F(DesktopSessionTest, TheMenuBarTakesTheThemesColours)
{
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    const auto *menuBar = window->property("menuBar").value<QQuickItem *>();
    ASSERT_NE(menuBar, nullptr);

    for (const QString &mode : { u"dark"_s, u"light"_s, u"dark"_s }) {
        SCOPED_TRACE(mode.toStdString());
        fixture.theme.setAppearanceMode(mode);
        WindowFixture::settle();
        const QImage image = window->grabWindow();
        const qreal scale = image.width() / qreal(window->width());
        // Right of its menus' titles, where only its background shows.
        const QRectF bar = SceneItems::sceneRectOf(menuBar);
        const QColor shown = image.pixelColor(QPointF(bar.right() - 8, bar.center().y()).toPoint() * scale);
        EXPECT_EQ(shown.rgb(), fixture.theme.windowColor().rgb());
    }
    fixture.windows->leaveScreen();
}

// Ctrl+Alt+N opens a second window that draws at once: its real pixels on the display, under X
// read back from the server, show the theme's window colour, not a black or empty window.
TEST_F(DesktopSessionTest, ANewWindowDrawsAtOnce)
{
    WindowFixture fixture;
    QQuickWindow *first = fixture.openWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WindowFixture::drawFrame(*first));
    // The menu's shortcuts act in the window that has the keyboard.
    first->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));

    QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&fixture] { return fixture.windows->count() == 2; }, 5000));
    QQuickWindow *second = fixture.windows->windows().constLast();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second, 5000));
    const auto *menuBar = second->property("menuBar").value<QQuickItem *>();
    ASSERT_NE(menuBar, nullptr);
    // Right of the menus' titles, where only the window's colour shows.
    const QRectF bar = SceneItems::sceneRectOf(menuBar);
    const QPoint spot = QPointF(bar.right() - 8, bar.center().y()).toPoint();
    const auto shown = [&] {
        if (m_kind == u"x"_s) {
            const QImage pixel = second->screen()->grabWindow(second->winId(), spot.x(), spot.y(), 1, 1).toImage();
            return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
        }
        // Wayland lets no client read the screen: the frame the window last handed over.
        const QImage image = second->grabWindow();
        return image.pixelColor(spot * (image.width() / qreal(second->width())));
    };
    QColor last;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            last = shown();
            return last.rgb() == fixture.theme.windowColor().rgb();
        },
        5000))
        << "the new window shows " << qPrintable(last.name()) << " after five seconds";
    fixture.windows->leaveScreen();
}

// The platform settles the kind of tray at the run's first icon: an icon first shown in an X tray
// shows nowhere once only a host of status icons is left. Then there is no icon, and closing the
// last window says that Quorvale runs on. In a session of its own, as it ends the session's X tray.
TEST_F(DesktopSessionTest, AnIconInATrayOfAnotherKindCountsAsNone)
{
    ASSERT_EQ(m_kind, u"x"_s) << "needs an X tray";
    ManualTimers timers;
    WindowFixture fixture;
    fixture.settings.setShowMenuBarTimer(true);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    fixture.windows->followTraySetting(nullptr, timers, QDBusConnection::sessionBus());
    ASSERT_TRUE(startTray());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            timers.advance(XEmbedTray::lookInterval);
            return fixture.windows->hasTrayIcon() && fixture.windows->trayIcon()->geometry().isValid();
        },
        10000))
        << "the X tray never took the icon";

    // A panel with a status-icon tray comes; then the X tray goes, as a panel that crashed.
    FakeStatusNotifierWatcher watcher(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"panel"_s));
    watcher.RegisterStatusNotifierHost(u"org.kde.StatusNotifierHost-1"_s);
    QTest::qWait(1000);
    timers.advance(XEmbedTray::lookInterval);
    EXPECT_TRUE(fixture.windows->hasTrayIcon()) << "the X tray is still there";
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t selection = internXAtom(connection, "_NET_SYSTEM_TRAY_S0");
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    ASSERT_NE(owner, nullptr);
    xcb_kill_client(connection, owner->owner);
    std::free(owner);
    xcb_flush(connection);

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            timers.advance(XEmbedTray::lookInterval);
            return !fixture.windows->hasTrayIcon();
        },
        5000));
    QTest::qWait(1500);
    timers.advance(XEmbedTray::lookInterval);
    EXPECT_FALSE(fixture.windows->hasTrayIcon()) << "the status-icon tray shows no icon of this run";
    window->close();
    WindowFixture::settle();
    const auto &delivered = fixture.notifications.delivered();
    EXPECT_TRUE(std::any_of(delivered.cbegin(), delivered.cend(), [](const NotificationRequest &request) {
        return request.identifier == MainWindows::stillRunningNotification;
    })) << "nothing said where Quorvale went";
    fixture.windows->leaveScreen();
}
