#include "app/tasks/taskcheckboxtexts.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TaskCheckboxTextsTest, TheCheckboxSaysWhatAClickDoes)
{
    struct Case {
        const char *state;
        bool completed;
        bool wontDo;
        bool blocked;
        QString help;
        QString accessibleName;
    };
    const Case cases[] = {
        { "open", false, false, false, u"Complete"_s, u"Complete task"_s },
        { "blocked", false, false, true, u"Blocked by other tasks"_s, u"Blocked task checkbox"_s },
        { "done", true, false, false, u"Mark incomplete"_s, u"Mark incomplete"_s },
        { "done while blocked", true, false, true, u"Mark incomplete"_s, u"Mark incomplete"_s },
        { "won't do", true, true, false, u"Won't do. Mark incomplete"_s, u"Mark incomplete"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(TaskCheckboxTexts::help(c.completed, c.wontDo, c.blocked), c.help);
        EXPECT_EQ(TaskCheckboxTexts::accessibleName(c.completed, c.blocked), c.accessibleName);
    }
}
