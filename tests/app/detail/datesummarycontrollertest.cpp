/*
 * Checks the texts a task's dates are turned into: the date button's label with its overdue flag,
 * and the lines of the footer. A task is built in the wanted state and shown with setTask, and the
 * strings are read back. Words such as "Yesterday" and the overdue flag are relative to the fixed
 * time below.
 */
#include "app/detail/datesummarycontroller.h"

#include "core/models/taskitem.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class DateSummaryControllerTest : public DetailFixture {
protected:
    DateSummaryController m_summary { context() };
};

// The date button says the date and whether it has passed on an open task; the view picks the
// overdue shade from that.
TEST_F(DateSummaryControllerTest, TheDateButtonSummarisesDueAndStartDates)
{
    // The task is made by a function, so it enters the store only when its case runs.
    struct Case {
        const char *name;
        std::function<TaskItem *()> make;
        QString text;
        bool overdue;
    };
    const Case cases[] = {
        { "nothing", [this] { return task(u"a"_s).build(); }, u"Set date"_s, false },
        { "start only",
          [this] {
              TaskItem *t = task(u"b"_s).build();
              t->setStartDate(day(-1));
              return t;
          },
          u"Starts Yesterday"_s, false },
        { "overdue", [this] { return task(u"c"_s).due(day(-1)).build(); }, u"Yesterday"_s, true },
        { "done late", [this] { return task(u"d"_s).due(day(-1)).completed().build(); }, u"Yesterday"_s, false },
        { "timed, a minute ago", [this] { return task(u"e"_s).due(day(0, 9, 59), true).build(); }, u"Today, 9:59 AM"_s,
          true },
        { "untimed today", [this] { return task(u"f"_s).due(day(0)).build(); }, u"Today"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_summary.setTask(c.make());
        EXPECT_EQ(m_summary.summaryText(), c.text);
        // A due time counts to the minute, so 9:59 is overdue at 10:00. A date without a time
        // isn't overdue on its own day, and a completed task isn't overdue even if its day has
        // passed.
        EXPECT_EQ(m_summary.overdue(), c.overdue);
    }
    m_summary.setTask(nullptr);
    EXPECT_FALSE(m_summary.overdue());
}

TEST_F(DateSummaryControllerTest, TheFooterNamesCreationStartAndCompletion)
{
    TaskItem *t = task(u"Plan"_s).completed().build();
    t->setStartDate(day(1));
    m_summary.setTask(t);
    EXPECT_EQ(m_summary.footerLines(),
              (QStringList { u"Created Mar 11, 2026, 10:00 AM"_s, u"Starts Tomorrow"_s,
                             u"Completed Mar 11, 2026, 10:00 AM"_s }));

    // Changed after setTask, so the footer has to be built from the task's present state. The
    // completion time stays the same; only the wording differs.
    t->setWontDo(true);
    ASSERT_FALSE(m_summary.footerLines().isEmpty());
    EXPECT_EQ(m_summary.footerLines().constLast(), u"Marked won't do Mar 11, 2026, 10:00 AM"_s);
}
} // namespace
