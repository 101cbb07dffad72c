/*
 * Follows a click on a desktop notification through to the window and the selection it should lead
 * to. A request given to the notification center reaches a fake daemon over a private session bus;
 * the daemon's signals come back through the presenter and the engine, whose `openRequested`
 * drives the navigator. `deliverAndClick` plays that round trip, and the tests then read the
 * windows, the app state and the recorded activation tokens.
 */
#include "app/window/remindernavigator.h"

#include "core/models/habit.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/reminders/reminderpayload.h"
#include "platform/notifications/desktopnotificationcenter.h"
#include "platform/notifications/freedesktopnotifications.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/fakenotificationdaemon.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/support/privatesessionbus.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A notification clicked on the desktop: the daemon on a bus of the test's own answers with its
// "default" action, which the whole chain carries to the windows.
class ReminderNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once, so the pointers below stay null, and googletest does not
        // run the test's body.
        if (!m_bus.isRunning())
            GTEST_SKIP() << "dbus-daemon is not available";
        ASSERT_TRUE(m_daemon.publish(m_bus.connect(u"daemon"_s)));
        m_presenter = std::make_unique<FreedesktopNotifications>(m_bus.connect(u"quorvale"_s));
        m_center = std::make_unique<DesktopNotificationCenter>(*m_presenter, m_dir.filePath(u"notifications.json"_s),
                                                               m_timers);
        m_engine = std::make_unique<ReminderEngine>(m_fixture.settings, *m_center, m_timers);
        m_engine->start(*m_fixture.container);
        m_navigator = std::make_unique<ReminderNavigator>(*m_fixture.windows, m_fixture.appState,
                                                          m_fixture.container->mainContext(), m_presenter.get());
        // Stands in for the windows' own activation: it notes the token, empty where the click
        // brought none, and still asks for the window to be activated.
        m_fixture.windows->setActivation([this](QWindow &window, const LaunchActivation &activation) {
            m_activations.append(activation.activationToken);
            window.requestActivate();
        });
        QObject::connect(m_engine.get(), &ReminderEngine::openRequested, m_navigator.get(), &ReminderNavigator::open);
        // Counts each `openRequested`, whatever the reminder names, so a click that selects
        // nothing can be waited for too. The navigator is the context object, which ends the
        // connection with it.
        QObject::connect(m_engine.get(), &ReminderEngine::openRequested, m_navigator.get(), [this] { ++m_clicks; });
    }

    // Shows the request at once and clicks it once the daemon has it on the screen; the desktop
    // sends the click's activation token first where it has one.
    void deliverAndClick(NotificationRequest request, const QString &activationToken = {})
    {
        // Taken before the request goes out: the wait is for exactly one more call, and the
        // notification's id follows from it. A failed assertion in here ends only this helper, and
        // the calling test goes on.
        const qsizetype before = m_daemon.calls.size();
        m_center->add(request);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_daemon.calls.size() == before + 1; }, 5000));
        ASSERT_TRUE(m_daemon.calls.constLast().actions.startsWith(u"default"_s));
        // The daemon's ids run on from 7: with no earlier call the id is 7, after one call it is
        // 8. The signals have to carry the id of the notification just shown, or the click belongs
        // to another.
        const uint id = 7 + uint(before);
        // Read before the signals are sent, so the click cannot be counted already when the wait
        // begins.
        const int clicks = m_clicks;
        if (!activationToken.isEmpty()) {
            ASSERT_TRUE(m_daemon.emitSignal(u"ActivationToken"_s, { id, activationToken }));
        }
        ASSERT_TRUE(m_daemon.emitSignal(u"ActionInvoked"_s, { id, u"default"_s }));
        // The navigator, connected first, has acted once the click is counted.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_clicks > clicks; }, 5000));
        WindowFixture::settle();
    }

    // Gives the first task with the title, or null when none matches or the fetch fails, so
    // callers assert on it before use.
    [[nodiscard]] TaskItem *taskTitled(const QString &title) const
    {
        for (TaskItem *task : m_fixture.container->mainContext().fetch<TaskItem>().valueOr({})) {
            if (task->title() == title)
                return task;
        }
        return nullptr;
    }
    [[nodiscard]] Habit *habitNamed(const QString &name) const
    {
        for (Habit *habit : m_fixture.container->mainContext().fetch<Habit>().valueOr({})) {
            if (habit->name() == name)
                return habit;
        }
        return nullptr;
    }

    // Members are destroyed in the reverse of this order: the navigator, engine, center and
    // presenter go first, then the timers, folder, daemon, bus and fixture they were built on.
    // Keep each one below what it is given.
    WindowFixture m_fixture;
    PrivateSessionBus m_bus;
    // `deliverAndClick` expects the `default` action in what the daemon receives, so `actions`
    // belongs in this list.
    FakeNotificationDaemon m_daemon { { u"body"_s, u"actions"_s } };
    QTemporaryDir m_dir;
    ManualTimers m_timers;
    std::unique_ptr<FreedesktopNotifications> m_presenter;
    std::unique_ptr<DesktopNotificationCenter> m_center;
    std::unique_ptr<ReminderEngine> m_engine;
    std::unique_ptr<ReminderNavigator> m_navigator;
    int m_clicks = 0;
    // The tokens the windows' activations were given, one for each.
    QStringList m_activations;
};

TEST_F(ReminderNavigatorTest, ClickingATaskReminderOpensAWindowOnTheTask)
{
    const TaskItem *report = taskTitled(u"Draft the quarterly report"_s);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(m_fixture.windows->count(), 0); // closed to the tray

    // The identifier is the task's id with a suffix, and the request carries no user info, so the
    // identifier alone has to lead to the task.
    deliverAndClick({ UuidText::format(report->id()) + u"-300"_s, report->title(), QString() });

    EXPECT_EQ(m_fixture.windows->count(), 1);
    EXPECT_TRUE(m_fixture.windows->windows().constFirst()->isVisible());
    EXPECT_EQ(m_fixture.appState.section(), AppSection::Tasks);
    // The sidebar moves to the list that holds the task, as well as the task being selected.
    EXPECT_EQ(m_fixture.appState.sidebarSelection(), SidebarItem::list(report->list()->id()));
    EXPECT_EQ(m_fixture.appState.selectedTaskID(), std::optional(report->id()));
}

// Under Wayland the desktop sends a token just before the click, without which the compositor
// leaves the window behind others: the window's activation gets it, that click's alone.
TEST_F(ReminderNavigatorTest, TheClicksActivationTokenBringsTheWindowForward)
{
    const TaskItem *report = taskTitled(u"Draft the quarterly report"_s);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(m_fixture.openWindow(), nullptr);

    deliverAndClick({ UuidText::format(report->id()) + u"-300"_s, report->title(), QString() }, u"token-1"_s);
    // Another application's token comes with a click that is not ours.
    ASSERT_TRUE(m_daemon.emitSignal(u"ActivationToken"_s, { 99u, u"theirs"_s }));
    // Nothing waits for this pair of signals: the next delivery runs the event loop, and D-Bus
    // keeps one sender's messages in order, so they are handled before the click that follows. The
    // id 99 is neither of this test's own, 7 and 8.
    ASSERT_TRUE(m_daemon.emitSignal(u"ActionInvoked"_s, { 99u, u"default"_s }));
    deliverAndClick({ UuidText::format(report->id()) + u"-600"_s, report->title(), QString() });

    // Two entries for three clicks: the first with its token, none for id 99, and an empty one for
    // the last. Had `theirs` been kept, it would stand in the second place.
    EXPECT_EQ(m_activations, (QStringList { u"token-1"_s, QString() }));
    EXPECT_EQ(m_presenter->activationToken(), QString()) << "kept no longer than its click";
    EXPECT_EQ(m_fixture.appState.selectedTaskID(), std::optional(report->id()));
}

TEST_F(ReminderNavigatorTest, ClickingAHabitReminderSelectsTheHabitInTheOpenWindow)
{
    m_fixture.seedHabits();
    const Habit *walk = habitNamed(u"Morning walk"_s);
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(m_fixture.openWindow(), nullptr);

    // Both schedulers' habit reminders name the habit, one in its user info, one in its identifier.
    const QList<NotificationRequest> reminders {
        { u"habit-"_s + UuidText::format(walk->id()) + u"-450"_s, walk->name(), QString() },
        { u"quorvale.engine.habit.A"_s,
          walk->name(),
          QString(),
          true,
          std::nullopt,
          ReminderEngine::habitCategory,
          { { ReminderKeys::kind, ReminderKinds::habit }, { ReminderKeys::habitID, UuidText::format(walk->id()) } } },
    };
    for (const NotificationRequest &reminder : reminders) {
        SCOPED_TRACE(reminder.identifier.toStdString());
        // Put back for each reminder, so that arriving at Habits is the work of this click and not
        // of the one before.
        m_fixture.appState.setSection(AppSection::Tasks);
        deliverAndClick(reminder);
        EXPECT_EQ(m_fixture.windows->count(), 1);
        EXPECT_EQ(m_fixture.appState.section(), AppSection::Habits);
        // Compares pointers: the window's selection has to be the very object fetched from the
        // main context, not another with the same id.
        EXPECT_EQ(m_fixture.windows->habits().selectedHabit(), walk);
    }
}

TEST_F(ReminderNavigatorTest, ADigestOrAGoneTaskOnlyBringsTheWindowForward)
{
    // The second identifier has the form of a task's, but its id is freshly made and matches no
    // task.
    const QList<NotificationRequest> reminders {
        { u"quorvale.engine.digest"_s, u"Overdue"_s, QString() },
        { UuidText::format(QUuid::createUuid()) + u"-0"_s, u"Gone"_s, QString() },
    };
    // A click on a task that exists moves to Tasks, so a section that stays at Calendar shows that
    // neither reminder navigated.
    m_fixture.appState.setSection(AppSection::Calendar);
    for (const NotificationRequest &reminder : reminders) {
        SCOPED_TRACE(reminder.identifier.toStdString());
        deliverAndClick(reminder);
        // No window is opened beforehand: the first click has to make one, and the second has to
        // use it again.
        EXPECT_EQ(m_fixture.windows->count(), 1);
        EXPECT_EQ(m_fixture.appState.section(), AppSection::Calendar);
        EXPECT_FALSE(m_fixture.appState.selectedTaskID());
    }
}
} // namespace
