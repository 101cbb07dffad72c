/*
 * Runs the tray panel's window over a full set of services and works it with key presses, clicks
 * and a screen reader's actions. Tests open the panel through openTrayPanel or directly with an
 * icon, act on items found by name, and check the store, the defaults and the window's geometry.
 * Input and tab changes are followed by settle(), so that the scene has caught up before it is
 * read. The warning capture is made before the fixture, so QML warnings from setting up and
 * loading count as well.
 */
#include "app/tray/traypanelwindow.h"
#include "core/models/habit.h"
#include "core/models/taskitem.h"
#include "core/services/habits/habitmetrics.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/printers.h"
#include "tests/support/qmlwarningcapture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {
// Opens the panel as if no tray icon were known, waits until it is on screen and lets the scene
// settle. Returns null when the panel did not open, so callers assert on the result; a window that
// opened but was not exposed in time fails the test and is still returned.
QQuickWindow *openTrayPanel(WindowFixture &fixture)
{
    TrayPanelWindow &panel = fixture.windows->trayPanel();
    if (!panel.open(QRect()))
        return nullptr;
    QQuickWindow *window = panel.window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    WindowFixture::settle();
    return window;
}

// The panel driven as a person would: a line typed into the quick-add field becomes a task of the
// Inbox scope, Ctrl+Tab moves on to the habits tab, a click on a habit's ring checks it in and
// Escape closes the panel.
TEST(TrayPanelViewTest, AddsATaskSwitchesTabsByKeyboardAndChecksInAHabit)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    // Set before the panel opens, so the typed task lands in the scope whose count is compared
    // below.
    fixture.defaults.setValue(u"menubar.tasksScope"_s, u"smart-inbox"_s);
    QQuickWindow *window = openTrayPanel(fixture);
    ASSERT_NE(window, nullptr) << capture.report();
    ASSERT_NE(SceneItems::visibleNamed(window->contentItem(), u"trayTasksTab"_s), nullptr);
    const int inboxBefore = fixture.windows->trayPanelController().tasks()->count();

    // The keys go to the window and not to a field: the text arrives because the open panel has
    // given its quick-add field the focus.
    for (const char key : std::string_view("Buy oat milk"))
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();

    const QList<TaskItem *> tasks = fixture.container->mainContext().fetch<TaskItem>().valueOr({});
    EXPECT_TRUE(std::any_of(tasks.cbegin(), tasks.cend(),
                            [](const TaskItem *task) { return task->title() == u"Buy oat milk"_s; }));
    EXPECT_EQ(fixture.windows->trayPanelController().tasks()->count(), inboxBefore + 1);

    // The first Ctrl+Tab reaches the calendar, which lies between tasks and habits, and the second
    // reaches the habits.
    QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
    WindowFixture::settle();
    EXPECT_NE(SceneItems::visibleNamed(window->contentItem(), u"trayCalendarTab"_s), nullptr);
    QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
    WindowFixture::settle();
    ASSERT_NE(SceneItems::visibleNamed(window->contentItem(), u"trayHabitsTab"_s), nullptr);
    EXPECT_EQ(fixture.defaults.value(u"menubar.tab"_s), QVariant(u"habits"_s));

    const QList<Habit *> habits = fixture.container->mainContext().fetch<Habit>().valueOr({});
    // With one habit in the store, the ring found by name can belong to no other.
    ASSERT_EQ(habits.size(), 1);
    QQuickItem *ring = SceneItems::visibleNamed(window->contentItem(), u"trayHabitRing"_s);
    ASSERT_NE(ring, nullptr);
    SceneItems::click(window, ring);
    WindowFixture::settle();
    EXPECT_EQ(HabitMetrics::checkInCount(*habits.first(), fixture.clock.now()), 1);

    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// Opened, the panel has the keys in its empty quick-add field: Escape there closes it, and on a
// typed line it first empties the line.
TEST(TrayPanelViewTest, EscapeInTheQuickAddFieldEmptiesItThenClosesThePanel)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    // escapesToClose counts the last Escape too: the loop below runs one time less, so not at all
    // for the empty line and once for "Call mum".
    const struct {
        const char *typed;
        int escapesToClose;
    } cases[] = { { "", 1 }, { "Call mum", 2 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QQuickWindow *window = openTrayPanel(fixture);
        ASSERT_NE(window, nullptr) << capture.report();
        QQuickItem *field = SceneItems::visibleNamed(window->contentItem(), u"trayQuickAddField"_s);
        ASSERT_NE(field, nullptr);
        // Focus may arrive some time after the window is exposed, and keys typed before that would
        // not reach the field.
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasActiveFocus(); }));
        SceneItems::type(window, QString::fromUtf8(c.typed));
        for (int escape = 1; escape < c.escapesToClose; ++escape) {
            QTest::keyClick(window, Qt::Key_Escape);
            WindowFixture::settle();
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(field->property("text").toString().isEmpty());
            EXPECT_TRUE(field->hasActiveFocus());
        }
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// With a screen reader already running: the panel's window and its field have names of their
// own, and each tab answers Press.
TEST(TrayPanelViewTest, AScreenReaderKnowsThePanelByNameAndPressesItsTabs)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    ScreenReader::start();
    QQuickWindow *window = openTrayPanel(fixture);
    ASSERT_NE(window, nullptr) << capture.report();
    QAccessibleInterface *panelNode = ScreenReader::nodeOf(window);
    ASSERT_NE(panelNode, nullptr);
    EXPECT_EQ(panelNode->text(QAccessible::Name), u"Quorvale Tray Panel"_s);
    QAccessibleInterface *fieldNode =
        ScreenReader::nodeOf(SceneItems::visibleNamed(window->contentItem(), u"trayQuickAddField"_s));
    ASSERT_NE(fieldNode, nullptr);
    EXPECT_EQ(fieldNode->text(QAccessible::Name), u"Add a task"_s);

    // Begins with calendar and ends with tasks, the tab the panel opens on, so every press has a
    // change to make in the stored tab.
    for (const QString &tab : { u"calendar"_s, u"habits"_s, u"focus"_s, u"tasks"_s }) {
        SCOPED_TRACE(tab.toStdString());
        QQuickItem *button = SceneItems::visibleNamed(window->contentItem(), u"trayTab_"_s + tab);
        ASSERT_NE(button, nullptr);
        QAccessibleInterface *tabNode = ScreenReader::nodeOf(button);
        ASSERT_NE(tabNode, nullptr);
        QAccessibleActionInterface *actions = tabNode->actionInterface();
        ASSERT_NE(actions, nullptr);
        // Goes through the accessibility interface and sends no mouse event, so the tab has to
        // answer the press action itself.
        actions->doAction(QAccessibleActionInterface::pressAction());
        WindowFixture::settle();
        EXPECT_EQ(fixture.defaults.value(u"menubar.tab"_s), QVariant(tab));
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// Every main window was closed: "Open Quorvale" opens a new one and the panel steps aside.
TEST(TrayPanelViewTest, OpenQuorvaleBringsBackAClosedMainWindow)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *main = fixture.openWindow();
    ASSERT_NE(main, nullptr) << capture.report();
    main->close();
    WindowFixture::settle();
    // With no window left, the one counted after the click must be new.
    ASSERT_EQ(fixture.windows->count(), 0);

    QQuickWindow *panel = openTrayPanel(fixture);
    ASSERT_NE(panel, nullptr) << capture.report();
    SceneItems::click(panel, SceneItems::visibleNamed(panel->contentItem(), u"trayOpenButton"_s));
    WindowFixture::settle();

    ASSERT_EQ(fixture.windows->count(), 1);
    EXPECT_TRUE(fixture.windows->windows().first()->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// Opened above an icon at the screen's bottom or below one at its top, the panel keeps the edge
// that faces the icon in place while its tabs make it taller and shorter.
TEST(TrayPanelViewTest, ThePanelStaysAttachedToTheTrayAtEverySize)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.seedHabits();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect's right() and bottom() are the last pixels inside, so an icon 24 high that starts at
    // bottom() - 23 ends exactly on the area's last row.
    const struct {
        const char *tray;
        QRect icon;
        bool above;
    } cases[] = {
        { "bottom", QRect(area.right() - 60, area.bottom() - 23, 24, 24), true },
        { "top", QRect(area.right() - 60, area.top(), 24, 24), false },
    };
    TrayPanelWindow &panel = fixture.windows->trayPanel();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tray);
        // Starts on focus, so the first step of the loop already changes the tab of the open
        // panel; the loop returns to tasks at its end to try a size reached once before.
        fixture.windows->trayPanelController().chooseTab(u"focus"_s);
        ASSERT_TRUE(panel.open(c.icon)) << capture.report();
        QQuickWindow *window = panel.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QSet<int> heights;
        for (const QString &tab : { u"tasks"_s, u"habits"_s, u"calendar"_s, u"focus"_s, u"tasks"_s }) {
            SCOPED_TRACE(tab.toStdString());
            fixture.windows->trayPanelController().chooseTab(tab);
            WindowFixture::settle();
            heights.insert(window->height());
            const QRect frame = window->geometry();
            // bottom() is the panel's last row, so the + 1 steps to the first row beyond it. With
            // an icon at y 1000 and a gap of 6 the panel must end at row 993: 993 + 1 + 6 = 1000.
            if (c.above)
                EXPECT_EQ(frame.bottom() + 1 + TrayPanelPlacement::gap, c.icon.top());
            else
                EXPECT_EQ(frame.top(), c.icon.bottom() + 1 + TrayPanelPlacement::gap);
            EXPECT_TRUE(area.contains(frame));
        }
        // The tabs did change its height.
        EXPECT_GT(heights.size(), 1);
        // Closed between the cases, so the next one is placed afresh by its own icon.
        panel.close();
        WindowFixture::settle();
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// Each tab loads over the seeded store without a QML warning, the focus card with a session running.
TEST(TrayPanelViewTest, EveryTabLoadsWithoutWarnings)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.seedHabits();
    QQuickWindow *window = openTrayPanel(fixture);
    ASSERT_NE(window, nullptr) << capture.report();
    for (const QString &tab : { u"tasks"_s, u"calendar"_s, u"habits"_s, u"focus"_s }) {
        SCOPED_TRACE(tab.toStdString());
        fixture.windows->trayPanelController().chooseTab(tab);
        WindowFixture::settle();
        // A low bar that tells a laid-out tab from one that collapsed to nothing.
        EXPECT_GT(window->height(), 100);
    }
    // The loop ended on the focus tab, so the card is in view when the session starts and has to
    // show its give-up button without being opened again.
    fixture.focusEngine.start();
    WindowFixture::settle();
    EXPECT_NE(SceneItems::visibleNamed(window->contentItem(), u"trayFocusGiveUp"_s), nullptr);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace
