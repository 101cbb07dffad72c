/*
 * Checks the help text and the accessible name of a task's checkbox for each state it can show.
 * Completion decides first: a completed task offers to be marked incomplete whether or not it is
 * blocked.
 */
#include "app/tasks/taskcheckboxtexts.h"

#include "core/models/taskitem.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A task reads the installed clock when it is made.
using TaskCheckboxTextsTest = ServicesFixture;

TEST_F(TaskCheckboxTextsTest, TheCheckboxSaysWhatAClickDoesToWhichTask)
{
    // The state only labels a failure; the three flags are the input and the last two strings the
    // expected texts.
    struct Case {
        const char *state;
        QString title;
        bool completed;
        bool wontDo;
        bool blocked;
        QString help;
        QString accessibleName;
    };
    const Case cases[] = {
        { "open", u"Pay rent"_s, false, false, false, u"Complete"_s, u"Complete Pay rent"_s },
        { "blocked", u"Pay rent"_s, false, false, true, u"Blocked by other tasks"_s,
          u"Complete Pay rent, blocked by other tasks"_s },
        { "done", u"Pay rent"_s, true, false, false, u"Mark incomplete"_s, u"Mark Pay rent incomplete"_s },
        { "done while blocked", u"Pay rent"_s, true, false, true, u"Mark incomplete"_s, u"Mark Pay rent incomplete"_s },
        { "won't do", u"Pay rent"_s, true, true, false, u"Won't do. Mark incomplete"_s, u"Mark Pay rent incomplete"_s },
        { "untitled", QString(), false, false, false, u"Complete"_s, u"Complete Untitled"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        TaskItem task(c.title);
        // The accessible name takes title and completion from the task, but blocking from its
        // argument. The help text gets flags alone, so "Won't do" shows up only there.
        task.setIsCompleted(c.completed);
        EXPECT_EQ(TaskCheckboxTexts::help(c.completed, c.wontDo, c.blocked), c.help);
        EXPECT_EQ(TaskCheckboxTexts::accessibleName(task, c.blocked), c.accessibleName);
    }
}
