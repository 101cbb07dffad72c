/*
 * Exercises TaskItem by itself: due-date checks, calendar end, subtask order and progress,
 * recurrence storage and the values a new task starts with. The tasks are built directly and never
 * inserted into the fixture's context, so nothing here depends on a save. Where the current moment
 * matters, a FakeClock is set up before the task is built, because the expected values hold only
 * at that moment.
 */
#include "core/models/taskitem.h"

#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using TaskItemTest = ServicesFixture;

TEST_F(TaskItemTest, DueTodayAndOverdueCompareDaysOrMoments)
{
    // The zone comes before the clock, whose moment is taken from it.
    ZonedCalendar zoned("America/New_York");
    FakeClock clock(zoned.at(2026, 12, 12, 15, 0));
    struct Case {
        const char *name;
        std::optional<QDateTime> due;
        bool hasTime, completed, trashed;
        bool dueToday, overdue;
    };
    // Now is 15:00 on 12 December. Whole-day rows compare dates: midnight today has passed yet
    // isn't overdue, while 23:59 yesterday is. Timed rows compare moments, so 9:00 is both due
    // today and overdue. Completed or trashed tasks aren't overdue even eleven days late.
    const Case cases[] = {
        { "no due date", std::nullopt, false, false, false, false, false },
        { "whole day today", zoned.at(2026, 12, 12), false, false, false, true, false },
        { "whole day yesterday", zoned.at(2026, 12, 11, 23, 59), false, false, false, false, true },
        { "timed earlier today", zoned.at(2026, 12, 12, 9), true, false, false, true, true },
        { "timed later today", zoned.at(2026, 12, 12, 18), true, false, false, true, false },
        { "completed and late", zoned.at(2026, 12, 1), false, true, false, false, false },
        { "trashed and late", zoned.at(2026, 12, 1), false, false, true, false, false },
        { "tomorrow", zoned.at(2026, 12, 13), false, false, false, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem task(u"t"_s, {}, c.due, c.hasTime);
        task.setIsCompleted(c.completed);
        task.setIsInTrash(c.trashed);
        EXPECT_EQ(task.isDueToday(), c.dueToday);
        EXPECT_EQ(task.isOverdue(), c.overdue);
    }
}

TEST_F(TaskItemTest, CalendarEndAddsDurationOrAnHour)
{
    const QDateTime due(QDate(2026, 12, 12), QTime(10, 0), Qt::UTC);
    TaskItem task(u"t"_s, {}, due);
    EXPECT_EQ(task.calendarEndDate(), due.addSecs(3600));
    // Zero is a duration that was set, so the one-hour fallback for a missing one must not apply.
    task.setDurationMinutes(0);
    EXPECT_EQ(task.calendarEndDate(), due);
    task.setDurationMinutes(25);
    EXPECT_EQ(task.calendarEndDate(), due.addSecs(1500));
    task.setDueDate(std::nullopt);
    EXPECT_EQ(task.calendarEndDate(), std::nullopt);
}

TEST_F(TaskItemTest, SubtasksSortStablyAndProgressCountsCompletedOnes)
{
    TaskItem parent(u"parent"_s);
    EXPECT_EQ(parent.subtaskProgress(), std::nullopt);
    // Attached out of order, with a1 and a2 sharing order 1: the tie must keep the order in which
    // they were attached.
    const struct {
        const char16_t *title;
        double order;
        bool completed;
        bool trashed;
    } children[] = {
        { u"b", 2, false, false }, { u"a1", 1, true, false }, { u"a2", 1, false, true }, { u"c", 0, true, true }
    };
    // Declared after the parent, so the children are destroyed before the task they point to.
    std::vector<std::unique_ptr<TaskItem>> owned;
    for (const auto &child : children) {
        owned.push_back(std::make_unique<TaskItem>(QString::fromUtf16(child.title), QString(), std::nullopt, false, 0,
                                                   nullptr, child.order));
        owned.back()->setIsCompleted(child.completed);
        owned.back()->setIsInTrash(child.trashed);
        owned.back()->setParentTask(&parent);
    }
    QStringList titles;
    for (const TaskItem *task : parent.sortedSubtasks())
        titles.append(task->title());
    EXPECT_EQ(titles, (QStringList { u"c"_s, u"a1"_s, u"a2"_s, u"b"_s }));
    // Trashed subtasks count too: a1 and c are completed, out of all four.
    EXPECT_EQ(parent.subtaskProgress(), (TaskItem::Progress { 2, 4 }));
}

TEST_F(TaskItemTest, UnreadableRuleReadsAsNoneAndKeepsItsBytes)
{
    TaskItem task(u"t"_s);
    task.setRecurrenceData(QByteArray("{\"frequency\":\"hourly\"}"));
    EXPECT_EQ(task.recurrenceRule(), std::nullopt);
    EXPECT_EQ(task.recurrenceData(), QByteArray("{\"frequency\":\"hourly\"}"));
    const RecurrenceRule rule { RecurrenceRule::Frequency::Daily, 2, {}, {} };
    task.setRecurrenceRule(rule);
    EXPECT_EQ(task.recurrenceRule(), rule);
    // Clearing the rule also drops the stored bytes, unlike a rule that merely can't be read.
    task.setRecurrenceRule(std::nullopt);
    EXPECT_EQ(task.recurrenceData(), std::nullopt);
}

TEST_F(TaskItemTest, NewTaskStampsCreationAndModification)
{
    const QDateTime now(QDate(2026, 12, 12), QTime(8, 0), Qt::UTC);
    // Must exist before the task, whose constructor takes both stamps from the clock.
    FakeClock clock(now);
    TaskItem task(u"Pay rent"_s, u"notes"_s, now.addDays(1), true, 3, nullptr, -1);
    EXPECT_EQ(task.createdAt(), now);
    EXPECT_EQ(task.modifiedAt(), now);
    EXPECT_FALSE(task.id().isNull());
    EXPECT_EQ(task.priority(), 3);
    EXPECT_EQ(task.sortOrder(), -1);
    EXPECT_EQ(task.estimatedPomos(), 0);
    EXPECT_EQ(task.durationMinutes(), std::nullopt);
}
