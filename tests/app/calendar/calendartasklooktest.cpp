/*
 * Checks the texts, colours and marks that a calendar look derives from a task, and that they
 * follow later changes. Each look is built on the theme and the calendar records, then given its
 * task through setTask(). Two tests go on to change the task or insert its assignee's account and
 * read the same look again, without setting the task a second time.
 */
#include "app/calendar/calendartasklook.h"

#include "app/calendar/calendarrecords.h"
#include "app/tasks/taskdrag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {
class CalendarTaskLookTest : public ServicesFixture {
protected:
    // The body runs after the members below are built, so the records already exist when the
    // section becomes Calendar.
    CalendarTaskLookTest() { m_appState.setSection(AppSection::Calendar); }

    // Members are built in this order and destroyed in reverse; the records take the app state, so
    // they have to stay below it.
    ThemeManager m_theme { m_defaults };
    AppState m_appState { m_settings };
    CalendarRecords m_records { context(), m_appState };
};

TEST_F(CalendarTaskLookTest, ShowsTheTitleColourAndSharingOfItsTask)
{
    auto *sharedList = context().insert(new TaskList(u"Family"_s, u"34C759"_s));
    sharedList->setIsShared(true);
    auto *ownList = context().insert(new TaskList(u"Work"_s, u"FF9500"_s));
    struct Case {
        const char *name;
        TaskItem *task;
        QString title;
        QColor color;
        bool sharedMark;
    };
    // A list's colour wins even at priority 3, as Groceries shows; without a list the priority
    // gives the colour, and without either it is #4772FA. The shared mark needs only one source,
    // the list or the task itself. Only an empty title is replaced, so two spaces stay as they
    // are.
    const Case cases[] = {
        { "an untitled task without a list", task(QString()).build(), u"Untitled"_s, QColor(u"#4772FA"_s), false },
        { "a title of spaces stays", task(u"  "_s).build(), u"  "_s, QColor(u"#4772FA"_s), false },
        { "a task in a shared list", task(u"Groceries"_s).in(sharedList).priority(3).build(), u"Groceries"_s,
          QColor(u"#34C759"_s), true },
        { "a shared task in its own list", task(u"Report"_s).in(ownList).shared().build(), u"Report"_s,
          QColor(u"#FF9500"_s), true },
        { "a high priority without a list", task(u"Taxes"_s).priority(3).build(), u"Taxes"_s, m_theme.priorityColor(3),
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CalendarTaskLook look(m_theme, m_records);
        look.setTask(c.task);
        EXPECT_EQ(look.titleText(), c.title);
        // The tool tip is held to the task's own title, not to the shown text, so "Untitled" isn't
        // expected there.
        EXPECT_EQ(look.toolTipText(), c.task->title());
        EXPECT_EQ(look.color(), c.color);
        EXPECT_EQ(look.showsSharedMark(), c.sharedMark);
        EXPECT_EQ(look.dragText(), TaskDrag::textOf(c.task));
    }
}

TEST_F(CalendarTaskLookTest, FollowsTheTaskAndNamesWhoTookIt)
{
    // The new variable hides the fixture's task() within its own initializer, hence this->.
    TaskItem *task = this->task(u"Call Ann"_s).assignedTo(QUuid::createUuid()).build();
    CalendarTaskLook look(m_theme, m_records);
    look.setTask(task);
    EXPECT_EQ(look.completionHelp(), u"Mark complete"_s);
    EXPECT_EQ(look.checkboxName(), u"Complete Call Ann"_s);
    // An assignee no account knows still shows a mark, as a question mark.
    EXPECT_TRUE(look.hasAssignee());
    EXPECT_EQ(look.assigneeInitials(), u"?"_s);
    task->setIsCompleted(true);
    EXPECT_EQ(look.completionHelp(), u"Mark incomplete"_s);
    EXPECT_EQ(look.checkboxName(), u"Mark Call Ann incomplete"_s);
    task->setTitle(QString());
    EXPECT_EQ(look.titleText(), u"Untitled"_s);
}

TEST_F(CalendarTaskLookTest, NamesAnAccountThatArrivesAfterIt)
{
    // The account isn't in the context yet; its id is enough to assign the task.
    auto *ada = new UserAccount(u"ada@example.org"_s, u"Ada Lovelace"_s, u"FF8800"_s);
    TaskItem *task = this->task(u"Review"_s).assignedTo(ada->id()).build();
    CalendarTaskLook look(m_theme, m_records);
    look.setTask(task);
    // Settling before the spy is attached keeps signals still pending from setTask() out of it, so
    // what it records follows the account's arrival.
    settle();
    ASSERT_EQ(look.assigneeInitials(), u"?"_s);
    QSignalSpy changed(&look, &CalendarTaskLook::changed);
    context().insert(ada);
    settle();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(look.assigneeInitials(), u"AL"_s);
    EXPECT_EQ(look.assigneeColor(), QColor(u"#FF8800"_s));
}
} // namespace
