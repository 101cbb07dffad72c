/*
 * Checks the pure functions behind overdue reminders: the daily digest, the times of follow-ups,
 * the rule for being overdue and the pick of the soonest follow-ups across tasks. The current time
 * is passed in from the fixture's clock, which makes the fire dates exact. The tests go from
 * single rules to their combination, where overdue tasks in the store become numbered follow-up
 * requests. Step numbers count from a task's due date and end up in the request identifiers.
 */
#include "core/services/reminders/overduereminders.h"

#include "core/models/taskitem.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using OverdueReminders::FollowUpTime;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class OverdueRemindersTest : public ServicesFixture {
protected:
    // The default limit is far above what the tests' tasks can yield, so it cuts nothing off
    // unless a test passes its own.
    [[nodiscard]] QList<NotificationRequest> followUps(qsizetype limit = 1000) const
    {
        return OverdueReminders::soonestFollowUps(context(), m_settings, m_clock.now(), limit);
    }
};

TEST_F(OverdueRemindersTest, TheDigestFiresDailyAtItsTimeOrNotAtAll)
{
    struct Case {
        qint64 minutes;
        std::optional<RepeatingTime> time;
    };
    // Minutes of the day run from 0 to 1439, so 1439 is 23:59, and a value outside that range
    // means no digest. The empty third member leaves the weekday open, which makes the request
    // daily.
    const Case cases[] = {
        { 540, RepeatingTime { 9, 0, {} } },
        { 0, RepeatingTime { 0, 0, {} } },
        { 1439, RepeatingTime { 23, 59, {} } },
        { -1, std::nullopt },
        { 1440, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        m_settings.setOverdueDigestMinutes(c.minutes);
        const auto digest = OverdueReminders::digestRequest(m_settings);
        // Stops the test on a mismatch, so that the digest is not dereferenced below when it is
        // missing.
        ASSERT_EQ(digest.has_value(), c.time.has_value());
        if (!digest)
            continue;
        EXPECT_EQ(digest->repeats, c.time);
        EXPECT_EQ(digest->identifier, u"quorvale.engine.digest"_s);
        EXPECT_EQ(digest->title, u"Overdue tasks"_s);
        EXPECT_EQ(digest->body, u"Review your overdue tasks."_s);
        EXPECT_TRUE(digest->categoryIdentifier.isEmpty());
        EXPECT_EQ(digest->userInfo, (QVariantMap { { u"quorvale.kind"_s, u"digest"_s } }));
    }
    // The last case left 1440 behind, which gives no digest, so a valid time is needed before the
    // result is dereferenced.
    m_settings.setOverdueDigestMinutes(540);
    m_settings.setNotificationSound(false);
    EXPECT_FALSE(OverdueReminders::digestRequest(m_settings)->playsSound);
}

TEST_F(OverdueRemindersTest, FollowUpTimesCountIntervalsFromTheDueDate)
{
    struct Case {
        const char *what;
        QDateTime due;
        qint64 hours;
        QDateTime now;
        int maxCount;
        QList<std::pair<int, QDateTime>> expected;
    };
    const QDateTime ten = day(0, 10);
    // Step n falls n intervals after the due date, and the list starts with the first step later
    // than now. Due at 10:00 with 2 hours, step 1 is at 12:00; at 13:30 that has passed, so the
    // list starts with step 2 at 14:00. At exactly 14:00 step 2 is dropped as well and step 3
    // comes first. An interval or a count of zero gives an empty list.
    const Case cases[] = {
        { "due at 10:00, every 2 hours, at 13:30",
          ten,
          2,
          day(0, 13, 30),
          3,
          { { 2, day(0, 14) }, { 3, day(0, 16) }, { 4, day(0, 18) } } },
        { "due a minute ago, every 4 hours",
          ten.addSecs(-60),
          4,
          ten,
          3,
          { { 1, ten.addSecs(4 * 3600 - 60) },
            { 2, ten.addSecs(8 * 3600 - 60) },
            { 3, ten.addSecs(12 * 3600 - 60) } } },
        { "a step falling exactly on now is skipped", ten, 2, day(0, 14), 2, { { 3, day(0, 16) }, { 4, day(0, 18) } } },
        { "due later: counted from the due date", day(0, 12), 1, ten, 1, { { 1, day(0, 13) } } },
        { "no interval", ten, 0, day(0, 13), 3, {} },
        { "no follow-up wanted", ten, 2, day(0, 13), 0, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<FollowUpTime> expected;
        for (const auto &[step, date] : c.expected)
            expected.append({ step, date });
        EXPECT_EQ(OverdueReminders::followUpFireDates(c.due, c.hours, c.now, c.maxCount), expected);
    }
}

TEST_F(OverdueRemindersTest, OverdueMeansPastTheDueTimeOrPastTheDueDay)
{
    struct Case {
        const char *what;
        QDateTime due;
        bool timed;
        bool overdue;
    };
    // An untimed task has the whole of its due day, so a date of 00:00 today is not overdue at
    // 10:00 although that instant has passed. A timed task is compared to the minute.
    const Case cases[] = {
        { "untimed, due yesterday", day(-1), false, true },
        { "untimed, due today", day(0), false, false },
        { "untimed, due today late", day(0, 23, 59), false, false },
        { "timed, a minute ago", m_clock.now().addSecs(-60), true, true },
        { "timed, a minute ahead", m_clock.now().addSecs(60), true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TaskItem *item = task(u"t"_s).due(c.due, c.timed).build();
        EXPECT_EQ(OverdueReminders::isOverdue(*item, m_clock.now(), m_calendar.calendar()), c.overdue);
    }
    const TaskItem *done = task(u"done"_s).due(day(-3)).completed().build();
    const TaskItem *trashed = task(u"trashed"_s).due(day(-3)).trashed().build();
    EXPECT_FALSE(OverdueReminders::isOverdue(*done, m_clock.now(), m_calendar.calendar()));
    EXPECT_FALSE(OverdueReminders::isOverdue(*trashed, m_clock.now(), m_calendar.calendar()));
    // The tasks built in the loop are still in the store. Two of them count, the untimed one of
    // yesterday and the timed one a minute ago; the completed and the trashed task do not.
    EXPECT_EQ(OverdueReminders::overdueCount(context(), m_clock.now(), m_calendar.calendar()), 2);
}

TEST_F(OverdueRemindersTest, EachOverdueTaskGetsThreeFollowUpsNamingItsDueDay)
{
    m_settings.setOverdueFollowUpHours(4);
    // The missing title brings out the fallback title. The two tasks after it must add nothing,
    // one being due until the day ends and the other completed.
    const TaskItem *untitled = task(QString()).due(day(-1)).build();
    task(u"later today"_s).due(day(0)).build();
    task(u"done"_s).due(day(-2)).completed().build();

    const QList<NotificationRequest> requests = followUps();

    ASSERT_EQ(requests.size(), 3);
    const QString id = UuidText::format(untitled->id());
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const NotificationRequest &request = requests[step];
        // Due at yesterday's start: 34 hours ago, so the steps after now are 9, 10 and 11.
        EXPECT_EQ(request.identifier, u"quorvale.engine.followup.%1.%2"_s.arg(id).arg(9 + step));
        // Step 9 is 36 hours after yesterday's start, which is noon today; steps 10 and 11 follow
        // at 16:00 and 20:00.
        EXPECT_EQ(request.fireDate, day(-1).addSecs((9 + step) * 4 * 3600));
        EXPECT_EQ(request.title, u"Overdue task"_s);
        EXPECT_EQ(request.body, u"Still overdue. Was due Yesterday."_s);
        EXPECT_EQ(request.categoryIdentifier, u"TASK_REMINDER"_s);
        EXPECT_EQ(request.userInfo,
                  (QVariantMap { { u"quorvale.kind"_s, u"followUp"_s }, { u"quorvale.taskID"_s, id } }));
    }
}

TEST_F(OverdueRemindersTest, TheSoonestFollowUpsAreTakenAcrossTasksInStoreOrderOnTies)
{
    // With hourly steps, the tasks due at 9:30 fire at 10:30 and 11:30, and the one due at 9:10
    // fires at 10:10 and 11:10. The four soonest are therefore 10:10, 10:30 twice and 11:10, and
    // the tie at 10:30 keeps the order in which the tasks were added.
    m_settings.setOverdueFollowUpHours(1);
    const TaskItem *first = task(u"first"_s).due(m_clock.now().addSecs(-30 * 60), true).build();
    const TaskItem *second = task(u"second"_s).due(m_clock.now().addSecs(-30 * 60), true).build();
    const TaskItem *earlier = task(u"earlier"_s).due(m_clock.now().addSecs(-50 * 60), true).build();

    const QList<NotificationRequest> requests = followUps(4);

    const auto idOf = [](const TaskItem *t, int step) { return OverdueReminders::followUpIdentifier(t->id(), step); };
    QStringList identifiers;
    for (const NotificationRequest &request : requests)
        identifiers.append(request.identifier);
    EXPECT_EQ(identifiers, (QStringList { idOf(earlier, 1), idOf(first, 1), idOf(second, 1), idOf(earlier, 2) }));

    // The three tasks are still overdue, so the empty list shows that an interval of zero turns
    // follow-ups off.
    m_settings.setOverdueFollowUpHours(0);
    EXPECT_TRUE(followUps().isEmpty());
}
} // namespace
