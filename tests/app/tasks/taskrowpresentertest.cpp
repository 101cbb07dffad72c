/*
 * Checks how a stored task becomes the face of its row or card: labels, help texts, marks and the
 * flags that decide whether a line or footer is shown. TaskRowPresenterTest asks the presenter for
 * a face directly, so an edit shows at once and no settle() is needed. TaskRowFaceRefreshTest
 * reads faces through the list's model instead, where an edit has to pass through settle() and be
 * announced before a view would redraw.
 */
#include "app/tasks/taskrowpresenter.h"

#include "app/tasks/tasklistcontroller.h"
#include "core/models/recurrencerule.h"
#include "core/models/sidebaritem.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskactions.h"
#include "core/support/datehelpers.h"
#include "platform/textbounds.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskRowPresenterTest : public TaskViewsFixture {
protected:
    // The metadata line as it reads, element by element.
    [[nodiscard]] QStringList metadataOf(const TaskItem &task) const
    {
        // An element is added when its text is not empty, which is how a face says that it does
        // not apply. Labels and their help are joined by a bar, so one string comparison covers
        // both. The order here is fixed by this helper, except for the tags, which keep the order
        // of the face.
        const TaskRowFace face = m_presenter.face(task);
        QStringList line;
        if (!face.startLabel.isEmpty())
            line.append(face.startLabel + u" | "_s + face.startHelp);
        if (!face.dueLabel.isEmpty())
            line.append(u"due "_s + face.dueLabel);
        if (!face.repeatHelp.isEmpty())
            line.append(u"repeat"_s);
        if (!face.blockedHelp.isEmpty())
            line.append(face.blockedHelp);
        if (!face.progressText.isEmpty())
            line.append(face.progressText + u" | "_s + face.progressHelp);
        if (face.hasNotes)
            line.append(u"notes"_s);
        for (const QVariant &chip : face.tags)
            line.append(chip.value<TaskTagChip>().text);
        return line;
    }
    // Inserts a new tag on each call, even for a name that is already there; the tests on equal
    // names need that.
    [[nodiscard]] Tag *tag(const QString &name) const { return context().insert(new Tag(name)); }
    [[nodiscard]] TaskList *list(const QString &name) const
    {
        return context().insert(new TaskList(name, u"4772FA"_s, u"house"_s));
    }
    // Expected labels come from the same helper for dates, so the tests check which day is shown
    // and not how it is worded.
    [[nodiscard]] QString dayLabel(int days) const { return DateHelpers::taskDueLabel(day(days), false); }

    // Holds on to the app state and reads the sidebar selection when a face is asked for, so a
    // test can change the selection between two calls.
    TaskRowPresenter m_presenter { context(), m_appState };
};

// A row is given no more of a title than a row can show, however long the stored one is.
TEST_F(TaskRowPresenterTest, ARowIsGivenOnlyAsMuchOfATitleAsItShows)
{
    // A title of about a million characters. The cases also hold one of exactly the shown length,
    // which must pass uncut, and an empty one, which gets the fallback.
    const QString huge = QString(1024 * 1024, u'x');
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        { u"Pay rent"_s, u"Pay rent"_s },
        { huge.left(TextBounds::shownLength), huge.left(TextBounds::shownLength) },
        { huge, huge.left(TextBounds::shownLength) },
        { QString(), u"Untitled"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.size());
        EXPECT_EQ(m_presenter.face(*task(c.stored).build()).title, c.shown);
    }
}

TEST_F(TaskRowPresenterTest, CheckboxShowsTheTasksStateAndSaysWhatAPressDoes)
{
    // A blocker counts while it exists, is open and is outside the trash, and it no longer matters
    // once the task itself is completed. The two help texts differ where the row says more than
    // the card: a blocked task's card still reads "Complete", and the card leaves out "Won't do".
    const struct {
        const char *name;
        std::function<void(TaskItem &, TaskItem &)> setUp; // the task and an open blocker
        bool blocked;
        QString help;
        QString cardHelp;
    } cases[] = {
        { "open", [](TaskItem &, TaskItem &) {}, false, u"Complete"_s, u"Complete"_s },
        { "open and blocked", [](TaskItem &task, TaskItem &blocker) { task.setDependencyIDs({ blocker.id() }); }, true,
          u"Blocked by other tasks"_s, u"Complete"_s },
        { "completed", [](TaskItem &task, TaskItem &) { task.setIsCompleted(true); }, false, u"Mark incomplete"_s,
          u"Mark incomplete"_s },
        { "won't do",
          [](TaskItem &task, TaskItem &) {
              task.setIsCompleted(true);
              task.setWontDo(true);
          },
          false, u"Won't do. Mark incomplete"_s, u"Mark incomplete"_s },
        { "completed while its blocker is open",
          [](TaskItem &task, TaskItem &blocker) {
              task.setDependencyIDs({ blocker.id() });
              task.setIsCompleted(true);
          },
          false, u"Mark incomplete"_s, u"Mark incomplete"_s },
        { "blocker in the trash",
          [](TaskItem &task, TaskItem &blocker) {
              task.setDependencyIDs({ blocker.id() });
              blocker.setIsInTrash(true);
          },
          false, u"Complete"_s, u"Complete"_s },
        { "blocker marked won't do",
          [](TaskItem &task, TaskItem &blocker) {
              task.setDependencyIDs({ blocker.id() });
              blocker.setIsCompleted(true);
              blocker.setWontDo(true);
          },
          false, u"Complete"_s, u"Complete"_s },
        { "blocker that does not exist",
          [](TaskItem &task, TaskItem &) { task.setDependencyIDs({ QUuid::createUuid() }); }, false, u"Complete"_s,
          u"Complete"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The local variable hides the fixture's task(), hence the this-> here and in the tests
        // below.
        TaskItem *task = this->task(u"task"_s).build();
        TaskItem *blocker = this->task(u"blocker"_s).build();
        // The blocker is built for each case, but it stays unrelated to the task unless setUp
        // links the two.
        c.setUp(*task, *blocker);

        const TaskRowFace face = m_presenter.face(*task);
        EXPECT_EQ(face.isBlocked, c.blocked);
        // A reader hears it with the row.
        if (c.blocked)
            EXPECT_EQ(face.spokenDescription, u"Blocked by 1 task"_s);
        else
            EXPECT_FALSE(face.spokenDescription.contains(u"Blocked"_s)) << face.spokenDescription.toStdString();
        EXPECT_EQ(face.checkboxHelp, c.help);
        EXPECT_EQ(face.cardCheckboxHelp, c.cardHelp);
    }
}

TEST_F(TaskRowPresenterTest, MetadataLineShowsEachElementOnlyWhenItAppliesAndInItsOrder)
{
    // hasMetadata is listed apart from the line because the two can differ: when every blocker is
    // done the line is empty, yet hasMetadata is true. A start date is shown while it lies ahead
    // and the task is open, so one that falls today, or on a completed task, leaves nothing.
    const struct {
        const char *name;
        std::function<void(TaskItem &)> setUp;
        QStringList line;
        bool hasMetadata;
    } cases[] = {
        { "nothing", [](TaskItem &) {}, {}, false },
        { "due today", [this](TaskItem &task) { task.setDueDate(day(0)); }, { u"due "_s + dayLabel(0) }, true },
        { "start on a later day",
          [this](TaskItem &task) { task.setStartDate(day(3)); },
          { u"Starts "_s + dayLabel(3) + u" | Scheduled to start "_s + dayLabel(3) },
          true },
        { "started today", [this](TaskItem &task) { task.setStartDate(day(0)); }, {}, false },
        { "completed before its start",
          [this](TaskItem &task) {
              task.setStartDate(day(3));
              task.setIsCompleted(true);
          },
          {},
          false },
        { "repeating",
          [](TaskItem &task) {
              task.setRecurrenceRule(RecurrenceRule { RecurrenceRule::Frequency::Daily, 1, {}, std::nullopt });
          },
          { u"repeat"_s },
          true },
        { "notes", [](TaskItem &task) { task.setNotes(u"milk"_s); }, { u"notes"_s }, true },
        { "blockers all done",
          [this](TaskItem &task) {
              TaskItem *done = this->task(u"done"_s).completed().build();
              task.setDependencyIDs({ done->id() });
          },
          {},
          true },
        { "everything at once, in order",
          [this](TaskItem &task) {
              TaskItem *first = this->task(u"first"_s).build();
              TaskItem *second = this->task(u"second"_s).build();
              TaskItem *done = this->task(u"done"_s).completed().build();
              // The finished blocker stands between the two open ones, so the expected "Blocked by
              // 2" shows that it is skipped wherever it is in the list.
              task.setDependencyIDs({ first->id(), done->id(), second->id() });
              task.setNotes(u"see list"_s);
              task.setDueDate(day(2));
              task.setStartDate(day(1));
              task.setRecurrenceRule(RecurrenceRule { RecurrenceRule::Frequency::Weekly, 1, {}, std::nullopt });
              this->task(u"sub one"_s).subtaskOf(&task).completed().build();
              this->task(u"sub two"_s).subtaskOf(&task).build();
              task.addTag(tag(u"home"_s));
          },
          { u"Starts "_s + dayLabel(1) + u" | Scheduled to start "_s + dayLabel(1), u"due "_s + dayLabel(2),
            u"repeat"_s, u"Blocked by 2 task(s)"_s, u"1/2 | 1 of 2 subtasks done"_s, u"notes"_s, u"#home"_s },
          true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A duration and a reminder are set in every case but appear in none of the expected
        // lines. The "nothing" case thus also shows that neither of them counts as metadata.
        TaskItem *task = this->task(u"task"_s).duration(90).reminders({ 0 }).build();
        c.setUp(*task);

        EXPECT_EQ(metadataOf(*task), c.line);
        EXPECT_EQ(m_presenter.face(*task).hasMetadata, c.hasMetadata);
    }
}

TEST_F(TaskRowPresenterTest, DueLabelIsRedWhenOverdueAccentedTodayAndPlainOnceDone)
{
    // Completion wins over the date: the same day that is overdue or today on an open task sets
    // neither flag once the task is done.
    const struct {
        const char *name;
        int days;
        bool completed;
        bool overdue;
        bool today;
    } cases[] = {
        { "yesterday", -1, false, true, false }, { "yesterday, done", -1, true, false, false },
        { "today", 0, false, false, true },      { "today, done", 0, true, false, false },
        { "tomorrow", 1, false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Kept as a named builder so that completed() can be applied on a condition before the
        // task is built.
        TaskBuilder builder = task(u"task"_s);
        builder.due(day(c.days));
        if (c.completed)
            builder.completed();
        const TaskRowFace face = m_presenter.face(*builder.build());
        EXPECT_EQ(face.dueOverdue, c.overdue);
        EXPECT_EQ(face.dueToday, c.today);
    }
}

TEST_F(TaskRowPresenterTest, TagChipsGoByNameIgnoringCaseAndKeepTheTasksOrderForEqualNames)
{
    TaskItem *task = this->task(u"task"_s)
                         .tagged(tag(u"beta"_s))
                         .tagged(tag(u"alpha"_s))
                         .tagged(tag(u"Gamma"_s))
                         .tagged(tag(u"Alpha"_s))
                         .build();

    // Ignoring case, the order is alpha, Alpha, beta, Gamma; a comparison by character code would
    // put both capitals first. The two equal names stay as they were added, with "alpha" before
    // "Alpha", so the sort has to be stable.
    EXPECT_EQ(metadataOf(*task), (QStringList { u"#alpha"_s, u"#Alpha"_s, u"#beta"_s, u"#Gamma"_s }));
    EXPECT_TRUE(m_presenter.face(*task).hasMetadata);
    EXPECT_TRUE(m_presenter.face(*task).hasFooter);
}

TEST_F(TaskRowPresenterTest, ListLabelShowsOutsideTheListsOwnViewsAndTheTrashShowsNoMarks)
{
    TaskList *home = list(u"Home"_s);
    TaskItem *task = this->task(u"task"_s).in(home).shared().build();
    // The list name is left out where the view already implies it, in the list's own view and in
    // the inbox, and in the trash. The shared mark goes away in the trash alone.
    const struct {
        SidebarItem selection;
        QString listName;
        QString sharedHelp;
    } cases[] = {
        { SidebarItem::all(), u"Home"_s, u"Shared"_s },
        { SidebarItem::today(), u"Home"_s, u"Shared"_s },
        { SidebarItem::next7Days(), u"Home"_s, u"Shared"_s },
        { SidebarItem::completed(), u"Home"_s, u"Shared"_s },
        { SidebarItem::tag(QUuid::createUuid()), u"Home"_s, u"Shared"_s },
        { SidebarItem::list(home->id()), {}, u"Shared"_s },
        { SidebarItem::inbox(), {}, u"Shared"_s },
        { SidebarItem::trash(), {}, {} },
    };
    for (const auto &c : cases) {
        // The task stays the same through the loop; the selection is what changes its face.
        SCOPED_TRACE(c.selection.id().toStdString());
        m_appState.setSidebarSelection(c.selection);

        const TaskRowFace face = m_presenter.face(*task);
        EXPECT_EQ(face.listName, c.listName);
        // The icon belongs to the name: without a name it must be empty too, or a row would show
        // an icon with no label.
        EXPECT_EQ(face.listIcon, c.listName.isEmpty() ? QString() : u"house"_s);
        EXPECT_EQ(face.sharedHelp, c.sharedHelp);
    }
}

TEST_F(TaskRowPresenterTest, SharingAndAssigneeMarksNameWhoAndWhy)
{
    TaskList *shared = list(u"Team"_s);
    shared->setIsShared(true);
    auto *ada = context().insert(new UserAccount(u"ada@example.org"_s, u"Ada Lovelace"_s, u"FF8800"_s));
    // The shared list's own view is selected, which hides the list name but must not hide the mark
    // for sharing.
    m_appState.setSidebarSelection(SidebarItem::list(shared->id()));

    const TaskRowFace inSharedList = m_presenter.face(*task(u"a"_s).in(shared).assignedTo(ada->id()).build());
    const TaskRowFace unknown = m_presenter.face(*task(u"b"_s).assignedTo(QUuid::createUuid()).build());
    const TaskRowFace nobody = m_presenter.face(*task(u"c"_s).build());

    // This task is not shared itself, so the text gives the list as the reason; a task shared on
    // its own reads "Shared" in the test above.
    EXPECT_EQ(inSharedList.sharedHelp, u"In a shared list"_s);
    EXPECT_TRUE(inSharedList.hasAssignee);
    EXPECT_EQ(inSharedList.assigneeInitials, u"AL"_s);
    // The account stores its colour as bare hex digits, and the presenter has to supply the
    // leading # for QColor to read it.
    EXPECT_EQ(inSharedList.assigneeColor, QColor(u"#FF8800"_s));
    EXPECT_EQ(inSharedList.assigneeHelp, u"Taken by Ada Lovelace"_s);
    // An assignee id without an account still counts as taken: the row shows a question mark and
    // an invalid colour, which differs from a task that nobody has.
    EXPECT_TRUE(unknown.hasAssignee);
    EXPECT_EQ(unknown.assigneeInitials, u"?"_s);
    EXPECT_FALSE(unknown.assigneeColor.isValid());
    EXPECT_EQ(unknown.assigneeHelp, u"Taken by someone unknown"_s);
    EXPECT_FALSE(nobody.hasAssignee);
    EXPECT_EQ(nobody.sharedHelp, QString());
}

TEST_F(TaskRowPresenterTest, TitleFallsBackToUntitledAndTheCardFooterNeedsADateAPriorityOrATag)
{
    const TaskRowFace empty = m_presenter.face(*task(QString()).build());
    const TaskRowFace flagged = m_presenter.face(*task(u"flagged"_s).priority(2).build());
    const TaskRowFace dated = m_presenter.face(*task(u"dated"_s).due(day(4)).build());
    const TaskRowFace noted = m_presenter.face(*task(u"noted"_s).notes(u"n"_s).build());

    EXPECT_EQ(empty.title, u"Untitled"_s);
    EXPECT_FALSE(empty.hasFooter);
    EXPECT_TRUE(flagged.showsFlag);
    EXPECT_TRUE(flagged.hasFooter);
    EXPECT_FALSE(dated.showsFlag);
    EXPECT_TRUE(dated.hasFooter);
    // Notes count for the metadata line but not for the card's footer, so a task with notes alone
    // has no footer.
    EXPECT_FALSE(noted.hasFooter);
}

// The rows' faces follow the store: a row is redrawn when its blocker is done.
class TaskRowFaceRefreshTest : public TaskViewsFixture {
protected:
    // m_list already exists at this point, so the selection reaches it as a change and not as its
    // starting state.
    TaskRowFaceRefreshTest() { m_appState.setSidebarSelection(SidebarItem::all()); }

    // Goes through the model's FaceRole as a view does, so a face that the model failed to renew
    // would show up here as the old one.
    [[nodiscard]] TaskRowFace faceOf(const TaskItem *task)
    {
        const QModelIndex index = m_list.model()->index(m_list.model()->rowOf(task));
        return index.data(TaskListModel::FaceRole).value<TaskRowFace>();
    }

    TaskListController m_list { context(), m_taskIndex, m_appState, m_settings, m_theme };
};

TEST_F(TaskRowFaceRefreshTest, CompletingABlockerRedrawsTheRowItHeld)
{
    TaskItem *blocker = task(u"blocker"_s).build();
    TaskItem *held = task(u"held"_s).build();
    held->setDependencyIDs({ blocker->id() });
    settle();
    // Asserted first, since the final check on isBlocked would otherwise pass for a row that was
    // not blocked to begin with.
    ASSERT_TRUE(faceOf(held).isBlocked);
    QSignalSpy changed(m_list.model(), &QAbstractItemModel::dataChanged);

    blocker->setIsCompleted(true);
    settle();

    // Looked up after the edit, because completing the blocker can take its row out of the list
    // and shift this one.
    const int heldRow = m_list.model()->rowOf(held);
    // dataChanged carries its first and last index, so the row counts as redrawn when it lies
    // anywhere within one of the announced spans.
    EXPECT_TRUE(std::any_of(changed.cbegin(), changed.cend(), [heldRow](const QList<QVariant> &args) {
        return args[0].toModelIndex().row() <= heldRow && args[1].toModelIndex().row() >= heldRow;
    }));
    EXPECT_FALSE(faceOf(held).isBlocked);
}

TEST_F(TaskRowFaceRefreshTest, RenamingAListRedrawsItsRows)
{
    auto *home = context().insert(new TaskList(u"Home"_s));
    TaskItem *task = this->task(u"task"_s).in(home).build();
    settle();
    ASSERT_EQ(faceOf(task).listName, u"Home"_s);
    QSignalSpy changed(m_list.model(), &QAbstractItemModel::dataChanged);

    // Nothing on the task itself changes here; the face takes the name from the list, so the model
    // has to link a change of the list to the rows that show it.
    home->setName(u"House"_s);
    settle();

    // The new name alone would not be enough: without the signal a view would go on painting the
    // old one.
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(faceOf(task).listName, u"House"_s);
}
} // namespace
