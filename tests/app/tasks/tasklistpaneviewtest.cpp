/*
 * Drives the task list, the board and the Trash with simulated mouse and key input, then checks
 * both the task objects and the QML items on screen. The fixture opens the window on the All
 * selection; a test builds tasks through the model context, finds items by object name, sends
 * input and lets the event loop settle. Work that spans several frames is polled with a timeout
 * instead of being read once. Tests that need known contents first complete the tasks already
 * there, so that only their own stay open. Each test ends by requiring that no QML warning was
 * captured.
 */
#include "app/tasks/tasklistcontroller.h"
#include "app/tasks/tasklistmodel.h"
#include "app/tasks/taskviews.h"
#include "core/models/sidebaritem.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/settingsstore.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/taskbuilder.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The middle column of the Tasks section, driven through its real QML offscreen.
class TaskListPaneViewTest : public ::testing::Test {
protected:
    // The selection is set before the window opens, so the first load already shows All. A fatal
    // assertion cannot be used in a constructor, because it returns from the function, so a failed
    // load is only recorded here and each test asserts the window for itself.
    TaskListPaneViewTest()
    {
        fixture.appState.setSidebarSelection(SidebarItem::all());
        window = fixture.openWindow();
        if (!window)
            ADD_FAILURE() << warnings.report();
    }

    // Tasks built or inserted here are the ones the window shows, so a test can edit the model
    // directly and wait for the view to follow.
    [[nodiscard]] ModelContext &context() const { return fixture.container->mainContext(); }
    [[nodiscard]] TaskItem *taskTitled(const QString &title) const
    {
        // A fetch that gives no value counts as an empty list, so the caller gets null both then
        // and when no title matches. The match is exact, and the first hit wins if two tasks share
        // a title.
        for (TaskItem *task : context().fetch<TaskItem>().valueOr({})) {
            if (task->title() == title)
                return task;
        }
        return nullptr;
    }
    // The row of a list that holds one task, once it shows.
    [[nodiscard]] QQuickItem *rowOfOnlyTask()
    {
        // The lookup below goes by object name and not by task, so the low sort order matters: it
        // puts this task ahead of the others in the list. Callers read the task back from the row
        // they get.
        TaskBuilder(context()).titled(u"Only task"_s).sortOrder(-100).build();
        WindowFixture::settle();
        return visibleItem(u"taskRow"_s);
    }
    // A null second argument searches the whole window. A caller that means one particular row or
    // column must therefore know that it exists, or an item elsewhere with the same name may be
    // found.
    [[nodiscard]] QQuickItem *visibleItem(const QString &name, QQuickItem *inside = nullptr) const
    {
        // Only items that are showing count, so the tests use a null result to mean hidden as well
        // as absent.
        return SceneItems::visibleNamed(inside ? inside : window->contentItem(), name);
    }
    // Waits for the item to show (menus and dialogs take a few frames), then clicks it.
    void clickWhenShown(const QString &name, QQuickItem *inside = nullptr) const
    {
        QQuickItem *item = nullptr;
        // The assignment inside the condition keeps the item for the click below. On a timeout the
        // assertion leaves only this helper: no click is sent, the failure is recorded, and the
        // calling test runs on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (item = visibleItem(name, inside)) != nullptr; }))
            << name.toStdString();
        SceneItems::click(window, item);
    }
    // The row that shows the task.
    [[nodiscard]] QQuickItem *rowOf(const TaskItem *task) const
    {
        // Rows are matched by the task they hold now, because the list reuses its row items for
        // other tasks. Look the row up again after a change instead of keeping the old pointer.
        return SceneItems::firstVisible(window->contentItem(), [task](const QQuickItem &item) {
            return item.objectName() == u"taskRow" && item.property("task").value<TaskItem *>() == task;
        });
    }
    // "Blocked", waiting for "Blocker", at the top of the list, once its row shows; null if it never does.
    [[nodiscard]] TaskItem *blockedTaskShown() const
    {
        // Order -99 against -100 puts the blocker just below the task that waits for it.
        const TaskItem *blocker = TaskBuilder(context()).titled(u"Blocker"_s).sortOrder(-99).build();
        TaskItem *blocked = TaskBuilder(context()).titled(u"Blocked"_s).sortOrder(-100).build();
        // The dependency is stored as the ID of the task waited for, so the blocker has to be
        // built first.
        blocked->setDependencyIDs({ blocker->id() });
        WindowFixture::settle();
        // Settling may end before the list has laid out the new row, hence the further wait.
        // Callers must check for null before they look inside the row.
        return QTest::qWaitFor([&] { return rowOf(blocked) != nullptr; }) ? blocked : nullptr;
    }
    // Presses at start, moves to end in small steps and lets go.
    void drag(const QPoint &start, const QPoint &end) const
    {
        // The delay keeps the press from pairing with an earlier click into a double-click.
        QTest::mouseMove(window, start);
        QTest::mousePress(window, Qt::LeftButton, {}, start, 500);
        // Multiplying before dividing keeps rounding from adding up over the steps. With 120
        // pixels to go, each step moves 10, and step 12 lands exactly on the end point. Settling
        // after each move lets the view react to it before the next one arrives.
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(window, start + (end - start) * step / 12);
            WindowFixture::settle();
        }
        // The release comes at the point of the last move, and the settling after it lets the drop
        // reach the model before the caller checks it.
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        WindowFixture::settle();
    }
    // Members are built in this order and destroyed in reverse, so the capture is there before the
    // window loads and outlives it. Moved below the fixture, it would miss warnings raised while
    // the window opens.
    QmlWarningCapture warnings;
    WindowFixture fixture;
    // Stays null when the window fails to open. Nothing in this class deletes it.
    QQuickWindow *window = nullptr;
};

// Sends the line key by key, as a user would, so the field parses it while it grows. One line
// carries a title, a day, a tag and a priority, and the test then looks for each of them on the
// new task.
TEST_F(TaskListPaneViewTest, TypingALineAndPressingReturnAddsTheTask)
{
    ASSERT_NE(window, nullptr);
    QQuickItem *field = visibleItem(u"quickAddField"_s);
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();

    const QByteArray typed = QByteArrayLiteral("Water the ferns tomorrow #home !low");
    for (const char key : typed)
        QTest::keyClick(window, key);
    WindowFixture::settle();
    // The chips are checked before Return, while the line is still only text and no task has been
    // made from it.
    QQuickItem *chips = visibleItem(u"quickAddChips"_s);
    ASSERT_NE(chips, nullptr);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();

    // Finding the task by the bare title also proves that the day, tag and priority words were
    // taken out of it.
    const TaskItem *added = taskTitled(u"Water the ferns"_s);
    ASSERT_NE(added, nullptr);
    // The word "!low" stands for priority 1.
    EXPECT_EQ(added->priority(), 1);
    ASSERT_EQ(added->tags().size(), 1);
    // "Tomorrow" is counted from the fixture's own clock and not from the wall clock, so the
    // expected day can be a constant.
    EXPECT_EQ(added->dueDate(), fixture.calendar.at(2026, 3, 12));
    // The field empties once the task is added, ready for the next line.
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Moves the pointer from off the chip, to its edge, to its remove button and away again, reading
// the mark's opacity at each stop. It then removes the chip and adds the task, to see what became
// of the token.
TEST_F(TaskListPaneViewTest, AChipsRemoveMarkBrightensUnderThePointerAndDropsTheToken)
{
    ASSERT_NE(window, nullptr);
    QQuickItem *field = visibleItem(u"quickAddField"_s);
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    const QByteArray typed = QByteArrayLiteral("Water the ferns #home");
    for (const char key : typed)
        QTest::keyClick(window, key);
    WindowFixture::settle();

    QQuickItem *remove = visibleItem(u"removeChip"_s);
    ASSERT_NE(remove, nullptr);
    // The opacity that changes is that of the button's content item, not of the button itself.
    const auto *mark = remove->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(mark, nullptr);
    // The chip is two levels above its remove button. A wrapper added or taken away between them
    // in the QML would make this point at the wrong item.
    const QQuickItem *chip = remove->parentItem()->parentItem();
    const auto hoverAt = [this](const QPoint &point) {
        QTest::mouseMove(window, point);
        WindowFixture::settle();
    };
    // A point inside the text field serves as the place off the chip, both before the hover and
    // after it.
    const QPoint awayFromChip = SceneItems::centreOf(field) + QPoint(0, -1);

    hoverAt(awayFromChip);
    EXPECT_DOUBLE_EQ(mark->opacity(), 0.55);
    // Six pixels in from the chip's left edge is on the chip but away from the mark, so this
    // proves that the whole chip brightens it, from 0.55 to 1.
    hoverAt(chip->mapToScene(QPointF(6, chip->height() / 2)).toPoint());
    EXPECT_DOUBLE_EQ(mark->opacity(), 1);
    hoverAt(SceneItems::centreOf(remove));
    EXPECT_DOUBLE_EQ(mark->opacity(), 1);
    // The tooltip's own settings: it shows after a delay that runs on the wall clock.
    const QObject *tip = nullptr;
    // A tooltip is a popup and not a visual item, so it is looked for among the object's children
    // instead of its child items.
    for (const QObject *child : remove->children()) {
        if (child->inherits("PlainToolTip"))
            tip = child;
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->property("text").toString(), u"Remove"_s);
    // The pointer has been resting on the button since the last move, so the button must still
    // report it.
    EXPECT_TRUE(remove->property("hovered").toBool());
    hoverAt(awayFromChip);
    EXPECT_DOUBLE_EQ(mark->opacity(), 0.55);

    SceneItems::click(window, remove);
    EXPECT_EQ(visibleItem(u"removeChip"_s), nullptr);
    // Return has to reach the text field, so focus is put back there whatever the click on the
    // chip did to it.
    field->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    // Removing the chip drops the meaning and keeps the text: "#home" stays in the title as plain
    // words, and the task gets no tag.
    const TaskItem *added = taskTitled(u"Water the ferns #home"_s);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->tags().isEmpty());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(TaskListPaneViewTest, RightClickingARowAndChoosingCompleteCompletesIt)
{
    ASSERT_NE(window, nullptr);
    QQuickItem *row = rowOfOnlyTask();
    ASSERT_NE(row, nullptr);
    // Taking the task from the row ties the final check to the row that is really clicked.
    TaskItem *task = row->property("task").value<TaskItem *>();
    ASSERT_NE(task, nullptr);

    QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(row));
    WindowFixture::settle();
    QQuickItem *complete = visibleItem(u"completeItem"_s);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->property("text").toString(), u"Complete"_s);
    QTest::mouseClick(window, Qt::LeftButton, {}, SceneItems::centreOf(complete));
    WindowFixture::settle();

    EXPECT_TRUE(task->isCompleted());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The desktop's context-menu keys open the selected row's menu, so its commands need no pointer.
TEST_F(TaskListPaneViewTest, TheMenuKeysOpenTheSelectedRowsMenu)
{
    ASSERT_NE(window, nullptr);
    QQuickItem *row = rowOfOnlyTask();
    ASSERT_NE(row, nullptr);
    TaskItem *task = row->property("task").value<TaskItem *>();
    ASSERT_NE(task, nullptr);
    // The menu keys act on the selected row, so the row is selected first.
    SceneItems::click(window, row);

    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> menuKeys {
        { Qt::Key_Menu, Qt::NoModifier },
        { Qt::Key_F10, Qt::ShiftModifier },
    };
    for (const auto &[key, modifiers] : menuKeys) {
        // The menu must be closed at the start of each pass. Left open by the first key, it would
        // let the second key pass without doing anything.
        ASSERT_EQ(visibleItem(u"completeItem"_s), nullptr);
        QTest::keyClick(window, key, modifiers);
        WindowFixture::settle();
        const QQuickItem *complete = visibleItem(u"completeItem"_s);
        ASSERT_NE(complete, nullptr) << key;
        EXPECT_TRUE(complete->property("highlighted").toBool()) << "the first entry is current";
        // Escape closes the menu without running the highlighted entry; the task has to stay open
        // for the later steps.
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
    }
    // F10 alone is not a menu key.
    QTest::keyClick(window, Qt::Key_F10);
    WindowFixture::settle();
    EXPECT_EQ(visibleItem(u"completeItem"_s), nullptr);

    // The passes above only open and close the menu. This one runs an entry, to show that a menu
    // opened by key acts on the selected task.
    QTest::keyClick(window, Qt::Key_Menu);
    WindowFixture::settle();
    QQuickItem *complete = visibleItem(u"completeItem"_s);
    ASSERT_NE(complete, nullptr);
    SceneItems::click(window, complete);
    WindowFixture::settle();
    EXPECT_TRUE(task->isCompleted());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The subtask has no row until its parent is expanded, so the test follows the chevron by waiting
// for the child's row to come and go.
TEST_F(TaskListPaneViewTest, TheChevronBeforeTheCheckboxShowsAndHidesSubtasks)
{
    ASSERT_NE(window, nullptr);
    TaskItem *parent = TaskBuilder(context()).titled(u"Parent"_s).sortOrder(-100).build();
    TaskItem *child = TaskBuilder(context()).titled(u"Child"_s).subtaskOf(parent).build();
    WindowFixture::settle();
    // The lookups below search inside the parent's row, and a null row would widen them to the
    // whole window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(parent) != nullptr; }));
    QQuickItem *chevron = visibleItem(u"rowDisclosure"_s, rowOf(parent));
    QQuickItem *checkbox = visibleItem(u"rowCheckbox"_s, rowOf(parent));
    ASSERT_NE(chevron, nullptr);
    ASSERT_NE(checkbox, nullptr);
    // The two items may have different parents, so their left edges are compared in scene
    // coordinates.
    EXPECT_LT(chevron->mapToScene(QPointF()).x(), checkbox->mapToScene(QPointF()).x());
    // The help text names what the next click will do, so it changes with the state of the row.
    EXPECT_EQ(chevron->property("help").toString(), u"Show subtasks"_s);

    QTest::mouseClick(window, Qt::LeftButton, {}, SceneItems::centreOf(chevron));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(child) != nullptr; }));
    EXPECT_EQ(chevron->property("help").toString(), u"Hide subtasks"_s);

    QTest::mouseClick(window, Qt::LeftButton, {}, SceneItems::centreOf(chevron));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(child) == nullptr; }));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Tab from quick add went to the first chevron inside the list, which showed its ring beside the
// list's own. The list is one Tab stop, and its Right and Left keys show and hide subtasks.
TEST_F(TaskListPaneViewTest, TabFromQuickAddShowsOneRingAndTheArrowsShowAndHideSubtasks)
{
    ASSERT_NE(window, nullptr);
    TaskItem *parent = TaskBuilder(context()).titled(u"Parent"_s).sortOrder(-100).build();
    TaskItem *child = TaskBuilder(context()).titled(u"Child"_s).subtaskOf(parent).build();
    WindowFixture::settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(parent) != nullptr; }));
    // Rings are collected over the whole window, so a second one anywhere in it raises the count.
    const auto rings = [this] {
        return SceneItems::allVisible(window->contentItem(),
                                      [](const QQuickItem &item) { return item.objectName() == u"focusRing"; });
    };

    SceneItems::click(window, visibleItem(u"quickAddField"_s));
    QTest::keyClick(window, Qt::Key_Tab);
    WindowFixture::settle();
    EXPECT_EQ(rings().size(), 1);
    // Focus has to be on the list itself and not on a control within one of its rows; that is what
    // makes the list a single Tab stop.
    EXPECT_EQ(window->activeFocusItem(), visibleItem(u"taskList"_s));

    // The parent has the lowest sort order, so the first Down selects it, and Right then expands
    // that row.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(child) != nullptr; }));
    EXPECT_EQ(rings().size(), 1) << "the selected row's ring only";
    QTest::keyClick(window, Qt::Key_Left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(child) == nullptr; }));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// A click on a blocked task's check circle must not complete it at once. The row shakes and a
// question opens, and only the answer changes the task.
TEST_F(TaskListPaneViewTest, ABlockedTaskShakesAsksAndCompletesAnyway)
{
    ASSERT_NE(window, nullptr);
    TaskItem *blocked = blockedTaskShown();
    ASSERT_NE(blocked, nullptr);
    QQuickItem *checkbox = visibleItem(u"rowCheckbox"_s, rowOf(blocked));
    ASSERT_NE(checkbox, nullptr);
    EXPECT_EQ(checkbox->property("help").toString(), u"Blocked by other tasks"_s);

    QTest::mouseClick(window, Qt::LeftButton, {}, SceneItems::centreOf(checkbox));
    WindowFixture::settle();
    EXPECT_FALSE(blocked->isCompleted());
    // The property is read as a real number and polled until it reaches 1, the value expected
    // after one refused click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return checkbox->property("shakes").toReal() == 1.0; }));
    clickWhenShown(u"completeAnywayButton"_s);

    EXPECT_TRUE(blocked->isCompleted());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Ctrl+K completed a blocked task without asking, and the row menu's Complete did nothing and said
// nothing: both ask "Complete anyway?" as the check circle does, Cancel keeps the task open and
// "Complete Anyway" completes it.
TEST_F(TaskListPaneViewTest, CtrlKAndTheRowMenuAskBeforeCompletingABlockedTask)
{
    ASSERT_NE(window, nullptr);
    TaskItem *blocked = blockedTaskShown();
    ASSERT_NE(blocked, nullptr);
    // Pairs a label for the failure trace with the steps that bring the question up, so that both
    // ways go through the same checks.
    struct Way {
        const char *what;
        std::function<void()> ask;
    };
    const Way ways[] = {
        { "ctrl+k",
          [&] {
              SceneItems::click(window, rowOf(blocked));
              // The shortcut acts on the selected task, so the key is pressed only once the click
              // is known to have selected the blocked one. A failure here leaves just this lambda.
              ASSERT_EQ(fixture.appState.selectedTaskID(), blocked->id());
              QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
          } },
        { "the row menu",
          [&] {
              QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(rowOf(blocked)));
              clickWhenShown(u"completeItem"_s);
          } },
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        // Cancel has to come first: it leaves the task open, so the question can be raised again
        // for the second answer. The other way round, the task would already be complete.
        for (const QString &answer : { u"completeAnywayCancelButton"_s, u"completeAnywayButton"_s }) {
            way.ask();
            WindowFixture::settle();
            EXPECT_FALSE(blocked->isCompleted());
            clickWhenShown(answer);
            WindowFixture::settle();
            // One check covers both answers: false is expected after Cancel and true after the
            // other button.
            EXPECT_EQ(blocked->isCompleted(), answer == u"completeAnywayButton");
            // The dialog must be gone before the next pass, or its old buttons could be found and
            // clicked in place of the new ones.
            ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(answer) == nullptr; }));
        }
        // The task is reopened for the second way of asking, which needs its row back in the list.
        blocked->setIsCompleted(false);
        WindowFixture::settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(blocked) != nullptr; }));
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Space did nothing on a selected row: it works the row's (or the board card's) check circle as
// a click does. A blocked task is asked about, with the keys on Cancel, so a second key press
// keeps it open.
TEST_F(TaskListPaneViewTest, SpaceOnTheSelectedTaskWorksItsCheckCircle)
{
    ASSERT_NE(window, nullptr);
    // With the existing tasks completed, the first Down is bound to reach one of the three built
    // below.
    for (TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        task->setIsCompleted(true);
    for (const TaskViewLayout layout : { TaskViewLayout::List, TaskViewLayout::Board }) {
        SCOPED_TRACE(layout == TaskViewLayout::List ? "list" : "board");
        // The layout is stored per sidebar item, so the key has to be the ID of the item on show.
        fixture.settings.setViewLayout(layout, SidebarItem::all().id());
        // The shared priority keeps the three cards in one board column, and the sort orders 1, 2
        // and 3 give plain, blocked, blocker from top to bottom in both layouts.
        TaskItem *blocker = TaskBuilder(context()).titled(u"Blocker"_s).priority(3).sortOrder(3).build();
        TaskItem *blocked = TaskBuilder(context()).titled(u"Blocked"_s).priority(3).sortOrder(2).build();
        TaskItem *plain = TaskBuilder(context()).titled(u"Plain"_s).priority(3).sortOrder(1).build();
        blocked->setDependencyIDs({ blocker->id() });
        WindowFixture::settle();
        ASSERT_TRUE(WindowFixture::drawFrame(*window));
        QQuickItem *tasks = visibleItem(layout == TaskViewLayout::List ? u"taskList"_s : u"taskBoard"_s);
        ASSERT_NE(tasks, nullptr);
        // Focus arrives with the Tab reason, as it would for someone who uses the keyboard.
        tasks->forceActiveFocus(Qt::TabFocusReason);
        const auto press = [this](Qt::Key key) {
            QTest::keyClick(window, key);
            WindowFixture::settle();
        };

        press(Qt::Key_Down);
        ASSERT_EQ(fixture.appState.selectedTaskID(), plain->id());
        press(Qt::Key_Space);
        EXPECT_TRUE(plain->isCompleted());

        // The loop allows for the selection having moved on by itself when the plain task was
        // completed. The limit of three presses makes a selection that never arrives end at the
        // assertion below instead of looping on.
        for (int presses = 0; presses < 3 && fixture.appState.selectedTaskID() != blocked->id(); ++presses)
            press(Qt::Key_Down);
        ASSERT_EQ(fixture.appState.selectedTaskID(), blocked->id());
        press(Qt::Key_Space);
        EXPECT_FALSE(blocked->isCompleted());
        QQuickItem *cancel = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (cancel = visibleItem(u"completeAnywayCancelButton"_s)) != nullptr; }));
        // The dialog takes focus some frames after it shows, so this waits too. Cancel has to hold
        // the keys, or a repeated key press would complete the task.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->activeFocusItem() == cancel; }))
            << "the keys are on " << window->activeFocusItem();
        // Return presses Cancel, so the question closes and the task stays open.
        press(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return visibleItem(u"completeAnywayCancelButton"_s) == nullptr; }));
        EXPECT_FALSE(blocked->isCompleted());

        // The second layout builds three tasks with the same titles, so these are completed to
        // clear the view for it.
        for (TaskItem *task : { blocker, blocked, plain })
            task->setIsCompleted(true);
        WindowFixture::settle();
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Puts two tasks in one shared list, only one of them assigned, then swaps the assignment while
// both rows are showing.
TEST_F(TaskListPaneViewTest, ARowShowsWhoTakesItsTaskOnlyWhileItNamesSomeone)
{
    ASSERT_NE(window, nullptr);
    auto *team = context().insert(new TaskList(u"Team"_s, u"4772FA"_s, u"house"_s));
    team->setIsShared(true);
    const auto *ada = context().insert(new UserAccount(u"ada@example.org"_s, u"Ada Lovelace"_s, u"FF8800"_s));
    TaskItem *taken = TaskBuilder(context()).titled(u"Taken"_s).in(team).assignedTo(ada->id()).build();
    TaskItem *open = TaskBuilder(context()).titled(u"Open"_s).in(team).build();
    fixture.appState.setSidebarSelection(SidebarItem::list(team->id()));
    WindowFixture::settle();
    // Both rows must exist before the helper below searches inside them, as a null row would make
    // it search the whole window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(taken) != nullptr && rowOf(open) != nullptr; }));
    // An empty string means that the row shows no assignee dot. For "Ada Lovelace" the dot reads
    // "AL".
    const auto assigneeShown = [&](const TaskItem *task) -> QString {
        const QQuickItem *dot = visibleItem(u"rowAssignee"_s, rowOf(task));
        return dot ? dot->property("initials").toString() : QString();
    };
    EXPECT_EQ(assigneeShown(taken), u"AL"_s);
    EXPECT_EQ(assigneeShown(open), QString());

    // The rows follow the edits: the dot comes with a name and goes with it.
    open->setAssigneeID(ada->id());
    // An empty optional clears the assignee; the row must then drop its dot without being rebuilt
    // by a change of selection.
    taken->setAssigneeID(std::nullopt);
    WindowFixture::settle();
    EXPECT_EQ(assigneeShown(open), u"AL"_s);
    EXPECT_EQ(assigneeShown(taken), QString());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The restore button is looked for before the pointer moves and again afterwards, so its arrival
// can only be due to the hover.
TEST_F(TaskListPaneViewTest, HoveringARowInTheTrashOffersRestore)
{
    ASSERT_NE(window, nullptr);
    TaskItem *gone = TaskBuilder(context()).titled(u"Gone"_s).trashed().build();
    fixture.appState.setSidebarSelection(SidebarItem::trash());
    WindowFixture::settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(gone) != nullptr; }));
    QQuickItem *row = rowOf(gone);
    EXPECT_EQ(visibleItem(u"rowRestore"_s, row), nullptr);
    QQuickItem *checkbox = visibleItem(u"rowCheckbox"_s, row);
    ASSERT_NE(checkbox, nullptr);
    // A task in the Trash can be restored but not completed from its row, so its check circle is
    // disabled.
    EXPECT_FALSE(checkbox->isEnabled());

    QTest::mouseMove(window, SceneItems::centreOf(row));
    // The search stays inside the hovered row, so the button clicked is the one for this task.
    clickWhenShown(u"rowRestore"_s, row);

    EXPECT_FALSE(gone->isInTrash());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Drags from the centre of the card to the centre of another column and expects the task to take
// that column's priority, here from 0 to 3.
TEST_F(TaskListPaneViewTest, DraggingACardToAnotherColumnGivesItThatColumnsPriority)
{
    ASSERT_NE(window, nullptr);
    // Once these are completed, the new card is the only open task left without a priority, so the
    // search by name inside its column finds the right one.
    for (TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        task->setIsCompleted(true);
    TaskItem *card = TaskBuilder(context()).titled(u"Card"_s).priority(0).build();
    // The target column gets a card of its own, so the drop goes into a column that is already in
    // use.
    TaskBuilder(context()).titled(u"Urgent"_s).priority(3).build();
    fixture.settings.setViewLayout(TaskViewLayout::Board, SidebarItem::all().id());
    WindowFixture::settle();
    // The columns take their places in the frame's layout pass, which settling may not reach.
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    // The number at the end of a column's object name is the priority that it stands for.
    QQuickItem *from = visibleItem(u"boardCard"_s, visibleItem(u"boardColumn-prio-0"_s));
    QQuickItem *to = visibleItem(u"boardColumn-prio-3"_s);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);

    drag(SceneItems::centreOf(from), SceneItems::centreOf(to));

    EXPECT_EQ(card->priority(), 3);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(TaskListPaneViewTest, ABoardWiderThanThePaneShowsItsScrollBarWithoutBeingTouched)
{
    ASSERT_NE(window, nullptr);
    // A fixed size settles how much of the board fits, which the overflow check below relies on.
    window->resize(1280, 800);
    fixture.settings.setViewLayout(TaskViewLayout::Board, SidebarItem::all().id());
    WindowFixture::settle();
    QQuickItem *board = visibleItem(u"taskBoard"_s);
    ASSERT_NE(board, nullptr);
    // This is a condition of the test: on a board that fits its pane, a visible bar would prove
    // nothing.
    ASSERT_GT(board->property("contentWidth").toReal(), board->width()) << "the last column lies beyond the pane";

    QQuickItem *bar = visibleItem(u"boardScrollBar"_s, board);
    ASSERT_NE(bar, nullptr);
    // The bar itself can be present with a handle that has faded out, so it is the handle's
    // opacity that counts.
    const auto *handle = bar->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(handle, nullptr);
    EXPECT_GT(handle->opacity(), 0.0) << "the bar shows before any scrolling";
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Gives one card a date, a high priority and three tags so that its bottom line is crowded, then
// measures each text on it against the card and against what clips it.
TEST_F(TaskListPaneViewTest, ACardsDateFlagAndTagsShowWholeOrElidedNeverCutOff)
{
    ASSERT_NE(window, nullptr);
    window->resize(1280, 800);
    // The builder is kept in a variable because the tags are added in a loop before the task is
    // built.
    TaskBuilder builder(context());
    builder.titled(u"Pack the kitchen"_s).due(fixture.clock.now().addDays(9)).priority(3);
    for (const QString &name : { u"move"_s, u"weekend"_s, u"errands"_s })
        builder.tagged(context().insert(new Tag(name)));
    const TaskItem *task = builder.build();
    fixture.settings.setViewLayout(TaskViewLayout::Board, SidebarItem::all().id());
    WindowFixture::settle();
    // On the board the task hangs on the card's parent, unlike in the list, where the row item
    // holds it. The parent is checked first, as an item may have none.
    QQuickItem *card = SceneItems::firstVisible(window->contentItem(), [task](const QQuickItem &item) {
        return item.objectName() == u"boardCard" && item.parentItem()
            && item.parentItem()->property("task").value<TaskItem *>() == task;
    });
    ASSERT_NE(card, nullptr);

    const QRectF cardRect = SceneItems::sceneRectOf(card);
    const QList<QQuickItem *> texts =
        SceneItems::allVisible(card, [](const QQuickItem &item) { return item.inherits("QQuickText"); });
    QStringList cut;
    for (const QQuickItem *text : texts) {
        // A text passes if it lies wholly inside the card with nothing clipping it, or if it was
        // elided. One 60 pixels wide with only 40 left runs 20 past the edge; unless it reports
        // itself truncated, it goes on the list of cut texts.
        const QRectF whole = SceneItems::sceneRectOf(text);
        const bool shown = cardRect.contains(whole) && SceneItems::unclippedPart(text) == whole;
        if (!shown && !text->property("truncated").toBool())
            cut.append(text->property("text").toString());
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u", "_s).toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

TEST_F(TaskListPaneViewTest, RightClickingACardAndChoosingDeleteTrashesIt)
{
    ASSERT_NE(window, nullptr);
    for (TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        task->setIsCompleted(true);
    TaskItem *card = TaskBuilder(context()).titled(u"Card"_s).priority(3).build();
    fixture.settings.setViewLayout(TaskViewLayout::Board, SidebarItem::all().id());
    WindowFixture::settle();
    // The board lays its columns out over the next frames: click once the card stays put from
    // one frame to the next.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    // Set inside the polling lambda and used after it, so the click goes to the card as it was
    // last seen.
    QQuickItem *item = nullptr;
    // Minus one means that no position has been sampled yet; the spy's own count starts at 0.
    int seenFrame = -1;
    QPointF seenCentre;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // A still scene draws no new frames, so one is requested on each poll. Without it the
        // frame count could stop rising and the wait would time out.
        window->update();
        item = visibleItem(u"boardCard"_s, visibleItem(u"boardColumn-prio-3"_s));
        // With no new frame since the last sample the position could not have changed, and
        // comparing it would wrongly count as standing still.
        if (!item || frames.count() == seenFrame)
            return false;
        const QPointF centre = SceneItems::centreOf(item);
        // Two samples from different frames must agree. Centres at x 300, 280 and 280 give false,
        // false and then true; the first is false because there is nothing to compare it with.
        const bool still = seenFrame >= 0 && centre == seenCentre;
        seenFrame = int(frames.count());
        seenCentre = centre;
        return still;
    }));

    QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(item));
    WindowFixture::settle();
    clickWhenShown(u"cardDeleteItem"_s);

    EXPECT_TRUE(card->isInTrash());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The board by keyboard alone: Tab reaches it, the arrows move between the cards and select
// them, the menu key opens the card's menu on its first entry, Escape gives the keys back to the
// card, and a card that leaves hands them to the one after it.
TEST_F(TaskListPaneViewTest, TheBoardIsDrivenByTheKeyboard)
{
    ASSERT_NE(window, nullptr);
    for (TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        task->setIsCompleted(true);
    // Two cards in the priority 3 column and one in the priority 0 column give the arrows
    // something to move to both down and across.
    TaskItem *first = TaskBuilder(context()).titled(u"First"_s).priority(3).sortOrder(1).build();
    TaskItem *second = TaskBuilder(context()).titled(u"Second"_s).priority(3).sortOrder(2).build();
    TaskItem *calm = TaskBuilder(context()).titled(u"Calm"_s).priority(0).build();
    fixture.settings.setViewLayout(TaskViewLayout::Board, SidebarItem::all().id());
    WindowFixture::settle();
    ASSERT_TRUE(WindowFixture::drawFrame(*window));
    QQuickItem *board = visibleItem(u"taskBoard"_s);
    ASSERT_NE(board, nullptr);
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window, key, modifiers);
        WindowFixture::settle();
    };
    // Turns the selected ID back into its task, or null when nothing is selected, so that it
    // compares directly with the tasks built above.
    const auto selected = [this] {
        const std::optional<QUuid> id = fixture.appState.selectedTaskID();
        return id ? context().find<TaskItem>(*id) : nullptr;
    };
    const auto ringsOn = [this] {
        return SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
            // A ring without width draws nothing, so it is not counted.
            return item.objectName() == u"focusRing" && item.width() > 0;
        });
    };
    const auto ringIsOnCardOf = [&ringsOn](const TaskItem *task) {
        const QList<QQuickItem *> rings = ringsOn();
        // The size check comes first because an empty list has no first ring to read. The ring
        // must sit on a card, and the card's parent must hold the task.
        return rings.size() == 1 && rings.constFirst()->parentItem()->objectName() == u"boardCard"
            && rings.constFirst()->parentItem()->parentItem()->property("task").value<TaskItem *>() == task;
    };

    // The number of stops before the board is not fixed, so Tab is repeated until focus arrives.
    // The limit of 200 turns a board that cannot be reached into a failed assertion.
    for (int presses = 0; presses < 200 && window->activeFocusItem() != board; ++presses)
        press(Qt::Key_Tab);
    ASSERT_EQ(window->activeFocusItem(), board);
    EXPECT_EQ(selected(), nullptr) << "Tab moves the keys, not the selection";
    ASSERT_EQ(ringsOn().size(), 1);
    // With no card selected, the ring goes round the board itself.
    EXPECT_EQ(ringsOn().constFirst()->parentItem(), board);

    press(Qt::Key_Down);
    EXPECT_EQ(selected(), first);
    EXPECT_TRUE(ringIsOnCardOf(first));
    press(Qt::Key_Down);
    EXPECT_EQ(selected(), second);
    press(Qt::Key_Right); // past the empty Medium and Low columns
    EXPECT_EQ(selected(), calm);
    EXPECT_TRUE(ringIsOnCardOf(calm));
    // Going back lands on First, although Second was the card that the keys had left.
    press(Qt::Key_Left);
    EXPECT_EQ(selected(), first);

    press(Qt::Key_Menu);
    QQuickItem *openDetails = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (openDetails = visibleItem(u"cardOpenDetailsItem"_s)) != nullptr; }));
    EXPECT_TRUE(openDetails->property("highlighted").toBool()) << "the first entry is current";
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return visibleItem(u"cardOpenDetailsItem"_s) == nullptr; }));
    // The board keeps the keyboard focus throughout; cards are shown as current by the selection
    // and the ring, not by taking focus themselves.
    EXPECT_EQ(window->activeFocusItem(), board);
    EXPECT_TRUE(ringIsOnCardOf(first));

    // Shift+F10 opens it too, and its entries run from the keys.
    press(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return visibleItem(u"cardCompleteItem"_s) != nullptr; }));
    // The menu opens with its first entry current, so one Down reaches Complete and Return runs
    // it.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return visibleItem(u"cardCompleteItem"_s) == nullptr; }));
    EXPECT_TRUE(first->isCompleted());
    EXPECT_EQ(selected(), second) << "the card after the completed one takes the keys";
    EXPECT_EQ(window->activeFocusItem(), board);
    EXPECT_TRUE(ringIsOnCardOf(second));

    press(Qt::Key_Delete);
    EXPECT_TRUE(second->isInTrash());
    // Second was the last card left in its column, so the keys pass on to the next column that has
    // a card.
    EXPECT_EQ(selected(), calm);
    EXPECT_TRUE(ringIsOnCardOf(calm));

    // With no menu open, Escape clears the selection and leaves the focus on the board, so the
    // arrows can start again from there.
    press(Qt::Key_Escape);
    EXPECT_EQ(selected(), nullptr);
    ASSERT_EQ(ringsOn().size(), 1);
    EXPECT_EQ(ringsOn().constFirst()->parentItem(), board);

    // The list's shortcut completes the card the keys are on; the board is then empty, and the
    // ring goes round it.
    press(Qt::Key_Down);
    ASSERT_EQ(selected(), calm);
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(calm->isCompleted());
    ASSERT_EQ(ringsOn().size(), 1);
    EXPECT_EQ(ringsOn().constFirst()->parentItem(), board);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Drops the first of three rows on the lower part of the third and checks the stored order as well
// as the positions on screen.
TEST_F(TaskListPaneViewTest, DraggingARowBelowAnotherPutsItThereInTheCustomOrder)
{
    ASSERT_NE(window, nullptr);
    for (TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        task->setIsCompleted(true);
    TaskItem *first = TaskBuilder(context()).titled(u"First"_s).sortOrder(1).build();
    TaskItem *second = TaskBuilder(context()).titled(u"Second"_s).sortOrder(2).build();
    TaskItem *third = TaskBuilder(context()).titled(u"Third"_s).sortOrder(3).build();
    WindowFixture::settle();
    // The list lays its rows out on the next frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(first) && rowOf(third); }));
    QQuickItem *from = rowOf(first);
    QQuickItem *to = rowOf(third);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);

    // The drop point is at 80 percent of the row's height. Being below the middle, it means after
    // the third row and not before it.
    drag(SceneItems::centreOf(from), to->mapToScene(QPointF(to->width() / 2, to->height() * 0.8)).toPoint());

    // First goes from 1 to 4, one more than Third's 3, while Second keeps its 2. The order is now
    // 2, 3, 4, and only the dragged task was renumbered to get it.
    EXPECT_EQ(first->sortOrder(), 4);
    EXPECT_EQ(second->sortOrder(), 2);
    // Both rows must be showing when this is called, because it reads their position without a
    // null check.
    const auto sceneY = [this](const TaskItem *task) { return rowOf(task)->mapToScene(QPointF()).y(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return sceneY(third) < sceneY(first); }));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Scrolls a long grouped list down and up again, and at each stop compares what the row items show
// with the model's rows. Anything left over from an earlier task, such as its title, selection,
// focus, colour or chevron angle, makes it fail.
TEST_F(TaskListPaneViewTest, ScrolledRowsAreReusedAndShowOnlyTheirNewTask)
{
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(fixture.theme.animationsEnabled()) << "a reused row must not animate into its new task";
    for (TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        task->setIsCompleted(true);
    // Twelve days of ten tasks, grouped by day; the fourth task of each day has a step.
    QSet<QString> titles;
    QList<TaskItem *> tasks;
    // The day is i / 10, so tasks 0 to 9 fall on the first day and 110 to 119 on the twelfth.
    // Tasks 3, 13, 23 and so on get a subtask, which gives rows with and without a chevron to mix
    // during reuse.
    for (int i = 0; i < 120; ++i) {
        const QString title = u"Task %1"_s.arg(i, 3, 10, QChar(u'0'));
        tasks.append(
            TaskBuilder(context()).titled(title).due(fixture.clock.now().addDays(i / 10)).sortOrder(i).build());
        // Collects the titles in use, so that the check below can tell a task's title from the
        // other texts in a row.
        titles.insert(title);
        if (i % 10 == 3) {
            TaskBuilder(context()).titled(title + u" step"_s).subtaskOf(tasks.constLast()).build();
            titles.insert(title + u" step"_s);
        }
    }
    fixture.settings.setGroupMode(TaskGroupMode::Date, SidebarItem::all().id());
    TaskListController &controller = *fixture.windows->tasks().list();
    // One parent is expanded and the others stay closed, so both chevron angles occur among the
    // rows that get reused.
    controller.toggleExpanded(tasks[3]);
    WindowFixture::settle();
    QQuickItem *list = visibleItem(u"taskList"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(tasks[5]) != nullptr; }));

    // The keys select the first task and ring it; a click completes another, whose row leaves
    // while the pointer is over it and focus is in it.
    list->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Down);
    WindowFixture::settle();
    ASSERT_GE(controller.selectedRow(), 0);
    // Remembered once, as this task has to stay the selected one through all the scrolling.
    const TaskItem *selected = TaskListModel::taskOf(controller.model()->rows().at(controller.selectedRow()));
    ASSERT_NE(selected, nullptr);
    QQuickItem *checkbox = visibleItem(u"rowCheckbox"_s, rowOf(tasks[5]));
    ASSERT_NE(checkbox, nullptr);
    // Holds the place where the mouse rests, so it has to be updated whenever the test moves the
    // mouse. The delegate check reads it to decide which row may show a hover colour.
    QPoint pointer = SceneItems::centreOf(checkbox);
    // Puts focus inside the row that is about to leave, so that a row item which held on to it
    // would be caught.
    checkbox->forceActiveFocus(Qt::TabFocusReason);
    SceneItems::click(window, checkbox);
    ASSERT_TRUE(tasks[5]->isCompleted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(tasks[5]) == nullptr; }));
    // A row item that kept its focus would hand it to the next task shown in it.
    EXPECT_FALSE(checkbox->hasActiveFocus());
    // The click put the ring away; a key, even a lone Shift, brings it back on the selected row.
    EXPECT_EQ(visibleItem(u"focusRing"_s, list), nullptr);
    QTest::keyClick(window, Qt::Key_Shift);
    WindowFixture::settle();

    QHash<const QQuickItem *, bool> kindOf; // true for a task's row, false for a section header
    // Records which tasks each row item has shown. More than one for the same item proves that it
    // was reused.
    QHash<const QQuickItem *, QSet<const TaskItem *>> shownBy;
    const auto checkDelegates = [&](const QString &where) {
        SCOPED_TRACE(where.toStdString());
        const QList<ListRow> &rows = controller.model()->rows();
        // Walks the model's rows in order and skips those without an item, as the list only builds
        // the ones near the visible part. A failed assertion ends this check but not the test.
        for (int index = 0; index < rows.size(); ++index) {
            QQuickItem *item = SceneItems::delegateAt(list, index);
            if (!item)
                continue;
            const ListRow &row = rows[index];
            const bool isTaskRow = item->objectName() == u"taskRow";
            ASSERT_EQ(isTaskRow, !row.isHeader()) << "row " << index;
            // The default value makes the first sight of an item compare with itself and pass.
            // Later sights compare with the recorded kind, so an item that was a header and comes
            // back as a task row fails.
            EXPECT_EQ(kindOf.value(item, isTaskRow), isTaskRow) << "a delegate changed its kind at row " << index;
            kindOf.insert(item, isTaskRow);
            if (row.isHeader()) {
                EXPECT_EQ(item->property("title").toString(), row.sectionTitle());
                EXPECT_EQ(item->property("count").toInt(), row.sectionCount());
                continue;
            }
            const TaskItem *task = TaskListModel::taskOf(row);
            SCOPED_TRACE(task->title().toStdString());
            shownBy[item].insert(task);
            EXPECT_EQ(item->property("task").value<TaskItem *>(), task);
            bool titleShown = false;
            for (const QQuickItem *text :
                 SceneItems::allVisible(item, [](const QQuickItem &i) { return i.inherits("QQuickText"); })) {
                const QString shown = text->property("text").toString();
                // Texts that are not a known title, such as a date, are passed over. A title left
                // from an earlier task fails the comparison, and a row that shows no title at all
                // fails the check after the loop.
                if (titles.contains(shown)) {
                    EXPECT_EQ(shown, task->title());
                    titleShown = true;
                }
            }
            EXPECT_TRUE(titleShown);
            const QQuickItem *check = visibleItem(u"rowCheckbox"_s, item);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->property("isCompleted").toBool(), task->isCompleted());
            EXPECT_FALSE(check->hasActiveFocus());
            // The circle's fill is the first child of the checkbox background, so the order of the
            // children in the QML matters here.
            const auto *fill = check->property("background").value<QQuickItem *>()->childItems().constFirst();
            EXPECT_EQ(fill->property("color").value<QColor>().alpha(), 0) << "an open task's ring is empty";
            const bool isSelected = task == selected;
            EXPECT_EQ(item->property("selected").toBool(), isSelected);
            // The ring has to be on the selected task's row and nowhere else in the list.
            EXPECT_EQ(visibleItem(u"focusRing"_s, item) != nullptr, isSelected);
            // Only the row under the pointer may show it.
            ASSERT_FALSE(item->childItems().isEmpty());
            // The highlight is read as the row's first child, so a new item placed before it in
            // the QML would break this.
            const QQuickItem *highlight = item->childItems().constFirst();
            // The row under the pointer may have its hover colour, so only the others are held to
            // an exact one: the accent wash if selected, otherwise transparent.
            if (!SceneItems::sceneRectOf(item).contains(pointer)) {
                EXPECT_EQ(highlight->property("color").value<QColor>(),
                          isSelected ? fixture.theme.accentWash() : QColor(Qt::transparent));
            }
            // Searched for as a child object and not among the visible items, because a row
            // without subtasks must have it hidden and that has to be checked too.
            const auto *disclosure = item->findChild<QQuickItem *>(u"rowDisclosure"_s);
            ASSERT_NE(disclosure, nullptr);
            EXPECT_EQ(disclosure->isVisible(), !task->subtasks().isEmpty());
            const auto *chevron = disclosure->property("contentItem").value<QQuickItem *>();
            EXPECT_EQ(chevron->rotation(), row.expanded ? 90 : 0);
        }
    };

    // The pointer still rests where the completed row was, so whichever row has moved up under it
    // is the one left out of the colour check.
    checkDelegates(u"after the completed row left"_s);
    list->forceActiveFocus();
    // With the pointer outside the list, no row is left out of the colour check from here on.
    pointer = SceneItems::centreOf(visibleItem(u"quickAddField"_s));
    QTest::mouseMove(window, pointer);
    WindowFixture::settle();
    checkDelegates(u"with the pointer outside the list"_s);
    const auto scrollBy = [&](qreal step, const QString &where) {
        // The cap on turns stops the loop if the end keeps moving away; normally it returns on
        // reaching the end.
        for (int turn = 0; turn < 40; ++turn) {
            // Both limits are worked out afresh on each turn, since a list view estimates its
            // origin and content height and corrects them as rows are built.
            const qreal top = list->property("originY").toReal() - list->property("topMargin").toReal();
            // With origin 0, margins of 10, a content height of 1000 and a view of 400, the top is
            // -10 and the bottom is -10 + 1000 + 10 + 10 - 400 = 610.
            const qreal bottom = top + list->property("contentHeight").toReal() + list->property("topMargin").toReal()
                + list->property("bottomMargin").toReal() - list->height();
            const qreal y = list->property("contentY").toReal();
            if ((step > 0 && y >= bottom) || (step < 0 && y <= top))
                return;
            // The step is cut off at the limit, so the last turn shows exactly the end of the list
            // and never a position beyond it.
            list->setProperty("contentY", step > 0 ? std::min(y + step, bottom) : std::max(y + step, top));
            WindowFixture::settle();
            checkDelegates(u"%1, step %2"_s.arg(where).arg(turn));
        }
    };
    // Half a view down and a third of a view up stop at different places, so rows enter and leave
    // in different combinations on the way back.
    scrollBy(list->height() / 2, u"down"_s);
    scrollBy(-list->height() / 3, u"up"_s);

    // Without this the checks above could pass on a list that simply built a new item for each
    // row.
    const bool anyReused =
        std::ranges::any_of(shownBy, [](const QSet<const TaskItem *> &shown) { return shown.size() > 1; });
    EXPECT_TRUE(anyReused) << "scrolling reused no row";
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Takes the column through both appearances, each grouping, both layouts, several sidebar
// selections and the recovery sheet. Most of these steps assert nothing themselves: the warnings
// captured on the way are the result.
TEST_F(TaskListPaneViewTest, EveryStateOfTheColumnLoadsWithoutWarnings)
{
    ASSERT_NE(window, nullptr);
    TaskItem *overdue =
        TaskBuilder(context()).titled(u"Overdue"_s).due(fixture.calendar.at(2026, 3, 10)).sortOrder(-100).build();
    // Gives the Trash a task, so its filled state is loaded and not the empty one.
    TaskBuilder(context()).titled(u"Gone"_s).trashed().build();
    const QString key = SidebarItem::all().id();
    // The ring of a task without priority is drawn in the surface's grey.
    const auto ringColour = [&]() -> QColor {
        QQuickItem *row = nullptr;
        // An invalid colour comes back at each point where an item is missing, so the comparison
        // with the theme fails instead of a null pointer being read.
        if (!QTest::qWaitFor([&] { return (row = rowOf(overdue)) != nullptr; }))
            return {};
        const QQuickItem *check = visibleItem(u"rowCheckbox"_s, row);
        const auto *background = check ? check->property("background").value<QQuickItem *>() : nullptr;
        if (!background || background->childItems().isEmpty())
            return {};
        // The border is a grouped property, so it is read as an object with a colour of its own.
        const auto *border = background->childItems().constFirst()->property("border").value<QObject *>();
        return border ? border->property("color").value<QColor>() : QColor();
    };
    QList<QColor> ringColours;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        SCOPED_TRACE(mode.toStdString());
        fixture.theme.setAppearanceMode(mode);
        WindowFixture::settle();
        ringColours.append(ringColour());
        EXPECT_EQ(ringColours.constLast(), fixture.theme.priorityColor(0));
        // The groupings are switched while the list is showing, before the board is loaded.
        for (TaskGroupMode group : TaskGroupModes::all) {
            fixture.settings.setGroupMode(group, key);
            WindowFixture::settle();
        }
        fixture.settings.setViewLayout(TaskViewLayout::Board, key);
        WindowFixture::settle();
        fixture.settings.setViewLayout(TaskViewLayout::List, key);
        for (const SidebarItem &selection : { SidebarItem::completed(), SidebarItem::trash(), SidebarItem::today() }) {
            fixture.appState.setSidebarSelection(selection);
            WindowFixture::settle();
        }
        QObject *sheet = SceneItems::builtSheet(window, u"recoverySheet"_s);
        ASSERT_NE(sheet, nullptr);
        // Opened and closed through the meta-object, as the sheet is known here only as a plain
        // object.
        QMetaObject::invokeMethod(sheet, "open");
        WindowFixture::settle();
        QMetaObject::invokeMethod(sheet, "close");
        // The next pass looks for the overdue task's row again, which needs the All selection
        // back.
        fixture.appState.setSidebarSelection(SidebarItem::all());
        WindowFixture::settle();
    }
    // The two appearances must give different greys. Otherwise the comparison with the theme would
    // also pass for a colour that ignores the mode.
    EXPECT_NE(ringColours.constFirst(), ringColours.constLast());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
} // namespace

// An empty Trash says so with a faint accent symbol, its title in the secondary colour and a
// fainter hint, and its Empty Trash button is greyed; once it holds a task the button is red.
TEST_F(TaskListPaneViewTest, AnEmptyTrashShowsItsMessageAndAGreyButton)
{
    ASSERT_NE(window, nullptr);
    fixture.appState.setSidebarSelection(SidebarItem::trash());
    WindowFixture::settle();
    QQuickItem *symbol = visibleItem(u"emptyStateSymbol"_s);
    QQuickItem *title = visibleItem(u"emptyStateTitle"_s);
    QQuickItem *message = visibleItem(u"emptyStateMessage"_s);
    QQuickItem *button = visibleItem(u"emptyTrashButton"_s);
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(message, nullptr);
    ASSERT_NE(button, nullptr);
    // Colours are compared by their 8-bit values, because two colour objects can differ in format
    // or precision and still look the same.
    EXPECT_EQ(symbol->property("color").value<QColor>().rgba(), fixture.theme.accentColor().rgba());
    // The symbol keeps the full accent colour and gets its faintness from the opacity alone.
    EXPECT_DOUBLE_EQ(symbol->opacity(), 0.35);
    EXPECT_EQ(title->property("color").value<QColor>().rgba(), fixture.theme.secondaryTextColor().rgba());
    EXPECT_EQ(title->property("font").value<QFont>().weight(), QFont::Medium);
    EXPECT_EQ(message->property("color").value<QColor>().rgba(), fixture.theme.tertiaryTextColor().rgba());
    // If the theme used one colour for both, the checks above could not show that the hint is
    // fainter than the title.
    EXPECT_NE(fixture.theme.tertiaryTextColor().rgba(), fixture.theme.secondaryTextColor().rgba());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->property("tint").value<QColor>().rgba(), fixture.theme.secondaryTextColor().rgba());

    // This task comes with the fixture's own data; the test does not build it.
    TaskItem *task = taskTitled(u"Buy bread"_s);
    ASSERT_NE(task, nullptr);
    task->setIsInTrash(true);
    WindowFixture::settle();
    // The button follows the model without a change of selection, so the Trash stays on show while
    // the task arrives in it.
    EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }));
    EXPECT_EQ(button->property("tint").value<QColor>().rgba(), ThemeManager::destructiveColor().rgba());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
