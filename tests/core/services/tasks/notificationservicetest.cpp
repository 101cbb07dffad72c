/*
 * Checks which reminder requests a task leaves in the notification centre. A test builds a task
 * with offsets in seconds before its due date, calls reschedule or cancelReminders, and then reads
 * the fixture's m_notifications. Each request's identifier is made of the task id and the offset,
 * and that ties a request to its task when it is replaced or removed. Changes may land only after
 * the call has returned, so tests read through pending(), which settles first.
 */
#include "core/services/tasks/notificationservice.h"

#include "core/models/taskitem.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class NotificationServiceTest : public ServicesFixture {
protected:
    TaskItem *dueTask(const QDateTime &due, const QList<double> &offsets, bool timed = true)
    {
        return TaskBuilder(context()).titled(u"Dentist"_s).due(due, timed).reminders(offsets).build();
    }
    // Lets outstanding work finish before reading; reading m_notifications directly shows the
    // state before that.
    [[nodiscard]] QList<NotificationRequest> pending() const
    {
        settle();
        return m_notifications.pending();
    }
    static QString idOf(const TaskItem *task, const char *suffix)
    {
        return UuidText::format(task->id()) + QString::fromLatin1(suffix);
    }
};

TEST_F(NotificationServiceTest, OnlyFutureOffsetsOfAnOpenDatedTaskAreScheduled)
{
    // The task is due in two hours, so the offset of 86400 s, one day, points to a moment already
    // past and gets no request. The offsets 0 and 300 still lie ahead.
    TaskItem *task = dueTask(m_clock.now().addSecs(2 * 3600), { 0, 300, 86400 });
    NotificationService::reschedule(*task);

    const QList<NotificationRequest> requests = pending();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].identifier, idOf(task, "-0"));
    EXPECT_EQ(requests[0].fireDate, task->dueDate());
    EXPECT_EQ(requests[0].title, u"Dentist"_s);
    EXPECT_TRUE(requests[0].playsSound);
    EXPECT_EQ(requests[1].identifier, idOf(task, "-300"));
    EXPECT_EQ(requests[1].fireDate, task->dueDate()->addSecs(-300));
}

TEST_F(NotificationServiceTest, TasksThatCannotRemindLoseTheirPendingReminders)
{
    TaskItem *undated = dueTask(day(1, 9), { 0 });
    TaskItem *completed = dueTask(day(1, 9), { 0 });
    TaskItem *trashed = dueTask(day(1, 9), { 0 });
    for (TaskItem *task : { undated, completed, trashed })
        NotificationService::reschedule(*task);
    // Proves that the three reminders existed, since the empty list at the end would otherwise
    // mean nothing.
    ASSERT_EQ(pending().size(), 3);
    undated->setDueDate(std::nullopt);
    completed->setIsCompleted(true);
    trashed->setIsInTrash(true);

    // Rescheduling a task that can no longer remind must still remove what an earlier call added.
    for (TaskItem *task : { undated, completed, trashed })
        NotificationService::reschedule(*task);

    EXPECT_TRUE(pending().isEmpty());
}

TEST_F(NotificationServiceTest, ReschedulingAgainLeavesOneRequestPerOffset)
{
    // Identifiers use whole seconds, so 300 and 300.5 both become -300 and share one request. The
    // later offset replaces the earlier one, and its exact value sets the fire time: 300,500 ms
    // before the due date.
    TaskItem *task = dueTask(day(1, 9), { 0, 300, 300.5 });
    NotificationService::reschedule(*task);
    NotificationService::reschedule(*task);
    const QList<NotificationRequest> requests = pending();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].identifier, idOf(task, "-0"));
    EXPECT_EQ(requests[1].identifier, idOf(task, "-300"));
    EXPECT_EQ(requests[1].fireDate, task->dueDate()->addMSecs(-300500)) << "the offset added last wins";
}

TEST_F(NotificationServiceTest, TitleAndBodyComeFromTheTask)
{
    // The e with a combining accent is one visible character made of two code units. In the long
    // case, 119 x and that character make 120 visible characters but 121 units, and the expected
    // body keeps both units. A cut at 120 units would lose the accent.
    const QString longNotes = QString(190, u'n') + u"e\u0301nd"_s;
    const struct {
        const char *name;
        QString title;
        QString notes;
        double offset;
        bool timed;
        QString expectedTitle;
        QString expectedBody;
    } cases[] = {
        { "notes", u"Call"_s, u"Bring the forms"_s, 0, true, u"Call"_s, u"Bring the forms"_s },
        { "long notes", u"Call"_s, QString(119, u'x') + u"e\u0301"_s + longNotes, 0, true, u"Call"_s,
          QString(119, u'x') + u"e\u0301"_s },
        { "no notes, ahead of time", u"Call"_s, QString(), 300, false, u"Call"_s, u"Due Tomorrow"_s },
        { "no notes, at due time", QString(), QString(), 0, true, u"Task reminder"_s, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *task = TaskBuilder(context())
                             .titled(c.title)
                             .notes(c.notes)
                             .due(day(1, 9), c.timed)
                             .reminders({ c.offset })
                             .build();
        NotificationService::reschedule(*task);
        const QList<NotificationRequest> requests = pending();
        ASSERT_FALSE(requests.isEmpty());
        // Requests of earlier cases are still pending, so the newest one is read from the end of
        // the list.
        EXPECT_EQ(requests.last().title, c.expectedTitle);
        EXPECT_EQ(requests.last().body, c.expectedBody);
    }
}

TEST_F(NotificationServiceTest, CancellingLandsAfterReturningAndSparesOtherTasks)
{
    TaskItem *first = dueTask(day(1, 9), { 0 });
    TaskItem *second = dueTask(day(1, 9), { 0 });
    NotificationService::reschedule(*first);
    NotificationService::reschedule(*second);
    ASSERT_EQ(pending().size(), 2);
    // A request that belongs to no task, added directly, so that cancelling can be seen to spare
    // it.
    m_notifications.add({ u"quorvale.engine.digest"_s, u"Overdue"_s, QString(), true, day(1, 9) });

    NotificationService::cancelReminders(*first);
    // Read without settling: the cancelled request is still there when the call returns. The
    // settled read below finds it gone.
    EXPECT_EQ(m_notifications.pending().size(), 3);

    const QList<NotificationRequest> requests = pending();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].identifier, idOf(second, "-0"));
    EXPECT_EQ(requests[1].identifier, u"quorvale.engine.digest"_s);
}

TEST_F(NotificationServiceTest, OffsetsThatCannotNameARequestAreSkipped)
{
    // NaN and -1e300 have no whole number of seconds that could go into an identifier. They are
    // passed over one by one, and the valid offset after them is still scheduled.
    TaskItem *task = dueTask(day(1, 9), { std::nan(""), -1e300, 60 });
    NotificationService::reschedule(*task);
    const QList<NotificationRequest> requests = pending();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].identifier, idOf(task, "-60"));
}
} // namespace
