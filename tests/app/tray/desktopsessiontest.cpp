#include "app/applicationshell.h"
#include "app/focus/groveminitimer.h"
#include "app/tray/traypanelplacement.h"
#include "app/tray/traypanelwindow.h"
#include "app/window/mainwindows.h"
#include "app/window/remindernavigator.h"
#include "app/window/trayicon.h"
#include "app/window/windowactivation.h"
#include "app/window/xembedtray.h"
#include "core/models/taskitem.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/appstate.h"
#include "platform/notifications/desktopnotificationcenter.h"
#include "platform/notifications/freedesktopnotifications.h"
#include "platform/singleinstance.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"
#include "platform/xatom.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/app/tray/fakestatusnotifierwatcher.h"
#include "tests/support/fakenotificationdaemon.h"
#include "tests/support/manualtimers.h"
#include "tests/support/openbox.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

// These run inside scripts/desktop-session.sh, under X with an XEmbed tray and under sway with
// swaybar's status-icon tray, each tray started late, when the test opens its gate; and under
// GNOME's and KDE's compositors, neither with a tray, where the program runs through XWayland as
// the application does there.
namespace {
class DesktopSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_kind.isEmpty()) << "runs inside scripts/desktop-session.sh";
        // Under GNOME and KDE the program chooses X, as the application does there.
        EXPECT_EQ(QGuiApplication::platformName(), m_kind == u"wayland"_s ? u"wayland"_s : u"xcb"_s);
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
    // Whether the program runs on Wayland itself rather than through XWayland.
    const bool m_wayland = QGuiApplication::platformName() == u"wayland"_s;
};

xcb_connection_t *xConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == u"xcb"_s ? x11->connection() : nullptr;
}

// The values of a 32-bit X property of a window, such as the atoms of its state; none without X.
QList<quint32> xProperty(xcb_window_t window, const char *property, xcb_atom_t type)
{
    xcb_connection_t *connection = xConnection();
    if (!connection)
        return {};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, internXAtom(connection, property), type, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    QList<quint32> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The windows a property of the root window names, such as the window manager's list of its
// windows from the bottom up.
QList<quint32> rootWindowList(const char *property)
{
    xcb_connection_t *connection = xConnection();
    if (!connection)
        return {};
    return xProperty(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, property, XCB_ATOM_WINDOW);
}

// Minimizes an X window as the user does from its title bar: the window manager is asked, and the
// window keeps its other states (Qt's showMinimized() would drop them).
void minimizeAsTheUserDoes(const QWindow &window)
{
    xcb_connection_t *connection = xConnection();
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.winId());
    event.type = internXAtom(connection, "WM_CHANGE_STATE");
    event.data.data32[0] = 3; // ICCCM's IconicState
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

// The size of the window that has sway's focus and belongs to this program, as sway's tree says;
// empty when another program's window has it.
QSize swayFocusedSize()
{
    QProcess swaymsg;
    swaymsg.start(u"swaymsg"_s, { u"-t"_s, u"get_tree"_s });
    if (!swaymsg.waitForFinished())
        return {};
    QList<QJsonObject> nodes { QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object() };
    while (!nodes.isEmpty()) {
        const QJsonObject node = nodes.takeLast();
        if (node.value(u"focused"_s).toBool()) {
            if (node.value(u"pid"_s).toInteger() != QCoreApplication::applicationPid())
                return {};
            const QJsonObject rect = node.value(u"window_rect"_s).toObject();
            return { rect.value(u"width"_s).toInt(), rect.value(u"height"_s).toInt() };
        }
        for (const QString &children : { u"nodes"_s, u"floating_nodes"_s }) {
            const QJsonArray childNodes = node.value(children).toArray();
            for (const auto &child : childNodes)
                nodes.append(child.toObject());
        }
    }
    return {};
}

// Under X, a window manager for one test, as every X desktop has one. The Wayland compositors
// manage their windows themselves.
class XWindowManager {
public:
    XWindowManager()
    {
        if (qEnvironmentVariable("QUORVALE_DESKTOP_SESSION") != u"x"_s)
            return;
        const QString failure = m_openbox.start();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

private:
    Openbox m_openbox;
};

// Another program's window, opened over a place with xmessage for as long as it lives, and where it
// lies in the window manager's stacking order (X windows only).
class OtherProgram {
public:
    explicit OtherProgram(const QRect &place)
        : m_before(stacking())
    {
        m_process.start(u"xmessage"_s,
                        { u"-geometry"_s,
                          u"%1x%2+%3+%4"_s.arg(place.width()).arg(place.height()).arg(place.x()).arg(place.y()),
                          u"another program"_s });
    }
    ~OtherProgram()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    [[nodiscard]] bool started() { return m_process.waitForStarted(); }
    // Whether the window manager lists its window.
    [[nodiscard]] bool isListed() const { return !windows().isEmpty(); }
    // Whether an X window lies above the program's window.
    [[nodiscard]] bool liesBelow(WId window) const
    {
        const QList<quint32> order = stacking();
        const qsizetype above = order.indexOf(quint32(window));
        const QList<quint32> its = windows();
        return above >= 0 && !its.isEmpty()
            && std::all_of(its.cbegin(), its.cend(), [&](quint32 id) { return order.indexOf(id) < above; });
    }

private:
    [[nodiscard]] static QList<quint32> stacking() { return rootWindowList("_NET_CLIENT_LIST_STACKING"); }
    [[nodiscard]] QList<quint32> windows() const
    {
        QList<quint32> its = stacking();
        its.removeIf([this](quint32 id) { return m_before.contains(id); });
        return its;
    }

    QList<quint32> m_before;
    QProcess m_process;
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

    // From the icon: beside it where the tray says where it is (X). Under Wayland, where it can't,
    // a window of its own, which the compositor puts where the user looks, on top and focused,
    // whole at its own size (under sway floating, not tiled): also when another program's window
    // covers Quorvale's, and when no Quorvale window is on screen.
    std::optional<OtherProgram> other;
    if (m_wayland) {
        other.emplace(QRect(680, 0, 600, 400));
        ASSERT_TRUE(other->started());
        // Sway tiles it beside the window and gives it the focus.
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->isActive(); }, 5000));
    }
    for (const bool windowShown : { true, false }) {
        if (!windowShown && !m_wayland)
            continue;
        SCOPED_TRACE(windowShown ? "a window on screen" : "no window on screen");
        if (!windowShown) {
            window->hide();
            // Past the time in which a click on the icon only takes the focus from the panel.
            QTest::qWait(500);
        }
        fixture.windows->toggleTrayPanel();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        EXPECT_EQ(panel->transientParent(), nullptr);
        if (m_wayland) {
            // Sway's own word: Qt on Wayland reports no activation without a keyboard.
            EXPECT_TRUE(QTest::qWaitFor([panel] { return swayFocusedSize() == panel->size(); }, 5000))
                << "the panel is not where the user looks; sway's focus is a window of "
                << QDebug::toString(swayFocusedSize()).toStdString();
            const QQuickItem *content = panel->contentItem()->childItems().value(0);
            ASSERT_NE(content, nullptr);
            EXPECT_EQ(panel->size(), QSizeF(content->implicitWidth(), content->implicitHeight()).toSize());
            EXPECT_TRUE(panel->screen()->geometry().contains(panel->geometry()));
        }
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
    const bool wayland = m_wayland;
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

// Where the desktop lets it, the mini timer stays above another program's window opened over it,
// as a window of its own out of the task bar; on Wayland itself, where nothing lets it, its button
// and the mini timer itself say so.
TEST_F(DesktopSessionTest, TheMiniTimerStaysAboveOtherProgramsOrSaysItCant)
{
    const XWindowManager manager;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    fixture.appState.setSection(AppSection::Pomodoro);
    WindowFixture::settle();
    auto *button = window->findChild<QQuickItem *>(u"miniTimerButton"_s);
    ASSERT_NE(button, nullptr);
    const QList<QObject *> tips = button->findChildren<QObject *>();
    const auto tip = std::find_if(tips.cbegin(), tips.cend(),
                                  [](const QObject *child) { return !child->property("text").toString().isEmpty(); });
    ASSERT_NE(tip, tips.cend());
    const QString tipText = (*tip)->property("text").toString();
    SceneItems::click(window, button);
    QQuickWindow *panel = fixture.windows->miniTimer().panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QQuickItem *note = SceneItems::visibleNamed(panel->contentItem(), u"miniTimerPlaceNote"_s);
    if (m_wayland) {
        EXPECT_FALSE(tipText.contains(u"stays on top of other windows"_s)) << qPrintable(tipText);
        EXPECT_TRUE(tipText.contains(u"not of other programs'"_s)) << qPrintable(tipText);
        ASSERT_NE(note, nullptr) << "the mini timer does not say it";
        EXPECT_TRUE(note->property("text").toString().contains(u"other programs' windows cover it"_s));
        EXPECT_TRUE(QRectF(QPointF(), panel->size()).contains(SceneItems::sceneRectOf(note))) << "cut off";
        fixture.windows->leaveScreen();
        return;
    }
    EXPECT_EQ(tipText, u"Floating mini-timer that stays on top of other windows"_s);
    EXPECT_EQ(note, nullptr) << "it says it can't float above other programs";
    xcb_connection_t *connection = xConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(xProperty(panel->winId(), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW).isEmpty()) << "tied to a window";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return xProperty(panel->winId(), "_NET_WM_STATE", XCB_ATOM_ATOM)
                .contains(internXAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"));
        },
        5000))
        << "in the task bar";

    const OtherProgram other(panel->geometry().adjusted(-100, -100, 100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isListed(); }, 10000)) << "the other program's window never showed";
    // The desktop's stacking settles within moments; the timer stays above throughout.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !other.liesBelow(panel->winId()); }, 1500))
        << "the other program's window lies over the mini timer";
    fixture.windows->leaveScreen();
}

namespace {
// The way from a reminder's banner to the window: a notification service on the session's bus,
// the reminders and the navigator the application connects to them.
struct ReminderClicks {
    explicit ReminderClicks(WindowFixture &fixture)
        : engine(fixture.settings, center, timers)
        , navigator(*fixture.windows, fixture.appState, fixture.container->mainContext(), &presenter)
    {
        engine.start(*fixture.container);
        QObject::connect(&engine, &ReminderEngine::openRequested, &navigator, &ReminderNavigator::open);
    }
    [[nodiscard]] bool published()
    {
        return daemon.publish(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"daemon"_s));
    }
    // Shows a reminder of the task and clicks it, with the token the service gives, if any.
    void click(const TaskItem &task, const QString &token)
    {
        const qsizetype shown = daemon.calls.size();
        // A reminder of its own each time, so that each shows anew.
        center.add({ UuidText::format(task.id()) + u'-' + QString::number(300 + shown), task.title(), QString() });
        ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.calls.size() > shown; }, 5000));
        const uint id = 7 + uint(shown);
        if (!token.isEmpty()) {
            ASSERT_TRUE(daemon.emitSignal(u"ActivationToken"_s, { id, token }));
        }
        ASSERT_TRUE(daemon.emitSignal(u"ActionInvoked"_s, { id, u"default"_s }));
    }

    FakeNotificationDaemon daemon { { u"body"_s, u"actions"_s } };
    FreedesktopNotifications presenter { QDBusConnection::sessionBus() };
    QTemporaryDir folder;
    ManualTimers timers;
    DesktopNotificationCenter center { presenter, folder.filePath(u"notifications.json"_s), timers };
    ReminderEngine engine;
    ReminderNavigator navigator;
};
} // namespace

// A click on a reminder hands the desktop's activation token to the platform, which gives it to
// the compositor with the window's activation.
TEST_F(DesktopSessionTest, AReminderClickHandsItsTokenToTheWindowsActivation)
{
    WindowFixture fixture;
    ReminderClicks clicks(fixture);
    ASSERT_TRUE(clicks.published());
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
    clicks.click(*task, u"click-token"_s);
    ASSERT_TRUE(QTest::qWaitFor([&given] { return !given.isEmpty(); }, 5000));

    EXPECT_EQ(given, QStringList { u"click-token"_s });
    if (m_wayland) {
        EXPECT_EQ(leftOver, QStringList { QString() }) << "the platform took the token to the compositor";
    }
    EXPECT_EQ(fixture.appState.selectedTaskID(), std::optional(task->id()));
    fixture.windows->leaveScreen();
}

// A click on a reminder brings the window forward over another program's window that has the
// focus, also without a token from the notification service, as GNOME's gives none: where the
// program runs on X, the window manager brings it. On Wayland itself only the click's token does
// (the test above).
TEST_F(DesktopSessionTest, AReminderClickBringsTheWindowOverAnotherProgram)
{
    if (m_wayland)
        GTEST_SKIP() << "on Wayland itself only the click's token brings the window forward";
    const XWindowManager manager;
    WindowFixture fixture;
    ReminderClicks clicks(fixture);
    ASSERT_TRUE(clicks.published());
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const TaskItem *task = fixture.container->mainContext().fetch<TaskItem>().valueOr({}).value(0);
    ASSERT_NE(task, nullptr);

    const OtherProgram other(QRect(100, 100, 600, 400));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window->isActive() && other.isListed() && !other.liesBelow(window->winId()); }, 10000))
        << "the other program's window never came over the window";

    clicks.click(*task, QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isActive() && other.liesBelow(window->winId()); }, 5000))
        << (window->isActive() ? "focused but not on top" : "not focused") << ": the window " << window->winId()
        << " in the stacking order " << QDebug::toString(rootWindowList("_NET_CLIENT_LIST_STACKING")).toStdString()
        << ", the active one " << QDebug::toString(rootWindowList("_NET_ACTIVE_WINDOW")).toStdString();
    EXPECT_EQ(fixture.appState.selectedTaskID(), std::optional(task->id()));
    fixture.windows->leaveScreen();
}

// Every way that brings the window forward leaves a maximized window maximized where it was (under
// sway, which maximizes nothing, a full-screen one full screen): a second launch, a link, a
// reminder's click and the tray's Open. Under X, where the window manager also minimizes, a
// minimized window comes back maximized.
TEST_F(DesktopSessionTest, BringingTheWindowForwardKeepsItMaximized)
{
    const XWindowManager manager;
    WindowFixture fixture;
    ReminderClicks clicks(fixture);
    ASSERT_TRUE(clicks.published());
    QObject::connect(&fixture.shell, &ApplicationShell::activationRequested, fixture.windows.get(),
                     &MainWindows::raiseWindow);
    // The session's own screen, which the maximized window fills.
    fixture.windows->setScreenArea([](const QWindow &window) { return window.screen()->availableGeometry(); });
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    const TaskItem *task = fixture.container->mainContext().fetch<TaskItem>().valueOr({}).value(0);
    ASSERT_NE(task, nullptr);

    // Sway, which tiles, maximizes nothing: there the window goes full screen.
    const Qt::WindowState state = m_kind == u"wayland"_s ? Qt::WindowFullScreen : Qt::WindowMaximized;
    // Smaller than the screen first, so that the desktop's answer shows.
    window->resize(window->minimumSize());
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->size() == window->minimumSize(); }, 5000));
    QTest::qWait(300);
    const QRect normal = window->geometry();
    window->setWindowStates(state);
    const QRect area =
        state == Qt::WindowFullScreen ? window->screen()->geometry() : window->screen()->availableGeometry();
    const auto maximized = [window, state] { return window->windowStates() == state; };
    // Qt takes the state at once; the desktop's own answer is the window filling the screen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return maximized() && window->geometry() != normal && window->frameGeometry().width() == area.width(); },
        5000))
        << "the desktop never maximized the window: " << window->windowStates().toInt() << " at "
        << QDebug::toString(window->frameGeometry()).toStdString();
    QTest::qWait(500);
    const QRect place = window->geometry();

    const struct {
        const char *way;
        std::function<void()> bringForward;
    } ways[] = {
        { "a second launch", [&] { fixture.shell.openLink(QString::fromLatin1(SingleInstance::raiseMessage), {}); } },
        { "a link", [&] { fixture.shell.openLink(u"quorvale://habits"_s, {}); } },
        { "a reminder's click", [&] { clicks.click(*task, QString()); } },
        { "the tray's Open", [&] { fixture.windows->showWindow(); } },
    };
    const bool minimizes = !m_wayland;
    for (const auto &way : ways) {
        for (const bool minimized : { false, true }) {
            if (minimized && !minimizes)
                continue;
            SCOPED_TRACE(std::string(way.way) + (minimized ? ", minimized first" : ""));
            // The window manager's word that the window is minimized (compositing ones keep it
            // mapped): its state property says iconic, ICCCM's state 3.
            const auto isMinimized = [window] {
                if (!xConnection())
                    return false;
                const xcb_atom_t property = internXAtom(xConnection(), "WM_STATE");
                return xProperty(window->winId(), "WM_STATE", property).value(0) == 3;
            };
            if (minimized) {
                minimizeAsTheUserDoes(*window);
                // A user's later click comes once the window, too, has heard it went: bringing it
                // forward between the two would tell the window manager nothing new.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return isMinimized() && window->windowStates().testFlag(Qt::WindowMinimized); }, 5000));
            }
            // Every size and state the desktop gives the window on its way forward, as the user
            // sees them: a window taken out of maximized and maximized again flickers.
            QSignalSpy widths(window, &QWindow::widthChanged);
            QSignalSpy heights(window, &QWindow::heightChanged);
            QSignalSpy states(window, &QWindow::windowStateChanged);
            way.bringForward();
            // Back once the window manager says so and the window has heard it. Which of the
            // three is missing tells where a window that stays away is held.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return window->isExposed() && !isMinimized()
                        && !window->windowStates().testFlag(Qt::WindowMinimized);
                },
                5000))
                << "exposed " << window->isExposed() << ", minimized to the window manager " << isMinimized()
                << ", to Qt " << window->windowStates().testFlag(Qt::WindowMinimized);
            // A state the desktop was asked to change comes back within moments. Its size tells:
            // while openbox maps a window again Qt may hear its place relative to the frame.
            EXPECT_FALSE(QTest::qWaitFor([&] { return !maximized() || window->size() != place.size(); }, 1500))
                << "the window is now " << window->windowStates().toInt() << " at "
                << QDebug::toString(window->geometry()).toStdString() << ", was at "
                << QDebug::toString(place).toStdString();
            const auto all = [](const QSignalSpy &spy, const auto &holds) {
                return std::all_of(spy.cbegin(), spy.cend(),
                                   [&](const QList<QVariant> &args) { return holds(args[0]); });
            };
            EXPECT_TRUE(all(widths, [&](const QVariant &w) { return w.toInt() == place.width(); })
                        && all(heights, [&](const QVariant &h) { return h.toInt() == place.height(); }))
                << "on its way the window was " << QDebug::toString(widths).toStdString() << " wide and "
                << QDebug::toString(heights).toStdString() << " high";
            EXPECT_TRUE(all(states,
                            [&](const QVariant &now) {
                                const auto s = now.value<Qt::WindowState>();
                                return s == state || s == Qt::WindowMinimized;
                            }))
                << "on its way the window's state was " << QDebug::toString(states).toStdString();
        }
    }
    fixture.windows->leaveScreen();
}

// Keys as the desktop hands them over, typed on the X server's keyboard: a section's key while the
// search is open closes the search and leaves the keys with the section, and Escape closes a search
// opened again. On Wayland itself no program may type into another's window.
TEST_F(DesktopSessionTest, ASectionsKeyTypedClosesTheSearch)
{
    if (m_wayland)
        GTEST_SKIP() << "on Wayland itself no program may type into another's window";
    const XWindowManager manager;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto type = [](const QString &how, const QString &keys) {
        return QProcess::execute(u"xdotool"_s, { how, u"--clearmodifiers"_s, keys }) == 0;
    };
    const auto searchShown = [window] {
        return SceneItems::visibleNamed(window->contentItem(), u"searchOverlay"_s) != nullptr;
    };

    ASSERT_TRUE(type(u"key"_s, u"ctrl+f"_s));
    ASSERT_TRUE(QTest::qWaitFor(searchShown, 5000)) << "Ctrl+F opened no search";
    ASSERT_TRUE(type(u"type"_s, u"cat"_s));
    ASSERT_TRUE(type(u"key"_s, u"ctrl+3"_s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return fixture.appState.section() == AppSection::Matrix && !searchShown(); }, 5000))
        << "the search is " << (searchShown() ? "still open" : "closed") << " over section "
        << int(fixture.appState.section()) << "; the keys are with "
        << QDebug::toString(QGuiApplication::focusObject()).toStdString() << " in "
        << QDebug::toString(QGuiApplication::focusWindow()).toStdString();
    EXPECT_FALSE(fixture.appState.searchPresented());
    const QQuickItem *matrix = SceneItems::visibleNamed(window->contentItem(), u"eisenhowerView"_s);
    ASSERT_NE(matrix, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return matrix->isAncestorOf(window->activeFocusItem()); }, 5000))
        << "the keys are with " << QDebug::toString(window->activeFocusItem()).toStdString();

    ASSERT_TRUE(type(u"key"_s, u"ctrl+f"_s));
    ASSERT_TRUE(QTest::qWaitFor(searchShown, 5000)) << "Ctrl+F opened no search over the matrix";
    ASSERT_TRUE(type(u"key"_s, u"Escape"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !searchShown(); }, 5000)) << "Escape left the search open";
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
    // The menu's shortcuts act in the window that has the keyboard, which on Wayland the
    // compositor grants later (Qt's wait for activation only waits for the window to show there).
    first->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([first] { return first->isActive(); }, 20000));

    QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&fixture] { return fixture.windows->count() == 2; }, 20000));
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
