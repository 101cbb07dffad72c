/*
 * Tests the review in which a user settles tasks due today or earlier: which tasks take part, what
 * a task's menu offers, and what a choice does to the task. The tests follow that path from
 * candidates() through choices() to decide(), and cover nextWeekday(), planned() and
 * progressLine() on their own. Tasks are built into the fixture's store, and allTasks() hands them
 * to the functions under test. Today comes from the fixture's clock, so a test that needs another
 * day sets m_clock before it calls anything that depends on the date.
 */
#include "core/services/tasks/recoveryreview.h"

#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using RecoveryReview::Decision;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class RecoveryReviewTest : public ServicesFixture {
protected:
    // Leaves out labels and accounts but keeps order and repeats, so a menu with two people to
    // hand over to yields HandOver twice.
    [[nodiscard]] static QList<Decision> decisionsOf(const QList<RecoveryReview::Choice> &choices)
    {
        QList<Decision> decisions;
        for (const auto &choice : choices)
            decisions.append(choice.decision);
        return decisions;
    }
};

// The limit is the end of today, not the present moment: at 10:00 the task due at 18:00 is in, the
// one due at midnight tomorrow is out. The subtask stays out although it is the most overdue of
// all. Being shared or assigned to someone else does not exclude a task. "later today" is built
// first and comes last, so the order is that of the due dates.
TEST_F(RecoveryReviewTest, OpenTopLevelTasksDueBeforeTomorrowTakePartEarliestFirst)
{
    TaskItem *parent = task(u"later today"_s).due(day(0, 18), true).build();
    task(u"overdue subtask"_s).due(day(-3)).subtaskOf(parent).build();
    task(u"overdue"_s).due(day(-2)).build();
    task(u"tomorrow midnight"_s).due(day(1)).build();
    task(u"done"_s).due(day(-1)).completed().build();
    task(u"trashed"_s).due(day(-1)).trashed().build();
    task(u"undated"_s).build();
    task(u"shared"_s).due(day(0)).shared().build();
    task(u"assigned away"_s).due(day(0)).assignedTo(QUuid::createUuid()).build();

    EXPECT_EQ(titlesOf(RecoveryReview::candidates(allTasks())),
              (QStringList { u"overdue"_s, u"shared"_s, u"assigned away"_s, u"later today"_s }));
}

TEST_F(RecoveryReviewTest, TheDayAfterALongDayIsTheNextCalendarDay)
{
    // 25 October 2026 has 25 hours in Berlin: midnight plus 86,400 s is still that day.
    m_clock.set(m_calendar.at(2026, 10, 25, 10));
    // The clocks go back an hour that day, so midnight plus 86,400 s is 23:00. This task is due
    // half an hour after that and would be missed by a limit of fixed length.
    task(u"late on the long day"_s).due(m_calendar.at(2026, 10, 25, 23, 30), true).build();
    TaskItem *next = task(u"Monday"_s).due(m_calendar.at(2026, 10, 26)).build();

    EXPECT_EQ(titlesOf(RecoveryReview::candidates(allTasks())), QStringList { u"late on the long day"_s });

    ASSERT_FALSE(allTasks().isEmpty());
    TaskItem *moving = allTasks().constFirst();
    // Tomorrow moves the date by one calendar day and keeps the clock time, 23:30. The task
    // already due on Monday must not move along.
    RecoveryReview::decide(*moving, { Decision::Tomorrow, {}, {} }, context(), allTasks(),
                           m_settings.notificationPresentation());
    EXPECT_EQ(moving->dueDate(), m_calendar.at(2026, 10, 26, 23, 30));
    EXPECT_EQ(next->dueDate(), m_calendar.at(2026, 10, 26));
}

// Weekdays are numbered with 2 for Monday and 7 for Saturday. The result lies at least one day
// ahead, so asking for today's own weekday gives the date a week on. From Wednesday the 11th,
// Monday is five days on, the 16th.
TEST_F(RecoveryReviewTest, TargetWeekdaysNeverFallOnToday)
{
    const struct {
        QDate today;
        int weekday;
        QDate expected;
    } cases[] = {
        { QDate(2026, 3, 14), 7, QDate(2026, 3, 21) }, // Saturday to the next Saturday
        { QDate(2026, 3, 15), 7, QDate(2026, 3, 21) }, // Sunday: six days on
        { QDate(2026, 3, 16), 2, QDate(2026, 3, 23) }, // Monday to the next Monday
        { QDate(2026, 3, 11), 2, QDate(2026, 3, 16) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // nextWeekday() takes no date, so the day of the case has to be set through the clock.
        m_clock.set(m_calendar.calendar().instant(c.today, QTime(10, 0)));
        EXPECT_EQ(RecoveryReview::nextWeekday(c.weekday), c.expected);
    }
}

// A timed task without a duration counts as 60 minutes, an untimed one without a duration adds
// nothing, and a duration counts even when the task is untimed. The sums are 0, then 60, then 60 +
// 90 = 150 minutes, written as 2h 30m. If the completed task's 90 minutes counted too, the last
// text would say 4h.
TEST_F(RecoveryReviewTest, PlannedLoadCountsOpenTopLevelTasksOfTheDay)
{
    task(u"untimed"_s).due(day(1)).build();
    EXPECT_EQ(RecoveryReview::planned(QDate(2026, 3, 12), allTasks()), u"Free"_s);
    task(u"timed"_s).due(day(1, 9), true).build();
    EXPECT_EQ(RecoveryReview::planned(QDate(2026, 3, 12), allTasks()), u"1h planned"_s);
    task(u"long"_s).due(day(1)).duration(90).build();
    task(u"done"_s).due(day(1)).duration(90).completed().build();
    EXPECT_EQ(RecoveryReview::planned(QDate(2026, 3, 12), allTasks()), u"2h 30m planned"_s);
}

// The three postponements open the menu, Keep and Drop close it, and what depends on the task goes
// between them. A duration of 29 minutes is too short for Shorten, 45 is enough. The task in the
// shared list gets one HandOver for each other account, here two, while the plain task gets none
// from the same accounts.
TEST_F(RecoveryReviewTest, TheMenuOffersShorteningAndHandOverOnlyWhereTheyApply)
{
    auto *together = context().insert(new TaskList(u"Together"_s));
    together->setIsShared(true);
    auto *ann = context().insert(new UserAccount(u"ann@example.org"_s, u"Ann"_s));
    auto *bob = context().insert(new UserAccount(u"bob@example.org"_s, u"Bob"_s));
    const QList<UserAccount *> others { ann, bob };
    const QList<Decision> always { Decision::Tomorrow, Decision::Weekend, Decision::NextWeek };
    const struct {
        const char *name;
        TaskItem *task;
        QList<UserAccount *> others;
        QList<Decision> extra;
    } cases[] = {
        { "plain", task(u"plain"_s).build(), others, {} },
        { "short", task(u"short"_s).duration(29).build(), others, {} },
        { "long", task(u"long"_s).duration(45).build(), others, { Decision::Shorten } },
        { "shared list",
          task(u"in shared"_s).in(together).build(),
          others,
          { Decision::HandOver, Decision::HandOver } },
        { "shared, nobody else", task(u"alone"_s).shared().build(), {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto menu = RecoveryReview::choices(*c.task, allTasks(), c.others);
        const QList<Decision> closing { Decision::Keep, Decision::Drop };
        EXPECT_EQ(decisionsOf(menu), always + c.extra + closing);
    }
    const auto longMenu = RecoveryReview::choices(*cases[2].task, allTasks(), others);
    EXPECT_EQ(longMenu[3].label, u"Shorten to 22 min"_s);
    ASSERT_FALSE(longMenu.isEmpty());
    EXPECT_EQ(longMenu[0].label, u"Tomorrow \u00B7 Free"_s);
}

// Dates count from Wednesday: the weekend is Saturday, day(3), and next week is Monday, day(5),
// both still at 08:00. Shorten halves the duration and drops the fraction, 45 / 2 = 22. Drop
// completes the task and marks it won't do; it does not delete it.
TEST_F(RecoveryReviewTest, DecisionsChangeTheTaskAndSayWhatWasDone)
{
    auto *ann = context().insert(new UserAccount(u"ann@example.org"_s, u"Ann"_s));
    const struct {
        const char *name;
        // The label stays empty in these choices, so the outcome text cannot come from the menu.
        // HandOver also needs the account that receives the task.
        RecoveryReview::Choice choice;
        QString outcome;
        std::function<bool(const TaskItem &)> check;
    } cases[] = {
        { "tomorrow",
          { Decision::Tomorrow, {}, {} },
          u"Moved to tomorrow"_s,
          [this](const TaskItem &t) { return t.dueDate() == day(1, 8); } },
        { "weekend",
          { Decision::Weekend, {}, {} },
          u"Moved to the weekend"_s,
          [this](const TaskItem &t) { return t.dueDate() == day(3, 8); } },
        { "next week",
          { Decision::NextWeek, {}, {} },
          u"Moved to next week"_s,
          [this](const TaskItem &t) { return t.dueDate() == day(5, 8); } },
        { "shorten",
          { Decision::Shorten, {}, {} },
          u"Now 22 min"_s,
          [](const TaskItem &t) { return t.durationMinutes() == 22; } },
        { "hand over",
          { Decision::HandOver, {}, {}, ann },
          u"Handed to Ann"_s,
          [ann](const TaskItem &t) { return t.assigneeID() == ann->id(); } },
        { "keep",
          { Decision::Keep, {}, {} },
          u"Kept for today"_s,
          [this](const TaskItem &t) { return t.dueDate() == day(0, 8) && !t.isCompleted(); } },
        { "drop",
          { Decision::Drop, {}, {} },
          u"Dropped"_s,
          [](const TaskItem &t) { return t.isCompleted() && t.wontDo(); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A decision changes its task, so each case gets a fresh one. The case's name becomes the
        // title, by which the event is found below.
        TaskItem *subject = task(QString::fromUtf8(c.name)).due(day(0, 8), true).duration(45).build();
        EXPECT_EQ(
            RecoveryReview::decide(*subject, c.choice, context(), allTasks(), m_settings.notificationPresentation()),
            c.outcome);
        EXPECT_TRUE(c.check(*subject));
    }
    // The iterators below point into this list, so it has to outlive the search. A failed fetch
    // gives an empty list, which the check against cend() reports.
    const QList<ActivityEvent *> events = context().fetch<ActivityEvent>().valueOr({});
    const auto shortened = std::find_if(events.cbegin(), events.cend(),
                                        [](const ActivityEvent *e) { return e->entityTitle() == u"shorten"_s; });
    ASSERT_NE(shortened, events.cend());
    EXPECT_EQ((*shortened)->detail(), u"duration \u2192 22 min"_s);
}

// The wording changes with the first decision: at 0 handled only the total is named, from then on
// both numbers.
TEST(RecoveryReviewProgressTest, ProgressCountsDecisionsAmongReviewedTasks)
{
    EXPECT_EQ(RecoveryReview::progressLine(0, 5), u"5 to review"_s);
    EXPECT_EQ(RecoveryReview::progressLine(2, 5), u"2 of 5 handled"_s);
}
} // namespace
