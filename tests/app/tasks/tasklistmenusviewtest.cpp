/*
 * Drives the task list's menus and dialogs with mouse and keys in a real window and checks what
 * each choice does to the store, the app state or the open sheets. The helpers build on one
 * another: one waits until an entry is shown, one clicks along a path of entries, one opens a
 * row's menu first, and one presses a button in a dialog's footer. Menus, rows and sheets appear
 * only after events have run, so the helpers poll instead of looking once. Each test must leave
 * menus and sheets closed before it opens the next one.
 */
#include "app/tasks/taskrowcommands.h"
#include "core/models/savedfilter.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/shell/appstate.h"
#include "platform/calendar.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/taskbuilder.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Every entry of the task list's menus and every confirming button of its dialogs, chosen with
// the mouse in the real window, each checked by what it does to the store or the window.
class TaskListMenusViewTest : public ::testing::Test {
protected:
    // The view is chosen before the window opens, so the list starts on all tasks. A missing
    // window cannot be asserted in a constructor, which is why each test checks the pointer first.
    TaskListMenusViewTest()
    {
        fixture.appState.setSidebarSelection(SidebarItem::all());
        window = fixture.openWindow();
        // The Focus section takes a request as soon as it is made; the test keeps the last one.
        QObject::connect(&fixture.appState, &AppState::focusRequestTaskIDChanged, &fixture.appState, [this] {
            // The signal also comes when the request is cleared; copying that would wipe the id
            // the test is waiting to see.
            if (fixture.appState.focusRequestTaskID())
                lastFocusRequest = fixture.appState.focusRequestTaskID();
        });
    }

    [[nodiscard]] ModelContext &context() const { return fixture.container->mainContext(); }
    // Asks the store anew on every call, so it can count copies after a duplication and show that
    // a deleted task is gone. A fetch that fails counts as no tasks.
    [[nodiscard]] QList<TaskItem *> tasksTitled(const QString &title) const
    {
        QList<TaskItem *> found;
        for (TaskItem *task : context().fetch<TaskItem>().valueOr({})) {
            if (task->title() == title)
                found.append(task);
        }
        return found;
    }
    // Gives the first list of that name, or null when there is none.
    [[nodiscard]] TaskList *listNamed(const QString &name) const
    {
        for (TaskList *list : context().fetch<TaskList>().valueOr({})) {
            if (list->name() == name)
                return list;
        }
        return nullptr;
    }
    // Compares the task itself and not its title, since two rows may show the same text. The
    // result is null while the row has not been made or is not visible, so callers poll.
    [[nodiscard]] QQuickItem *rowOf(const TaskItem *task) const
    {
        return SceneItems::firstVisible(window->contentItem(), [task](const QQuickItem &item) {
            return item.objectName() == u"taskRow" && item.property("task").value<TaskItem *>() == task;
        });
    }
    // Waits for a shown entry with that text and returns it.
    [[nodiscard]] QQuickItem *entryShowing(const QString &text, QQuickItem *inside = nullptr) const
    {
        // An entry counts as shown only once it has a width, because a click at its centre needs a
        // finished layout. If the wait runs out the result is null, even when an entry without
        // width was found. The second argument narrows the search to one item, for texts that
        // occur more than once in the window.
        QQuickItem *entry = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            entry = SceneItems::visibleButtonShowing(inside ? inside : window->contentItem(), text);
            return entry && entry->width() > 0;
        });
        return shown ? entry : nullptr;
    }
    // Clicks through the entries of an open menu: sub-menus first, then the entry.
    void choose(const QStringList &path) const
    {
        // Each text is looked up only after the click before it, since the entries of a sub-menu
        // show up once their parent is chosen. A failed assertion leaves this helper only; the
        // calling test runs on to its own checks.
        for (const QString &text : path) {
            QQuickItem *entry = entryShowing(text);
            ASSERT_NE(entry, nullptr) << text.toStdString();
            ASSERT_TRUE(entry->isEnabled()) << text.toStdString();
            SceneItems::click(window, entry);
        }
    }
    // Right-clicks the task's row and chooses the entry of its menu.
    void chooseFromRowMenu(const TaskItem *task, const QStringList &path) const
    {
        QQuickItem *row = nullptr;
        // The wait fills in the row as a side effect, so that the click below uses the very item
        // that ended the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (row = rowOf(task)) != nullptr; })) << task->title().toStdString();
        QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(row));
        WindowFixture::settle();
        choose(path);
    }
    // For buttons known by object name, whatever text they show.
    void clickNamed(const QString &name) const
    {
        QQuickItem *item = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (item = SceneItems::visibleNamed(window->contentItem(), name)); }))
            << name.toStdString();
        SceneItems::click(window, item);
    }
    // Presses the button with that text at the foot of a dialog the header built.
    void confirm(const QString &dialogName, const QString &button) const
    {
        QObject *dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // A Qt Quick popup is a QObject and not an item in the window's tree, so it is looked
            // up among the window's child objects. Its "opened" turns true only when the opening
            // transition has finished.
            dialog = window->findChild<QObject *>(dialogName);
            return dialog && dialog->property("opened").toBool();
        })) << dialogName.toStdString();
        auto *footer = dialog->property("footer").value<QQuickItem *>();
        ASSERT_NE(footer, nullptr);
        // Searching the footer alone keeps a menu entry with the same text, such as "Delete
        // Filter", from being clicked instead.
        QQuickItem *entry = entryShowing(button, footer);
        ASSERT_NE(entry, nullptr) << button.toStdString();
        SceneItems::click(window, entry);
    }
    [[nodiscard]] bool isOpen(const QString &sheetName) const
    {
        // Waits for the sheet to open, so a false result comes only after the whole waiting time.
        return QTest::qWaitFor([&] {
            const QObject *sheet = window->findChild<QObject *>(sheetName);
            return sheet && sheet->property("opened").toBool();
        });
    }
    // Reduces the due moment to its calendar day, as the menu's choices are days. A task without a
    // date gives a null date.
    [[nodiscard]] static QDate dueDay(const TaskItem *task)
    {
        return task->dueDate() ? Calendar::current().dateOf(*task->dueDate()) : QDate();
    }

    WindowFixture fixture;
    QQuickWindow *window = nullptr;
    std::optional<QUuid> lastFocusRequest;
};

// Every case gets a task of its own, which "given" brings into the state the entry needs. "done"
// must be false before the click and true after it, so an entry that does nothing cannot pass.
TEST_F(TaskListMenusViewTest, EveryEntryOfTheRowMenuActsOnItsTask)
{
    ASSERT_NE(window, nullptr);
    TaskList *inbox = listNamed(u"Inbox"_s);
    TaskList *work = listNamed(u"Work"_s);
    ASSERT_NE(inbox, nullptr);
    ASSERT_NE(work, nullptr);
    // An unknown day becomes a null date. An undated task has a null date as well, so the check
    // before the click would then fail instead of letting the case pass.
    const auto day = [](TaskRowCommands::Day d) { return TaskRowCommands::dayOf(d).value_or(QDate()); };
    struct Case {
        QStringList path;
        std::function<void(TaskItem &)> given;
        std::function<bool(const TaskItem &)> done;
    };
    const auto nothing = [](TaskItem &) {};
    const Case cases[] = {
        { { u"Complete"_s }, nothing, [](const TaskItem &t) { return t.isCompleted() && !t.wontDo(); } },
        { { u"Mark Incomplete"_s },
          [this](TaskItem &t) {
              // A completed task is looked for in the Completed view, so the view has to change
              // before its row can be right-clicked.
              t.setIsCompleted(true);
              fixture.appState.setSidebarSelection(SidebarItem::completed());
          },
          [](const TaskItem &t) { return !t.isCompleted(); } },
        { { u"Won't Do"_s }, nothing, [](const TaskItem &t) { return t.isCompleted() && t.wontDo(); } },
        { { u"Pin"_s }, nothing, [](const TaskItem &t) { return t.isPinned(); } },
        { { u"Unpin"_s }, [](TaskItem &t) { t.setIsPinned(true); }, [](const TaskItem &t) { return !t.isPinned(); } },
        { { u"Start Focus Session"_s }, nothing, [this](const TaskItem &t) { return lastFocusRequest == t.id(); } },
        { { u"Priority"_s, u"High"_s }, nothing, [](const TaskItem &t) { return t.priority() == 3; } },
        { { u"Priority"_s, u"Medium"_s }, nothing, [](const TaskItem &t) { return t.priority() == 2; } },
        { { u"Priority"_s, u"Low"_s }, nothing, [](const TaskItem &t) { return t.priority() == 1; } },
        { { u"Priority"_s, u"None"_s },
          [](TaskItem &t) { t.setPriority(2); },
          [](const TaskItem &t) { return t.priority() == 0; } },
        { { u"Date"_s, u"Today"_s },
          nothing,
          [&](const TaskItem &t) { return dueDay(&t) == day(TaskRowCommands::Day::Today); } },
        { { u"Date"_s, u"Tomorrow"_s },
          nothing,
          [&](const TaskItem &t) { return dueDay(&t) == day(TaskRowCommands::Day::Tomorrow); } },
        { { u"Date"_s, u"This Week"_s },
          nothing,
          [&](const TaskItem &t) { return dueDay(&t) == day(TaskRowCommands::Day::ThisWeek); } },
        { { u"Date"_s, u"This Weekend"_s },
          nothing,
          [&](const TaskItem &t) { return dueDay(&t) == day(TaskRowCommands::Day::ThisWeekend); } },
        { { u"Date"_s, u"Clear Date"_s },
          [](TaskItem &t) { t.setDueDate(QDateTime::currentDateTimeUtc()); },
          [](const TaskItem &t) { return !t.dueDate(); } },
        { { u"Move To"_s, u"Work"_s }, nothing, [work](const TaskItem &t) { return t.list() == work; } },
        { { u"Move To"_s, u"Inbox"_s },
          [work](TaskItem &t) { t.setList(work); },
          [inbox](const TaskItem &t) { return t.list() == inbox; } },
        { { u"Duplicate"_s }, nothing, [this](const TaskItem &t) { return tasksTitled(t.title()).size() == 2; } },
        { { u"Delete"_s }, nothing, [](const TaskItem &t) { return t.isInTrash(); } },
    };
    int made = 0;
    for (const Case &c : cases) {
        // A title of its own for each case: "Duplicate" is checked by finding exactly two tasks
        // with it, which works only if there was one before.
        const QString title = u"Case "_s + QString::number(++made);
        SCOPED_TRACE(c.path.join(u" > "_s).toStdString());
        // Each task gets a lower order than the one before, -1001 and then -1002, so by sort order
        // it comes ahead of those left over from earlier cases.
        TaskItem *task = TaskBuilder(context()).titled(title).in(inbox).sortOrder(-1000 - made).build();
        c.given(*task);
        WindowFixture::settle();
        // The guard against a case that is already fulfilled before its entry is chosen.
        ASSERT_FALSE(c.done(*task));

        chooseFromRowMenu(task, c.path);

        EXPECT_TRUE(QTest::qWaitFor([&] { return c.done(*task); }));
        // Back to all tasks for the next case; "Mark Incomplete", for one, leaves the Completed
        // view showing.
        fixture.appState.setSection(AppSection::Tasks);
        fixture.appState.setSidebarSelection(SidebarItem::all());
        WindowFixture::settle();
    }
}

TEST_F(TaskListMenusViewTest, TheRowMenuDisablesOnlyTheCurrentPriorityAndList)
{
    ASSERT_NE(window, nullptr);
    // Priority 2 and the list Work make "Medium" and "Work" the entries expected to be disabled.
    TaskItem *task =
        TaskBuilder(context()).titled(u"Plan the trip"_s).in(listNamed(u"Work"_s)).priority(2).sortOrder(-1000).build();
    WindowFixture::settle();
    struct Case {
        QString menu;
        QStringList entries;
        QString current;
    };
    const Case cases[] = {
        { u"Priority"_s, { u"High"_s, u"Medium"_s, u"Low"_s, u"None"_s }, u"Medium"_s },
        { u"Move To"_s, { u"Inbox"_s, u"Work"_s }, u"Work"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu.toStdString());
        // The path ends at the sub-menu, which stays open so that its entries can be inspected
        // without choosing one.
        chooseFromRowMenu(task, { c.menu });
        for (const QString &text : c.entries) {
            QQuickItem *entry = entryShowing(text);
            ASSERT_NE(entry, nullptr) << text.toStdString();
            // Checks both directions: the current entry must be disabled and each of the others
            // enabled.
            EXPECT_EQ(entry->isEnabled(), text != c.current) << text.toStdString();
        }
        // One Escape for the sub-menu and one for the row menu, so that the next right-click meets
        // the row and not an open menu.
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
    }
}

TEST_F(TaskListMenusViewTest, TheTrashRowMenuRestoresAndDeletesForever)
{
    ASSERT_NE(window, nullptr);
    // Both tasks go to the trash before the view changes, so each has a row there to right-click.
    TaskItem *restored = TaskBuilder(context()).titled(u"Old draft"_s).build();
    TaskItem *deleted = TaskBuilder(context()).titled(u"Older draft"_s).build();
    restored->setIsInTrash(true);
    deleted->setIsInTrash(true);
    fixture.appState.setSidebarSelection(SidebarItem::trash());
    WindowFixture::settle();

    chooseFromRowMenu(restored, { u"Restore"_s });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !restored->isInTrash(); }));
    chooseFromRowMenu(deleted, { u"Delete Forever"_s });
    // Looked up by title and not through the pointer, because deleting forever removes the object
    // itself from the store.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tasksTitled(u"Older draft"_s).isEmpty(); }));
}

TEST_F(TaskListMenusViewTest, EmptyTrashAsksAndItsEmptyTrashButtonEmptiesIt)
{
    ASSERT_NE(window, nullptr);
    TaskItem *trashed = TaskBuilder(context()).titled(u"Old draft"_s).build();
    trashed->setIsInTrash(true);
    fixture.appState.setSidebarSelection(SidebarItem::trash());
    WindowFixture::settle();

    // The header's button is found by object name and the dialog's button by its text within the
    // footer, so the two cannot be confused.
    clickNamed(u"emptyTrashButton"_s);
    confirm(u"emptyTrashDialog"_s, u"Empty Trash"_s);

    EXPECT_TRUE(QTest::qWaitFor([&] { return tasksTitled(u"Old draft"_s).isEmpty(); }));
}

TEST_F(TaskListMenusViewTest, TheSavedFilterMenuEditsAndAfterAskingDeletesTheFilter)
{
    ASSERT_NE(window, nullptr);
    // The view is addressed by the filter's id, so the filter must be in the store before it can
    // be selected.
    auto *filter = context().insert(new SavedFilter(u"Urgent"_s));
    fixture.appState.setSidebarSelection(SidebarItem::filter(filter->id()));
    WindowFixture::settle();

    clickNamed(u"filterButton"_s);
    choose({ u"Edit Filter…"_s });
    EXPECT_TRUE(isOpen(u"filterEditorSheet"_s));
    // Closes the editor, which would otherwise lie in the way of the second click on the filter
    // button.
    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();

    clickNamed(u"filterButton"_s);
    choose({ u"Delete Filter"_s });
    confirm(u"deleteFilterDialog"_s, u"Delete Filter"_s);

    // The test inserted the only saved filter, so an empty fetch means that this one is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return context().fetch<SavedFilter>().valueOr({}).isEmpty(); }));
}

TEST_F(TaskListMenusViewTest, EveryEntryOfTheTemplatesMenuOpensItsSheetOrMakesTheTask)
{
    ASSERT_NE(window, nullptr);
    // Gives the "New from Template" sub-menu the entry that is chosen at the end.
    context().insert(new TaskTemplate(u"Weekly review"_s));
    // This task is not made here but expected in the fixture's store. value(0) gives null for an
    // empty list, which the next line reports instead of crashing.
    TaskItem *selected = tasksTitled(u"Buy bread"_s).value(0);
    ASSERT_NE(selected, nullptr);
    fixture.appState.setSelectedTaskID(selected->id());
    WindowFixture::settle();
    struct Case {
        QStringList path;
        QString sheet;
    };
    const Case sheets[] = {
        { { u"Save as Template…"_s }, u"templateSavePrompt"_s },
        { { u"Add from Text…"_s }, u"captureTextSheet"_s },
        { { u"Manage Templates…"_s }, u"templateManageSheet"_s },
    };
    for (const Case &c : sheets) {
        SCOPED_TRACE(c.sheet.toStdString());
        clickNamed(u"templatesButton"_s);
        choose(c.path);
        EXPECT_TRUE(isOpen(c.sheet));
        // Each sheet is closed again before the templates button is clicked for the next case.
        QTest::keyClick(window, Qt::Key_Escape);
        WindowFixture::settle();
    }

    // Counted only now, after the sheets, so that the difference of one comes from the template
    // alone.
    const qsizetype before = context().fetch<TaskItem>().valueOr({}).size();
    clickNamed(u"templatesButton"_s);
    choose({ u"New from Template"_s, u"Weekly review"_s });
    EXPECT_TRUE(QTest::qWaitFor([&] { return context().fetch<TaskItem>().valueOr({}).size() == before + 1; }));
}

TEST_F(TaskListMenusViewTest, EveryEntryOfTheGroupAndSortMenuStoresItsMode)
{
    ASSERT_NE(window, nullptr);
    const QStringList submenus { u"Group by"_s, u"Sort by"_s };
    // Runs parallel to the sub-menus above: the same index picks the menu to open and the property
    // it writes.
    const char *modes[] { "groupMode", "sortMode" };
    for (int kind = 0; kind < 2; ++kind) {
        QQuickItem *header = SceneItems::visibleNamed(window->contentItem(), u"taskListHeader"_s);
        ASSERT_NE(header, nullptr);
        // The controller is reached as a plain QObject through the header, and its names and modes
        // are read as properties by name.
        auto *list = header->property("controller").value<QObject *>();
        ASSERT_NE(list, nullptr);
        // The order of the names matters, because a name's position is the mode value expected
        // below.
        const QStringList names = list->property(kind == 0 ? "groupModeNames" : "sortModeNames").toStringList();
        ASSERT_FALSE(names.isEmpty());
        // From the last to the first, so that each choice changes the stored mode.
        for (int index = int(names.size()) - 1; index >= 0; --index) {
            SCOPED_TRACE(names.at(index).toStdString());
            clickNamed(u"sortButton"_s);
            choose({ submenus.at(kind), names.at(index) });
            // With three names the expected values would be 2, 1 and 0 in turn.
            EXPECT_EQ(list->property(modes[kind]).toInt(), index);
        }
    }
}
} // namespace
